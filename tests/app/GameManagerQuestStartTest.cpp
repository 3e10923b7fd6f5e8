/*
 * Starts quests from the menu and checks the request, the change to the battle, what is remembered
 * of the stage and the event, and the resend after a failure. SetUp() prepares the area table, a
 * menu and the selection; start() sets the area and stage and sends the request, and succeed()
 * plays a good answer and lets the battle take over. The request queue must be empty before
 * start(), or the quest request would wait behind a keep-alive.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFlowTest.h"
#include "app/GameManager.h"
#include "battle/BattleScene.h"
#include "data/AreaList.h"
#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/MenuStateBase.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;

// These match the rows of the area table written in SetUp(): area 5 has category 3 and is handled
// as an event area, area 6 has category 1 and is not.
constexpr int kEventArea = 5;
constexpr int kPlainArea = 6;

// A menu scene with a friend's helper chosen, a battle team and a box character still new.
class GameManagerQuestStartTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // Must be written before load() reads it. Area 99 is left out on purpose for the test of
        // an area without a row.
        writeMaster("area_data.tsv", "areaID\tcategory\n5\t3\n6\t1\n");
        AreaList::getInstance().load();
        server->answerAlways("keep_alive", Json::object{{"result_code", 0}});
        enterMenu();
        ASSERT_NE(menu, nullptr);

        // The request names the helper by user_id 777 and chara_id 42; the entry's own id, 11,
        // does not appear in it.
        user.addChara(
            FriendData::create(Json::object{{"id", 11}, {"chara_id", 42}, {"user_id", 777}}),
            CharaOwnerType::Friend);
        CharaData* own = CharaData::create(Json::object{{"id", 90}, {"chara_id", 3}});
        // Marked as new so that a quest start can be seen to remove the mark.
        own->setIsNew(true);
        user.addChara(own, CharaOwnerType::Player);
        user.setSelectedBattleTeamIndex(2);
        // The index counts within the list of the owner type set below, so 0 with Friend picks the
        // helper added above.
        menu->setSelectedCharaIndex(0);
        menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
    }

    // A new menu scene on its home screen, whose keep-alive is off and answered, as on the road
    // from the home screen to a quest.
    void enterMenu() {
        runScene(MenuScene::createScene(MenuScene::Flag::FromLogin));
        menu = sceneBase<MenuScene>();
        if (menu == nullptr)
            return;
        // Both conditions are needed: a state must exist, and the change that brought it in must
        // be over.
        runUntil([this] { return !menu->getMenuState().isNull() && !menu->getChangingSceneFlag(); },
                 "the home screen");
        // The last step of the home screen's arrival queue turns the keep-alive on again.
        runFrames(1);
        // Stopping does not take back a request already in flight, so the queue is empty only
        // after its answer has been played.
        GameManager::getInstance().stopKeepAlive(menu);
        runUntil([] { return GameManager::getInstance().getAPIName().empty(); },
                 "the keep_alive answer");
    }
    // The area goes to both the manager and the menu, the stage to the manager alone. The frame at
    // the end leaves the request pending at the server.
    void start(int areaID, int stageID) {
        GameManager::getInstance().setSelectedAreaID(areaID);
        GameManager::getInstance().setSelectedStageID(stageID);
        menu->setSelectedAreaID(areaID);
        GameManager::getInstance().startQuest(menu);
        runFrames(1);
    }
    static Json questAnswer() {
        return Json::object{{"result_code", 0},
                            {"server_time", static_cast<int>(kNow)},
                            {"result", Json::object{{"wave", Json::array{1, 2}}}}};
    }
    // Plays the answer and the frame in which the battle takes over.
    void succeed() {
        answerPending(questAnswer());
        runFrames(1);
    }

    MenuScene* menu = nullptr;
    UserData& user = UserData::getInstance();
};

TEST_F(GameManagerQuestStartTest, RequestCarriesTheSelection) {
    start(kPlainArea, 601);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "start_quest");
    // Compares the whole object, so an extra field fails the test as well as a wrong one.
    EXPECT_EQ(server->pending().data(), Json(Json::object{{"area_data_id", kPlainArea},
                                                          {"stage_data_id", 601},
                                                          {"using_team", 2},
                                                          {"assistant_user_id", 777},
                                                          {"assistant_user_chara_data_id", 42}}));
}

// The friend list has one entry, so index 4 lies past its end. The quest is still requested, with
// 0 in place of 777 and 42.
TEST_F(GameManagerQuestStartTest, HelperOutsideItsListSendsNoHelper) {
    menu->setSelectedCharaIndex(4);
    start(kPlainArea, 601);
    const Json data = server->pending().data();
    EXPECT_EQ(data["assistant_user_id"].int_value(), 0);
    EXPECT_EQ(data["assistant_user_chara_data_id"].int_value(), 0);
}

TEST_F(GameManagerQuestStartTest, SuccessStartsTheBattleWithTheAnswer) {
    start(kPlainArea, 601);
    succeed();
    BattleScene* battle = sceneBase<BattleScene>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getMode(), 0);
    // The battle receives the full answer and not just its result block, hence the path through
    // "result".
    EXPECT_EQ(battle->getQuest()["result"]["wave"], Json(Json::array{1, 2}));
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    EXPECT_FALSE(user.getChara(0, CharaOwnerType::Player)->getIsNew());
}

// The cases build on each other: 9999 is stored, 10000 is not and leaves 9999 standing, and 1 then
// replaces it, so the value is the last stage and not the highest.
TEST_F(GameManagerQuestStartTest, OnlyStagesUpTo9999AreRemembered) {
    struct Case {
        int stageID;
        int expected;
    } cases[] = {{9999, 9999}, {10000, 9999}, {1, 1}};
    for (const Case& c : cases) {
        // The battle has replaced the previous menu, and the helper selection belongs to the menu,
        // so both are made anew in each round.
        enterMenu();
        ASSERT_NE(menu, nullptr);
        menu->setSelectedCharaIndex(0);
        menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
        start(kPlainArea, c.stageID);
        succeed();
        restart();
        // Reads the value back after a restart, so it must have been saved and not just held in
        // memory.
        user.loadLocalData();
        EXPECT_EQ(user.getInt("last_stage_id", 0), c.expected) << c.stageID;
    }
}

// The answer puts area 5 into the event map first; starting stage 501 there then adds it to that
// entry's selected stages.
TEST_F(GameManagerQuestStartTest, EventAreaRecordsTheStartedStage) {
    user.updateNormalEventData(Json::object{
        {"server_time", static_cast<int>(kNow)},
        {"result", Json::object{{"event", Json::object{{"event_stage", Json::array{Json::object{
                                                                           {"area_id", kEventArea},
                                                                           {"time", 3600}}}}}}}}});
    start(kEventArea, 501);
    succeed();
    user.loadNormalEventData();
    const auto stages = user.getEventStageData();
    ASSERT_EQ(stages.count(kEventArea), 1u);
    EXPECT_EQ(stages.at(kEventArea).selected_stage, std::vector<int32_t>{501});
}

// The first check makes sure that nothing was stored before, so the later content comes from this
// start. No entry is created for the area.
TEST_F(GameManagerQuestStartTest, EventAreaNotInTheMapStillStoresTheEvents) {
    ASSERT_EQ(stored("event"), "");
    start(kEventArea, 501);
    succeed();
    EXPECT_NE(stored("event"), "");
    EXPECT_TRUE(user.getEventStageData().empty());
}

// A failed lookup must neither store events nor keep the battle from starting.
TEST_F(GameManagerQuestStartTest, AreaWithoutARowCountsAsAnOrdinaryArea) {
    start(99, 501);
    succeed();
    EXPECT_EQ(stored("event"), "");
    EXPECT_NE(sceneBase<BattleScene>(), nullptr);
}

// The failed request keeps its place at the front and the menu stays. One tap gives exactly one
// new request, and its answer leads to the battle as a first one would.
TEST_F(GameManagerQuestStartTest, FailedAnswerWaitsForTheResend) {
    start(kPlainArea, 601);
    answerPending(Json::object{{"result_code", 16}});
    runFrames(1);
    EXPECT_EQ(sceneBase<MenuScene>(), menu);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "start_quest");
    // The menu scene's own retry window, beside the window queue; its ok sends the quest again.
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    auto* retry = dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(tapVisible(retry->getButton(0), "the retry window's ok"));
    ASSERT_EQ(server->pendingCount(), 1u);
    succeed();
    EXPECT_NE(sceneBase<BattleScene>(), nullptr);
}

}  // namespace
