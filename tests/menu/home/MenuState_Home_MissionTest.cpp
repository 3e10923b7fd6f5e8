/*
 * Checks the two mission lists, open and received, and the way from them into a mission's details.
 * Opening the open list sends a fetch during the screen change, so an answer has to be waiting at
 * the server or be given by the test; the received list sends nothing. Cells are built from the
 * user data as they come into view and aren't redone when it changes, which several tests rely on.
 * In the history 4 and 5 are the two lists, 6 and 7 their details.
 */
#include <gtest/gtest.h>

#include "GiftMissionScreenTest.h"
#include "app/GameManager.h"
#include "data/MissionData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "ui/MenuStandardButton.h"
#include "ui/MyScrollView.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using Json = json11::Json;

class MenuState_Home_MissionTest : public GiftMissionScreenTest {
protected:
    // Shapes missions as the answer to the fetch carries them; a plain success without this part
    // leaves the loaded list as it is.
    static Json::object missionInfo(const Json::array& missions) {
        return Json::object{{"mission_info", Json::object{{"data", missions}}}};
    }
    // Pushes the open list with the fetch answered by answer.
    void openMissions(const Json& answer) {
        // The answer is laid ready first because the request goes out while the screen is still
        // opening.
        server->answer("get_mission_list", answer);
        push(MenuState::Home_Mission);
    }
};

TEST_F(MenuState_Home_MissionTest, OpenListFetchesAndShowsEachMissionsRewardStampAndNewMark) {
    // The arguments are entry ID, mission ID, state, reward type, amount and new mark. State 1 is
    // in progress, 2 achieved and 3 received. Mission 599 and reward type 9 are unknown to the
    // tables.
    loadMissions({mission(1, 501, 1, 2, 50, true), mission(2, 502, 2, 3, 300),
                  mission(3, 503, 2, 1, 7), mission(4, 599, 1, 9, 5)});
    openMissions(success());
    EXPECT_EQ(server->receivedNames(), std::vector<std::string>{"get_mission_list"});
    EXPECT_EQ(server->lastReceived().data().dump(), "{}");
    EXPECT_EQ(history(), (std::vector<int>{1, 4}));
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    MenuStandardButton* toReceived = findNode<MenuStandardButton>("受取済へ", contents());
    ASSERT_NE(toReceived, nullptr);
    EXPECT_EQ(toReceived->getPosition(), engine::Vec2(590, -38));
    EXPECT_EQ(toReceived->getContentSize(), engine::Size(140, 60));

    // Achieved first, then in progress; within a state by entry ID.
    struct Expected {
        std::vector<std::string> texts;
        std::vector<std::string> pictures;
    };
    // Entries 2 and 3 are achieved and come first, then 1 and 4. The stamp or new mark precedes
    // the reward's icon, and a character reward has an icon but no amount text.
    const Expected expected[] = {
        {{"フレンドを作ろう", "報酬", "300コイン"}, {"mui010404_02.png", "mui000201_02.png"}},
        {{"ガチャを引こう", "報酬", ""}, {"mui010404_02.png", "mui010402_03.png"}},
        {{"クエストを3回クリア", "報酬", "50ジェム"}, {"mui000101_13.png", "mui000201_03.png"}},
        // No name in the table, a reward of no known kind.
        {{"", "報酬", ""}, {}},
    };
    ASSERT_EQ(cellTags(), (std::vector<int>{0, 1, 2, 3}));
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(textsUnder(cell(index)), expected[index].texts);
        EXPECT_EQ(picturesIn(cell(index)), expected[index].pictures);
        EXPECT_EQ(cell(index)->getContentSize(), engine::Size(560, 104));
    }
}

