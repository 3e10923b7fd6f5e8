/*
 * Drives the Chara top menu with taps and history changes, then checks the screen it leads to, the
 * scene's flags, the sounds played and the user data. The fixture writes its own label texts
 * before a menu is built, and each test enters through openCharaMenu, so a screen pushed from here
 * has a history of 25, the menu's number, followed by its own. Buttons and the badge are looked up
 * in the current content at each call, because opening the menu again builds them anew.
 */
#include <gtest/gtest.h>

#include "CharaTabTest.h"
#include "data/CellPosition.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/team/MenuState_Chara.h"
#include "ui/MenuBadge.h"

namespace menu_scene_test {
namespace {

class MenuState_CharaTest : public CharaTabTest {
protected:
    void SetUp() override {
        CharaTabTest::SetUp();
        // The texts must be written before load() and loaded before a menu is opened, or the
        // buttons would not carry these labels.
        writeMaster("localize_ja.txt",
                    "\"menu/form\" = \"Teams\";\n\"menu/powerup\" = \"Power up\";\n"
                    "\"menu/evolution\" = \"Evolve\";\n\"menu/sell\" = \"Sell\";\n"
                    "\"menu/box\" = \"Box\";\n\"menu/box/title\" = \"Box title\";\n"
                    "\"menu/state/append_box\" = \"MORE ROOM\";\n");
        vlt::LocalizeString::getInstance()->load();
    }
    // A button's tag is its position, counted from 0; a position without a button gives null.
    engine::Node* button(int position) const { return content()->getChildByTag(position); }
    MenuBadge* badge() const { return findNodeOfType<MenuBadge>(button(MenuState_Chara::kBoxButton)); }
};

TEST_F(MenuState_CharaTest, ShowsTheSevenButtonsInOrder) {
    openCharaMenu();
    // The last two labels have no entry in the strings of SetUp, so they are expected exactly as
    // they stand here.
    const std::vector<std::string> labels = {"Teams", "Power up", "Evolve", "Sell",
                                             "Box",   "キャラ交換", "キャラ図鑑"};
    for (size_t i = 0; i < labels.size(); ++i) {
        // An assertion, because the next line goes through the button's pointer.
        ASSERT_NE(button(static_cast<int>(i)), nullptr) << i;
        EXPECT_EQ(textsUnder(button(static_cast<int>(i))).front(), labels[i]) << i;
    }
    EXPECT_EQ(button(7), nullptr);
}

TEST_F(MenuState_CharaTest, EachButtonPushesItsScreenAndSetsItsFlagFirst) {
    struct Case {
        int position;
        MenuState target;
        // Which of IsPowerUped, IsSold and IsReadBookData the button changes, and to what.
        bool poweredUp, sold, readBook;
    };
    // The flags start as the opposite of what the buttons set, so that each change shows.
    const Case cases[] = {
        {0, MenuState::Chara_TeamEdit, false, false, true},
        {1, MenuState::Chara_PowerUp, true, false, true},
        {2, MenuState::Chara_Evolution, false, false, true},
        {3, MenuState::Chara_Sell, false, true, true},
        {4, MenuState::Chara_Box, false, false, true},
        {5, MenuState::Chara_ExchangeType, false, false, true},
        {6, MenuState::Chara_PictureBook, false, false, false},
    };
    // Position 6 opens the picture book, which fetches on entry, so an answer has to be ready
    // whenever that case comes.
    server->answerAlways("get_library_list", libraryAnswer({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        openCharaMenu();
        // Reset for each case, since the flags outlive a change of screen: position 1 leaves
        // IsPowerUped true and position 2 expects it false.
        menu->setIsPowerUped(false);
        menu->setIsSold(false);
        menu->setIsReadBookData(true);
        // The lower buttons lie under the footer until the list is scrolled up.
        if (c.position >= MenuState_Chara::kBoxButton) {
            scrollToEnd();
            runFrames(1);
        }
        const int taps = soundCount("mn_m00");
        ASSERT_TRUE(tapVisible(button(c.position), "the button"));
        // Checked before the change is finished: the sound belongs to the tap, not to the arrival
        // of the new screen.
        EXPECT_EQ(soundCount("mn_m00"), taps + 1);
        finishChange();
        EXPECT_EQ(menu->getState(), c.target);
        // Two entries show that the screen was pushed on top of the menu and did not replace it.
        EXPECT_EQ(history(), (std::vector<int>{25, static_cast<int>(c.target)}));
        EXPECT_EQ(menu->getIsPowerUped(), c.poweredUp);
        EXPECT_EQ(menu->getIsSold(), c.sold);
        // The picture book fetches at once and sets the flag again on its answer.
        if (c.target != MenuState::Chara_PictureBook) {
            EXPECT_EQ(menu->getIsReadBookData(), c.readBook);
        }
    }
}

TEST_F(MenuState_CharaTest, TheBoxBadgeShowsTheNewCharactersCountedOnEntry) {
    loadBox(14);
    UserData& user = UserData::getInstance();
    // All flags are cleared first, so the first entry counts zero and the badge exists but stays
    // hidden.
    for (int i = 0; i < 14; ++i)
        user.getChara(i, CharaOwnerType::Player)->setIsNew(false);
    openCharaMenu();
    ASSERT_NE(badge(), nullptr);
    EXPECT_FALSE(badge()->isVisible());

    // Twelve of the fourteen are new, so a badge that counted the whole box would read 14 and
    // fail.
    for (int i = 0; i < 12; ++i)
        user.getChara(i, CharaOwnerType::Player)->setIsNew(true);
    runSeconds(1);
    EXPECT_FALSE(badge()->isVisible()) << "the count is read once, when the menu is built";

    openCharaMenu();
    ASSERT_NE(badge(), nullptr);
    EXPECT_TRUE(badge()->isVisible());
    EXPECT_EQ(textsUnder(badge()), std::vector<std::string>{"12"});
    const engine::Size size = button(MenuState_Chara::kBoxButton)->getContentSize();
    EXPECT_EQ(badge()->getPosition(), engine::Vec2(size.width * 0.9f, size.height * 0.5f));
}

TEST_F(MenuState_CharaTest, EntryDropsUnsentTeamEditsFromTheStoredCopy) {
    loadBox(3);
    loadTeam({1, 2});
    UserData& user = UserData::getInstance();
    TeamData* team = user.getTeam(0);
    ASSERT_NE(team, nullptr);
    const int leader = team->getChara(0)->getUniqueID();
    // The third box character is in neither team cell, so the leader's unique ID differs until the
    // entry puts the old leader back.
    team->setChara(CellPosition(0, 0), user.getChara(2, CharaOwnerType::Player));
    team->setChangeFlag(true);

    openCharaMenu();
    // Asked for again, so the check holds whether the entry changes the TeamData object or
    // replaces it.
    team = user.getTeam(0);
    EXPECT_EQ(team->getChara(0)->getUniqueID(), leader);
    EXPECT_FALSE(team->getChangeFlag());
}

TEST_F(MenuState_CharaTest, BackGoesHomeAloneWithoutASound) {
    openCharaMenu();
    // A visit to the box and back comes first, so the way home is tested on a menu that was
    // returned to, not just on a fresh one.
    change(MenuStateHistory::Push, MenuState::Chara_Box);
    change(MenuStateHistory::Back, MenuState::None);
    ASSERT_EQ(menu->getState(), MenuState::Chara);
    const std::vector<std::string> before = soundsPlayed();
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(history(), std::vector<int>{1});
    EXPECT_EQ(soundsPlayed(), before);
}

}  // namespace
}  // namespace menu_scene_test
