/*
 * Checks which helpers the list offers and what a tap, a long press and a scrolled press on a row
 * do. A tap writes the helper into the teams' friend cells and goes on to the info page; a press
 * held for 17 frames opens the details instead. The tests follow both through the menu's selected
 * index and owner, the team cells and the state history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HelperChoiceTest.h"
#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "menu/quest/MenuState_Home_HelperSelect.h"

namespace menu_scene_test {
namespace {

using json11::Json;

class MenuState_Home_HelperSelectTest : public HelperChoiceTest {
protected:
    // Returns the object held by UserData, so comparing it with a team cell checks that the cell
    // holds this very helper and not an equal copy.
    CharaData* helper(int index, CharaOwnerType owner) const {
        return UserData::getInstance().getChara(index, owner);
    }
};

TEST_F(MenuState_Home_HelperSelectTest, OffersTheHelpersOfTheHelperModeUnderItsTitle) {
    // Leftovers of an earlier multiple selection, put there so that the empty check below proves
    // that the screen clears them.
    menu->getCharaMultipleSelectData() = {1, 2};
    openList();
    EXPECT_NE(findNodeByText("HELPERS", titleBar()), nullptr);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Compact);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
    // The accompanied friend and the one who has not accepted are left out; the guests follow.
    std::vector<std::string> names = rowNames();
    // Sorted first because this test is about which helpers are offered, not about their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"F0", "F1", "G0", "G1"}));
    EXPECT_FLOAT_EQ(rowOf("F0")->getPositionX(), 344);
}

TEST_F(MenuState_Home_HelperSelectTest, TapWritesTheHelperIntoTheFriendCellsAndOpensItsInfo) {
    const struct {
        const char* row;
        int index;
        CharaOwnerType owner;
    } cases[] = {{"F1", 1, CharaOwnerType::Friend}, {"G0", 0, CharaOwnerType::Guest}};
    // Both cases run in one menu: the first Back leads from the info page to the list, the second
    // leaves the list, so the next openList() begins where this one did.
    for (const auto& c : cases) {
        CharaData* leader = teamCell(1, 0);
        openList();
        ASSERT_NE(rowOf(c.row), nullptr) << c.row;
        // Taken once the list is open, so that only the sound of the tap is counted.
        const int accepted = soundCount("mn_m00");
        ASSERT_TRUE(tapVisible(rowOf(c.row), c.row));
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Home_HelperInfo) << c.row;
        EXPECT_EQ(menu->getSelectedCharaIndex(), c.index) << c.row;
        EXPECT_EQ(menu->getSelectedCharaOwnerType(), c.owner) << c.row;
        EXPECT_EQ(soundCount("mn_m00"), accepted + 1) << c.row;
        EXPECT_EQ(teamCell(0, 4), helper(c.index, c.owner)) << c.row;
        // The team without a friend cell keeps its leader.
        EXPECT_EQ(teamCell(1, 0), leader) << c.row;
        EXPECT_EQ(teamCell(1, 0)->getOwnerType(), CharaOwnerType::Player) << c.row;
        // Going back leaves the helper where it was written.
        change(MenuStateHistory::Back, MenuState::None);
        EXPECT_EQ(menu->getState(), MenuState::Home_HelperSelect) << c.row;
        EXPECT_EQ(teamCell(0, 4), helper(c.index, c.owner)) << c.row;
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuState_Home_HelperSelectTest, EveryTeamGetsTheHelperWhateverItsID) {
    // Teams 1 and 2 from the server: the last one has a friend cell too.
    Json::array teams;
    // There is no team 0 here, so code that took the position in the list for the ID would miss
    // team 2.
    for (int id : {1, 2})
        teams.push_back(Json::object{{"team_id", id},
                                     {"id", Json::array{1, 2, -1, -1, -1, -1, -1, -1, -1}},
                                     {"leader_pos", 0},
                                     {"friend_pos", 4}});
    UserData::getInstance().initTeamList();
    loadPlayerData(Json::object{
        {"result_code", 0},
        {"result", Json::object{{"team_info", Json::object{{"using_team", 1}, {"data", teams}}}}},
    });
    openList();
    ASSERT_TRUE(tapVisible(rowOf("F1"), "F1"));
    finishChange();
    for (int id : {1, 2})
        EXPECT_EQ(teamCell(id, 4), helper(1, CharaOwnerType::Friend)) << id;
}

TEST_F(MenuState_Home_HelperSelectTest, LongPressOpensTheDetailsWithoutChoosing) {
    openList();
    CharaData* before = teamCell(0, 4);
    const engine::Vec2 point = centreOf(rowOf("F0"));
    touchBegan(point);
    // The 16th frame is the last one that must not open anything; the 17th raises the changing
    // flag.
    runFrames(16);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    runFrames(1);
    EXPECT_TRUE(menu->getChangingSceneFlag());
    // The long press does select the helper for the details page, but the friend cell keeps what
    // it held before.
    EXPECT_EQ(menu->getSelectedCharaIndex(), 0);
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Friend);
    EXPECT_EQ(teamCell(0, 4), before);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperDetails);
    EXPECT_EQ(history(), (std::vector<int>{1, 16, 18}));
}

TEST_F(MenuState_Home_HelperSelectTest, ReleaseAfterTheLongPressStillWritesTheTeams) {
    openList();
    const engine::Vec2 point = centreOf(rowOf("F0"));
    touchBegan(point);
    // At 17 frames the change to the details has begun while the finger is still down, so the
    // release arrives in the middle of it.
    runFrames(17);
    ASSERT_TRUE(menu->getChangingSceneFlag());
    touchEnded(point);
    EXPECT_EQ(teamCell(0, 4), UserData::getInstance().getChara(0, CharaOwnerType::Friend));
    // The release's own change is refused: the details open, not the info page.
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 16, 18}));
}

TEST_F(MenuState_Home_HelperSelectTest, ScrolledPressOpensNothingAndCountsUntilTheRelease) {
    openList();
    CharaData* before = teamCell(0, 4);
    const engine::Vec2 point = centreOf(rowOf("F0"));
    touchBegan(point);
    // The list moves by a single unit under the finger. That is enough to make the press a scroll,
    // so neither holding on nor letting go opens a page or writes a team.
    view()->setContentOffset(view()->getContentOffset() + engine::Vec2(0, 1));
    runSeconds(1);
    touchEnded(point);
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperSelect);
    EXPECT_EQ(teamCell(0, 4), before);
    // The next press counts from the start again.
    view()->setContentOffset(view()->getContentOffset() - engine::Vec2(0, 1));
    // The row's centre is asked for again because the list has been moved back. Frames left over
    // from the scrolled press would raise the flag before the 17th.
    touchBegan(centreOf(rowOf("F0")));
    runFrames(16);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    runFrames(1);
    EXPECT_TRUE(menu->getChangingSceneFlag());
}

}  // namespace
}  // namespace menu_scene_test
