/*
 * Opens the character picker for one cell of the team and checks which characters it greys, with
 * which label, and what a tap or a long press on a cell opens. The picker is registered in the
 * state table as a subclass that tells the box position behind each entry, so tests can name
 * characters by position whatever the order of the grid. The team cell is chosen before the picker
 * is pushed, and the choice made in the picker is read back from the scene's selected index.
 * Greying depends on the team, on the cost it leaves and on the character already in the cell.
 */
#include <gtest/gtest.h>

#include "CharaTabTest.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/team/MenuState_Chara_TeamEdit_CharaSelect.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

// The picker, which also tells the box position each entry shows.
class Picker : public MenuState_Chara_TeamEdit_CharaSelect {
public:
    static Picker* create(MenuScene* scene) {
        auto* screen = new Picker();
        return engine::finishCreate(screen, screen->init(scene));
    }
    // at() throws for an entry that does not exist, so a wrong index fails the test and never
    // reads past the list.
    int positionAt(int entry) const {
        return mCharaScrollViewData.at(static_cast<size_t>(entry)).mIndex;
    }
};

// Box positions 0 to 5: unique IDs 1 to 6 with costs 12, 20, 25, 12, 20, 25; the maximum team
// cost is 50.
class MenuState_Chara_TeamEdit_CharaSelectTest : public CharaTabTest {
protected:
    void SetUp() override {
        CharaTabTest::SetUp();
        writeMaster("localize_ja.txt",
                    "\"menu/form\" = \"Teams\";\n\"menu/state/now_using\" = \"IN USE\";\n"
                    "\"menu/state/now_select\" = \"SELECTED\";\n"
                    "\"menu/state/cost\" = \"COST\";\n\"menu/state/over\" = \"OVER\";\n");
        vlt::LocalizeString::getInstance()->load();
        // From here on the table builds a Picker for this state, which is what lets picker() cast
        // the current screen.
        MenuStateTable::getInstance().add(MenuState::Chara_TeamEdit_CharaSelect,
                                          [](MenuScene* scene) { return Picker::create(scene); });
        for (MenuState number :
             {MenuState::Chara_TeamEdit_CharaInfo, MenuState::Chara_TeamEdit_CharaDetails})
            script(number);
        loadBox(6);
    }
    // Pushes the picker for the team cell index, from the team editor.
    void openPicker(int cellIndex) {
        // The reset makes the team editor the first entry, so histories here start with 26 and 27
        // for editor and picker.
        change(MenuStateHistory::Reset, MenuState::Chara_TeamEdit);
        // Must come before the push: the picker works out its marks for this cell when it is
        // entered.
        menu->setSelectedCharaPos(cellIndex);
        change(MenuStateHistory::Push, MenuState::Chara_TeamEdit_CharaSelect);
        ASSERT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaSelect);
    }
    // Null while another screen is current, so it may be used only once openPicker has succeeded.
    Picker* picker() const { return dynamic_cast<Picker*>(menu->getMenuState().get()); }
    // The entry that shows box position.
    int entryOf(int position) const {
        // Looks at six entries, the size of the box from SetUp; with a larger box a position
        // further on would give -1.
        for (int entry = 0; entry < 6; ++entry) {
            if (picker()->positionAt(entry) == position)
                return entry;
        }
        return -1;
    }
    // "" for a white cell; else "using", "selected" or "cost" from its label.
    std::string markOf(int position) const {
        const engine::Node* shown = cell(entryOf(position));
        // Colour is asked first, so a label on a white cell does not count as a mark.
        if (shown->getColor() == engine::Color3B::WHITE)
            return "";
        const std::vector<std::string> texts = textsUnder(shown);
        if (texts.empty())
            return "grey without a label";
        if (texts.front() == "IN USE")
            return "using";
        if (texts.front() == "SELECTED")
            return "selected";
        // The cost mark consists of two texts, and either may come first.
        if (texts.front() == "COST" || texts.front() == "OVER")
            return "cost";
        return texts.front();
    }
};