TEST_F(MenuState_Home_MissionTest, AmountPatternFromTheTextTableCannotBreakTheCell) {
    // The gem pattern asks for a string where a number is given, and the coin pattern has one
    // placeholder too many.
    writeMaster("localize_ja.txt",
                "\"menu/home/mission/num_gem\" = \"%sジェム\";\n"
                "\"menu/home/mission/num_coin\" = \"%d%dコイン\";\n");
    vlt::LocalizeString::getInstance()->load();
    loadMissions({mission(1, 501, 2, 2, 50), mission(2, 502, 2, 3, 300)});
    openMissions(success());
    // The mismatched pattern is shown as written. In the other one, the first placeholder takes
    // the 300 and the second stays in the text.
    EXPECT_EQ(textsUnder(cell(0)).back(), "%sジェム");
    EXPECT_EQ(textsUnder(cell(1)).back(), "300%dコイン");
}

TEST_F(MenuState_Home_MissionTest, EmptyOpenListShowsTheTitleAndTheSwitchOnly) {
    openMissions(success());
    EXPECT_TRUE(cellTags().empty());
    EXPECT_NE(findNode("受取済へ", contents()), nullptr);
    // Unlike the gift box, an empty mission list brings no notice, and the player can still switch
    // to the received one.
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(MenuState_Home_MissionTest, FetchedAnswerRefreshesTheListForCellsBuiltLater) {
    Json::array missions;
    // Twelve missions are more than the view shows at once, so the first cell can be scrolled out
    // and dropped.
    for (int id = 1; id <= 12; ++id)
        missions.push_back(mission(id, 600 + id, 1, 2, 10));
    loadMissions(missions);
    openMissions(success(missionInfo({mission(1, 601, 2, 2, 10)})));
    // The answer turned entry 1 from in progress to achieved, and the user data already has it.
    EXPECT_EQ(UserData::getInstance().getMission1(0)->getType(), 2);
    // Built before the answer: no stamp.
    EXPECT_EQ(picturesIn(cell(0)), std::vector<std::string>{"mui000201_03.png"});
    // Scrolled out and back in, the cell is built from the refreshed list.
    const engine::Vec2 top = list()->getContentOffset();
    list()->setContentOffset(engine::Vec2::ZERO);
    // Makes sure that the cell is really gone. If it were merely hidden, the check after scrolling
    // back would look at the old one.
    ASSERT_EQ(cell(0), nullptr);
    list()->setContentOffset(top);
    ASSERT_NE(cell(0), nullptr);
    EXPECT_EQ(picturesIn(cell(0)),
              (std::vector<std::string>{"mui010404_02.png", "mui000201_03.png"}));
}

TEST_F(MenuState_Home_MissionTest, CellsPastTheEndOfAShorterListAreNeitherBuiltNorOpened) {
    Json::array missions;
    for (int id = 1; id <= 12; ++id)
        missions.push_back(mission(id, 600 + id, 2, 2, 10));
    loadMissions(missions);
    openMissions(success());
    // The list now holds fewer missions than the screen was made for.
    UserData& user = UserData::getInstance();
    // Receiving a mission takes it out of this list. Going from the end keeps positions 0 and 1
    // untouched and stops at two.
    while (user.getMission1Count() > 2)
        user.receiveMission(user.getMission1Count() - 1);
    // This cell was built while there were twelve missions, so it is still on screen although
    // position 3 no longer exists.
    ASSERT_NE(cell(3), nullptr);
    tapNode(cell(3));
    runFrames(2);
    EXPECT_EQ(history(), (std::vector<int>{1, 4}));
    EXPECT_EQ(soundCount("mn_m00"), 0);

    // Scrolled to the list's end: the slots coming into view stay empty.
    const int builtLast = cellTags().back();
    list()->setContentOffset(engine::Vec2::ZERO);
    for (int tag : cellTags())
        EXPECT_LE(tag, builtLast);
    EXPECT_EQ(cell(11), nullptr);
}

TEST_F(MenuState_Home_MissionTest, SwitchingToReceivedSendsNothingAndBackFetchesAgain) {
    loadMissions({mission(1, 501, 2, 2, 50), mission(5, 502, 3, 3, 100), mission(6, 503, 3, 1, 9)});
    openMissions(success());
    ASSERT_TRUE(tapNamed("受取済へ"));
    finishChange();
    // The switch replaces the open list in the history instead of stacking on it, so going back
    // from either list leads home.
    EXPECT_EQ(history(), (std::vector<int>{1, 5}));
    EXPECT_EQ(server->received().size(), 1u);
    // Received missions, highest mission ID first, all stamped.
    ASSERT_EQ(cellTags(), (std::vector<int>{0, 1}));
    // Mission 503 comes before 502. Entry 1 is merely achieved and does not appear here.
    EXPECT_EQ(textsUnder(cell(0)).front(), "ガチャを引こう");
    EXPECT_EQ(picturesIn(cell(0)),
              (std::vector<std::string>{"mui010404_02.png", "mui010402_03.png"}));
    EXPECT_EQ(picturesIn(cell(1)),
              (std::vector<std::string>{"mui010404_02.png", "mui000201_02.png"}));
    EXPECT_NE(findNode("未受取へ", contents()), nullptr);

    // Each return to the open list fetches anew and uses up an answer, so another one is laid
    // ready before the tap.
    server->answer("get_mission_list", success());
    ASSERT_TRUE(tapNamed("未受取へ"));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 4}));
    EXPECT_EQ(server->receivedNames(),
              (std::vector<std::string>{"get_mission_list", "get_mission_list"}));
}

