/*
 * Opens the box from the Chara top menu and checks its grid of owned characters: the cells it
 * shows, what a tap on a cell opens and which releases open nothing. The grid ends with one
 * extension cell that carries the count of characters against the room and leads to the shop.
 * Tests that need characters load them before openBox, since the grid is built from the box on
 * entry. A tap passes its choice to the next screen through the scene's selected index and owner
 * type.
 */
#include <gtest/gtest.h>

#include "CharaTabTest.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"

#include <set>

namespace menu_scene_test {
namespace {

class MenuState_Chara_BoxTest : public CharaTabTest {
protected:
    void SetUp() override {
        CharaTabTest::SetUp();
        writeMaster("localize_ja.txt",
                    "\"menu/box/title\" = \"Box title\";\n"
                    "\"menu/state/append_box\" = \"MORE ROOM\";\n"
                    "\"menu/state/now_using\" = \"IN USE\";\n");
        vlt::LocalizeString::getInstance()->load();
        // The top menu lies under the box in each history, so the expected ones start with 25.
        openCharaMenu();
    }
    void openBox() {
        change(MenuStateHistory::Push, MenuState::Chara_Box);
        ASSERT_EQ(menu->getState(), MenuState::Chara_Box);
    }
};

TEST_F(MenuState_Chara_BoxTest, ShowsTheTitleEveryCharacterAndTheExtensionCellWithTheCount) {
    loadBox(4);
    openBox();
    EXPECT_NE(findNodeByText("Box title", titleBar()), nullptr);
    // Four characters take tags 0 to 3 and the extension cell takes the next one, 4.
    EXPECT_EQ(cellTags(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(childrenNamed("appendBox"), 1);
    EXPECT_NE(findNodeByText("4/100"), nullptr);
}

TEST_F(MenuState_Chara_BoxTest, AnEmptyBoxShowsOnlyTheExtensionCell) {
    openBox();
    EXPECT_EQ(cellTags(), std::vector<int>{0});
    EXPECT_EQ(childrenNamed("appendBox"), 1);
    EXPECT_NE(findNodeByText("0/100"), nullptr);
}

TEST_F(MenuState_Chara_BoxTest, ATapOnAnyCharacterOpensItsDetailsPage) {
    loadBox(3);
    loadTeam({1});
    UserData::getInstance().getChara(2, CharaOwnerType::Player)->setLockFlag(true);
    // A team leader, a plain character and a locked one all open alike, each naming its own
    // box position.
    std::set<int> opened;
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        openBox();
        // Values that no tap on an own character would leave, so a selection that was not written
        // shows up.
        menu->setSelectedCharaIndex(-5);
        menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
        const int taps = soundCount("mn_m00");
        ASSERT_TRUE(tapVisible(cell(entry), "the character"));
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
        // Gathered in a set, because the test asks that each box position is opened once, not in
        // which order the grid shows them.
        opened.insert(menu->getSelectedCharaIndex());
        EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player);
        EXPECT_EQ(soundCount("mn_m00"), taps + 1);
        // Goes back to the top menu, past the box, so that the next round can push the box anew.
        change(MenuStateHistory::Back, MenuState::Chara);
    }
    EXPECT_EQ(opened, (std::set<int>{0, 1, 2}));
}

TEST_F(MenuState_Chara_BoxTest, TheExtensionCellOpensTheShopOnce) {
    loadBox(2);
    openBox();
    // The cell's release and the cell's own button both answer one tap; the first change holds.
    ASSERT_TRUE(tapNamed("appendBox", content()));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Shop_Box);
    // A single 58 at the end shows that the second answer to the tap pushed nothing.
    EXPECT_EQ(history(), (std::vector<int>{25, 45, 58}));
}

TEST_F(MenuState_Chara_BoxTest, AReleaseAfterAScrollOrOutsideThePressedCellOpensNothing) {
    // Thirty characters make the grid long enough to scroll.
    loadBox(30);
    openBox();
    pressAndDrag(3, 200);
    // The cell's centre is taken after the drag, so the release falls on the pressed cell and only
    // the scroll can be what refuses it.
    touchEnded(centreOf(cell(3)));
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box);

    scrollTo(0);
    runFrames(2);
    // The second case has no scroll: the press is on one cell and the release on its neighbour.
    touchBegan(centreOf(cell(3)));
    touchEnded(centreOf(cell(4)));
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box);
    // The box was opened by a direct change and not by a tap, so the count for the whole test must
    // be zero.
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(MenuState_Chara_BoxTest, BackFromADetailsPageShowsTheGridWhereItWas) {
    loadBox(40);
    openBox();
    scrollTo(600);
    runFrames(2);
    // The offset is read back from the view after the frames have run, so the comparison does not
    // rely on it being exactly 600.
    const engine::Vec2 offset = view()->getContentOffset();
    ASSERT_TRUE(tapVisible(cell(12), "a character"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    pressBack();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_Box);
    EXPECT_EQ(view()->getContentOffset(), offset);
}

}  // namespace
}  // namespace menu_scene_test