TEST_F(MenuState_Chara_TeamEdit_CharaSelectTest, GreysByCostThenTheChosenCellThenTheTeam) {
    struct Case {
        int cellIndex;
        int selected;
        std::vector<std::string> marks;
    };
    // The leader (position 0) and a member (position 1) cost 32 together.
    const Case cases[] = {
        // Empty cell: every member counts; 25 and 20 more would pass 50.
        {2, -1, {"using", "using", "cost", "", "cost", "cost"}},
        // The leader's cell: its cost is left out (20).
        {0, 0, {"selected", "using", "", "", "", ""}},
        // The member's cell (12).
        {1, 1, {"using", "selected", "", "", "", ""}},
    };
    // The limit is 50. For the empty cell the team counts 32, so 32 + 12 = 44 fits while 32 + 20 =
    // 52 does not. For the leader's cell 20 + 25 = 45 fits, and for the member's cell 12 + 25 = 37
    // does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellIndex);
        loadTeam({1, 2});
        openPicker(c.cellIndex);
        // An empty cell selects -1; a filled one selects the box position of its character.
        EXPECT_EQ(menu->getSelectedCharaIndex(), c.selected);
        EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player);
        std::vector<std::string> marks;
        for (int position = 0; position < 6; ++position)
            marks.push_back(markOf(position));
        EXPECT_EQ(marks, c.marks);
    }
}

TEST_F(MenuState_Chara_TeamEdit_CharaSelectTest, ACostReachingTheMaximumIsOfferedOneMoreIsNot) {
    // The leader costs 25; position 5 costs 25 more.
    loadTeam({3});
    // Cell 4 is empty, so the leader's cost counts in full: 25 + 25 = 50, exactly the maximum.
    openPicker(4);
    ASSERT_EQ(markOf(5), "");
    const int taps = soundCount("mn_m00");
    ASSERT_TRUE(tapVisible(cell(entryOf(5)), "a character that fills the cost"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaInfo);
    EXPECT_EQ(menu->getSelectedCharaIndex(), 5);
    EXPECT_EQ(soundCount("mn_m00"), taps + 1);

    // Lowers the maximum cost for rank 12 to 49, so the same pair is now one point over; the user
    // is loaded again to take up the new value.
    writeMaster("rank.tsv", "rank\tcost\texp\tfriend\n12\t49\t300\t20\n");
    loadUser({});
    openPicker(4);
    ASSERT_EQ(markOf(5), "cost");
    const int refusals = soundCount("mn_m03");
    ASSERT_TRUE(tapVisible(cell(entryOf(5)), "a character one point over"));
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaSelect);
    EXPECT_EQ(soundCount("mn_m03"), refusals + 1);
    // The refused tap leaves the selection as the picker set it for the empty cell.
    EXPECT_EQ(menu->getSelectedCharaIndex(), -1);
}

// A grey cell refuses to be chosen, but its details may still be read, so the long press must not
// depend on the mark.
TEST_F(MenuState_Chara_TeamEdit_CharaSelectTest, ALongPressOnAGreyCellOpensItsDetailsPage) {
    loadTeam({1, 2});
    openPicker(2);
    const int entry = entryOf(1);
    ASSERT_EQ(markOf(1), "using");
    touchBegan(centreOf(cell(entry)));
    runFrames(16);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    // The seventeenth frame brings the long press due, before the finger is lifted.
    runFrames(1);
    touchEnded(centreOf(cell(entry)));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaDetails);
    EXPECT_EQ(menu->getSelectedCharaIndex(), 1);
    EXPECT_EQ(history(), (std::vector<int>{26, 27, 29}));
}

TEST_F(MenuState_Chara_TeamEdit_CharaSelectTest, APressThatScrollsOpensNothing) {
    // Six characters would not fill the screen; forty make the grid scroll.
    loadBox(40);
    loadTeam({1});
    openPicker(2);
    // Taken before the drag moves the cell. The release comes back to this very point, so the
    // press has to remember that it scrolled in between.
    const engine::Vec2 start = centreOf(cell(4));
    pressAndDrag(4, 150);
    runSeconds(1);
    touchEnded(start);
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaSelect);
    // A new press after the release counts from the start again.
    scrollTo(0);
    runFrames(2);
    touchBegan(centreOf(cell(4)));
    // Seventeen frames are just enough for a long press, so this passes only if the count began
    // again with the new press.
    runFrames(17);
    touchEnded(centreOf(cell(4)));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_TeamEdit_CharaDetails);
}

TEST_F(MenuState_Chara_TeamEdit_CharaSelectTest, AQuickTapOpensTheInfoPageNotTheDetails) {
    loadTeam({1});
    openPicker(2);
    ASSERT_TRUE(tapVisible(cell(entryOf(3)), "a free character"));
    // Runs on well past the change, so that a long press still pending after the release would add
    // its page to the history.
    runSeconds(1);
    EXPECT_EQ(history(), (std::vector<int>{26, 27, 28}));
    EXPECT_EQ(menu->getSelectedCharaIndex(), 3);
}

}  // namespace
}  // namespace menu_scene_test