TEST_F(MenuState_Home_MissionTest, DeclinedRetryOfTheFetchStaysWhereTheListWasOpenedFrom) {
    server->answer("get_mission_list", failure());
    // The bare state change is used because the failed fetch stops the opening at the retry
    // window, before the screen has settled.
    menu->changeState(MenuStateHistory::Push, MenuState::Home_Mission);
    ASSERT_TRUE(runUntil([this] { return retryWindow() != nullptr; }, "the retry window"));
    ASSERT_TRUE(tapRetryButton(0));
    runFrames(1);
    EXPECT_EQ(server->receivedNames(),
              (std::vector<std::string>{"get_mission_list", "get_mission_list"}));
    answerPending(failure());
    // Button 1 gives up. The list that never finished opening must not stay in the history.
    ASSERT_TRUE(tapRetryButton(1));
    finishChange();
    // Waits for home to be current with no change running, as the abandoned opening still has to
    // be wound up.
    runUntil([this] { return !menu->getChangingSceneFlag() && currentNumber() == 1; },
             "the way back home");
    EXPECT_EQ(history(), std::vector<int>{1});
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

TEST_F(MenuState_Home_MissionTest, TapOpensTheMissionsDetailsAndATouchEndingBesideItNothing) {
    loadMissions({mission(1, 501, 2, 2, 50), mission(2, 502, 1, 3, 100), mission(5, 503, 3, 1, 9)});
    openMissions(success());
    const engine::Vec2 start = centreOf(cell(1));
    touchBegan(start);
    touchEnded(engine::Vec2(start.x + 400, start.y));
    runFrames(2);
    EXPECT_EQ(history(), (std::vector<int>{1, 4}));

    tapNode(cell(1));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 4, 6}));
    // The position in the list is handed on; here it belongs to entry 2, which comes after the
    // achieved entry 1.
    EXPECT_EQ(menu->getSelectedItemIndex(), 1);

    // Going back from the details enters the open list again, which sends its fetch once more.
    server->answer("get_mission_list", success());
    pressBack();
    finishChange();
    ASSERT_TRUE(tapNamed("受取済へ"));
    finishChange();
    tapNode(cell(0));
    finishChange();
    // The received list leads to details state 7 where the open list led to 6. Its position counts
    // from 0 within the received missions alone.
    EXPECT_EQ(history(), (std::vector<int>{1, 5, 7}));
    EXPECT_EQ(menu->getSelectedItemIndex(), 0);
    EXPECT_EQ(soundCount("mn_m00"), 3);
}

}  // namespace
}  // namespace menu_scene_test
