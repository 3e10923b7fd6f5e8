/*
 * Exercises the request queue of GameManager and the keep-alive that runs through it. Requests
 * wait in line and the front one is in flight; nextRequest() drops it and sends the one behind,
 * while retryRequest() sends it again. apiHelper() adds an indicator and a task that hands the
 * answer to a handler, and the handler must complete the request or the queue stands still. The
 * keep-alive is a timer task on the scene that queues its own requests at the interval the server
 * names. A last test checks the reset of the battle values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ServerLinkTest.h"
#include "app/GameManager.h"
#include "framework/Task.h"
#include "platform/EncryptedUserDefault.h"
#include "ui/WindowBase.h"

namespace server_link_test {
namespace {

using json11::Json;
using Names = std::vector<std::string>;

// An empty object, which json11 tells apart from a null value, so comparing with it also shows
// that "data" was really sent as an object.
const Json kEmpty = Json::object{};

// A successful answer whose info block sets the interval in seconds until the next keep-alive.
Json keepAliveAnswer(int seconds, int serverTime) {
    return Json::object{
        {"result_code", 0},
        {"server_time", serverTime},
        {"result", Json::object{{"info", Json::object{{"keep_alive_second", seconds}}}}}};
}

class GameManagerQueueTest : public ServerLinkTest {};

// Three requests are queued but one is sent; each nextRequest() releases one more.
TEST_F(GameManagerQueueTest, OnlyTheFrontIsEverInFlight) {
    manager().sendRequest("get_mission_list", kEmpty);
    manager().sendRequest("receive_gift", kEmpty);
    manager().sendRequest("draw_gacha", kEmpty);
    EXPECT_EQ(sentNames(), (Names{"get_mission_list"}));
    EXPECT_EQ(manager().getAPIName(), "get_mission_list");

    manager().nextRequest();
    EXPECT_EQ(sentNames(), (Names{"get_mission_list", "receive_gift"}));
    manager().nextRequest();
    EXPECT_EQ(sentNames(), (Names{"get_mission_list", "receive_gift", "draw_gacha"}));
    manager().nextRequest();
    EXPECT_EQ(manager().getAPIName(), "");
    // Advancing an empty queue is allowed and sends nothing, so the count stays at 3.
    manager().nextRequest();
    EXPECT_EQ(sentNames().size(), 3u);
}

// A retry repeats the front with its original data and does not advance, so "receive_gift" stays
// unsent behind it.
TEST_F(GameManagerQueueTest, RetrySendsTheFrontAgainAndNothingOnAnEmptyQueue) {
    manager().retryRequest();
    EXPECT_TRUE(sentNames().empty());
    manager().sendRequest("draw_gacha", Json::object{{"gacha_id", 3}});
    manager().sendRequest("receive_gift", kEmpty);
    manager().retryRequest();
    EXPECT_EQ(sentNames(), (Names{"draw_gacha", "draw_gacha"}));
    EXPECT_EQ(lastSentEnvelope()["data"], (Json::object{{"gacha_id", 3}}));
    EXPECT_EQ(manager().getAPIName(), "draw_gacha");
}

// The keep-alive was never started here. With nothing else queued its request is thrown away at
// once, but behind another request it keeps its place and is sent when its turn comes.
TEST_F(GameManagerQueueTest, LoneKeepAliveWhileOffIsDroppedButQueuedOneIsSent) {
    manager().sendRequest("keep_alive", kEmpty);
    EXPECT_TRUE(sentNames().empty());
    EXPECT_EQ(manager().getAPIName(), "");

    manager().sendRequest("get_mission_list", kEmpty);
    manager().sendRequest("keep_alive", kEmpty);
    manager().nextRequest();
    EXPECT_EQ(sentNames(), (Names{"get_mission_list", "keep_alive"}));
}

// The first keep_alive is at the front and already in flight, so it stays; the second, behind the
// draw, is removed. The names sent at the end therefore hold one keep_alive.
TEST_F(GameManagerQueueTest, RemoveRequestSparesTheFront) {
    manager().startKeepAlive(scene);
    manager().sendRequest("draw_gacha", kEmpty);
    manager().sendRequest("keep_alive", kEmpty);
    manager().removeRequest("keep_alive");

    EXPECT_EQ(manager().getAPIName(), "keep_alive");
    manager().nextRequest();
    EXPECT_EQ(manager().getAPIName(), "draw_gacha");
    manager().nextRequest();
    EXPECT_EQ(manager().getAPIName(), "");
    EXPECT_EQ(sentNames(), (Names{"keep_alive", "draw_gacha"}));
}

// With a request at the front, a ready answer counts for that name alone. With an empty queue it
// counts for whichever name asks.
TEST_F(GameManagerQueueTest, ReadyAnswerBelongsToTheFrontOrToAnyoneOnAnEmptyQueue) {
    EXPECT_FALSE(manager().isResponseData("draw_gacha"));
    manager().sendRequest("draw_gacha", kEmpty);
    EXPECT_FALSE(manager().isResponseData("draw_gacha"));
    answerCode(0);
    EXPECT_TRUE(manager().isResponseData("draw_gacha"));
    EXPECT_FALSE(manager().isResponseData("keep_alive"));
    manager().nextRequest();
    // The answer has not been read yet and the queue is now empty, so even a name that was never
    // sent gets true.
    EXPECT_TRUE(manager().isResponseData("keep_alive"));
    // Reading the answer uses it up, so from here on nothing is ready.
    manager().getAPIClient().GetResponseData();
    EXPECT_FALSE(manager().isResponseData("keep_alive"));
}

// A handler as every screen writes it: on success it completes the request; otherwise it
// shows the retry window and waits for the new answer.
struct RecordingHandler {
    // Holds failed answers as well as good ones, so its size is the number of times the handler
    // was called.
    std::vector<Json> answers;
    SceneBase* scene = nullptr;

    // The returned function keeps a pointer to this recorder, so the recorder must outlive the
    // task that polls with it.
    GameManager::APIHandler handler() {
        return [this](vlt::Task* task, const Json& response) {
            answers.push_back(response);
            if (response["result_code"].int_value() != 0) {
                scene->createAndAddRetryWindow();
                return;
            }
            // These steps undo what one apiHelper() call set up: its indicator, its place in the
            // queue and its polling task.
            scene->removeIndicator();
            GameManager::getInstance().nextRequest();
            task->removeFromParent();
        };
    }
};

TEST_F(GameManagerQueueTest, ApiHelperShowsTheIndicatorAndHandsTheAnswerOver) {
    RecordingHandler recorder{{}, scene};
    manager().apiHelper(scene, "receive_mission", Json::object{{"mission_id", 8}},
                        recorder.handler());
    EXPECT_EQ(scene->getIndicatorCount(), 1);
    EXPECT_EQ(sentNames(), (Names{"receive_mission"}));
    // Frames without an answer must not call the handler.
    runFrames(3);
    EXPECT_TRUE(recorder.answers.empty());

    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{{"gem", 5}}}});
    ASSERT_EQ(recorder.answers.size(), 1u);
    EXPECT_EQ(recorder.answers[0]["result"]["gem"], Json(5));
    EXPECT_EQ(scene->getIndicatorCount(), 0);
    EXPECT_EQ(manager().getAPIName(), "");
    // The task is gone after a success, so further frames must not deliver the same answer twice.
    runFrames(3);
    EXPECT_EQ(recorder.answers.size(), 1u);
}

// Code 3001 reaches the handler, which opens the window. Nothing is sent until the tap, and the
// second answer arrives through the task of the first apiHelper() call.
TEST_F(GameManagerQueueTest, RetryWindowResendsToTheSamePoller) {
    RecordingHandler recorder{{}, scene};
    manager().apiHelper(scene, "change_user_name", Json::object{{"name", "ヒロ"}},
                        recorder.handler());
    answerCode(3001);
    ASSERT_EQ(recorder.answers.size(), 1u);
    ASSERT_NE(shownWindow(), nullptr);
    EXPECT_EQ(sentNames().size(), 1u);

    tapWindowButton(0);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(sentNames(), (Names{"change_user_name", "change_user_name"}));
    // The resend must carry the data unchanged, including a name that is not ASCII.
    EXPECT_EQ(lastSentEnvelope()["data"]["name"], Json("ヒロ"));
    answerCode(0);
    EXPECT_EQ(recorder.answers.size(), 2u);
    EXPECT_EQ(scene->getIndicatorCount(), 0);
    EXPECT_EQ(manager().getAPIName(), "");
}

// Code 10000 is dealt with before the handler sees it, in contrast to 3001 above. The window opens
// without the handler's help and the request stays at the front.
TEST_F(GameManagerQueueTest, SystemWideCodeNeverReachesTheHandler) {
    RecordingHandler recorder{{}, scene};
    manager().apiHelper(scene, "draw_gacha", kEmpty, recorder.handler());
    answerCode(10000);
    EXPECT_TRUE(recorder.answers.empty());
    EXPECT_NE(shownWindow(), nullptr);
    EXPECT_EQ(manager().getAPIName(), "draw_gacha");
}

// Both indicators appear at once although the second request is still waiting. The first handler's
// nextRequest() sends it, and each answer reaches its own recorder.
TEST_F(GameManagerQueueTest, LaterRequestsWaitForTheHandlerToComplete) {
    RecordingHandler first{{}, scene};
    RecordingHandler second{{}, scene};
    manager().apiHelper(scene, "get_mission_list", kEmpty, first.handler());
    manager().apiHelper(scene, "receive_mission", kEmpty, second.handler());
    EXPECT_EQ(scene->getIndicatorCount(), 2);
    EXPECT_EQ(sentNames(), (Names{"get_mission_list"}));

    answerCode(0);
    EXPECT_EQ(first.answers.size(), 1u);
    EXPECT_TRUE(second.answers.empty());
    EXPECT_EQ(sentNames(), (Names{"get_mission_list", "receive_mission"}));
    answerCode(0);
    EXPECT_EQ(second.answers.size(), 1u);
    EXPECT_EQ(first.answers.size(), 1u);
    EXPECT_EQ(scene->getIndicatorCount(), 0);
}

class KeepAliveTest : public ServerLinkTest {
protected:
    // Starts the keep-alive and answers its first request with an interval.
    void startWithInterval(int seconds) {
        // Uses up one keep-alive and stores the server time 1484800000, so counts in the tests
        // that call this start at 1.
        manager().startKeepAlive(scene);
        ASSERT_EQ(sentNames(), (Names{"keep_alive"}));
        answerPending(keepAliveAnswer(seconds, 1484800000));
    }
    size_t keepAlivesSent() const {
        const Names names = sentNames();
        return static_cast<size_t>(std::count(names.begin(), names.end(), "keep_alive"));
    }
};

// A second start while the task is on the scene must not send another request.
TEST_F(KeepAliveTest, StartSendsAtOnceAndTheTaskGoesOnTheScene) {
    manager().startKeepAlive(scene);
    EXPECT_NE(scene->getChildByTag(GameManager::KEEP_ALIVE_TASK_TAG), nullptr);
    EXPECT_EQ(sentNames(), (Names{"keep_alive"}));
    EXPECT_EQ(lastSentEnvelope()["data"], kEmpty);
    manager().startKeepAlive(scene);
    EXPECT_EQ(sentNames().size(), 1u);
}

// Ten seconds pass without an answer, then the interval becomes 3. Had the waiting time counted, a
// second keep-alive would already be due.
TEST_F(KeepAliveTest, TimerStandsStillWhileKeepAliveIsTheUnansweredFront) {
    manager().startKeepAlive(scene);
    runSeconds(10);
    answerPending(keepAliveAnswer(3, 1484800000));
    EXPECT_EQ(keepAlivesSent(), 1u);
    EXPECT_EQ(manager().getAPIName(), "");
}

// An answer without an info block leaves the interval at 0, so the next frame sends again.
TEST_F(KeepAliveTest, IntervalIsZeroUntilTheFirstInfoBlock) {
    manager().startKeepAlive(scene);
    answerPending(Json::object{{"result_code", 0}, {"server_time", 5}});
    EXPECT_EQ(keepAlivesSent(), 1u);
    runFrames(1);
    EXPECT_EQ(keepAlivesSent(), 2u);
}

// Here the info block is present but names no interval, and the wait becomes 1 second instead of
// 0: nothing at 0.9 seconds, a second request by 1.1.
TEST_F(KeepAliveTest, IntervalIsAtLeastOneSecond) {
    manager().startKeepAlive(scene);
    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{{"info", kEmpty}}}});
    runSeconds(0.9f);
    EXPECT_EQ(keepAlivesSent(), 1u);
    runSeconds(0.2f);
    EXPECT_EQ(keepAlivesSent(), 2u);
}

// With an interval of 3, nothing more is sent after 2.9 seconds and the second request is out
// after 3.1. Its envelope carries the time from the first answer.
TEST_F(KeepAliveTest, SuccessRefreshesTheServerTimeAndSendsAgainAfterTheInterval) {
    startWithInterval(3);
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("server_time", 0), 1484800000);
    EXPECT_EQ(manager().getAPIName(), "");
    runSeconds(2.9f);
    EXPECT_EQ(keepAlivesSent(), 1u);
    runSeconds(0.2f);
    EXPECT_EQ(keepAlivesSent(), 2u);
    EXPECT_EQ(lastSentEnvelope()["server_time"], Json(1484800000));
}

// Code 10000 opens a window for other requests but not for a keep-alive. The stored time stays as
// it was and the request waiting behind is sent.
TEST_F(KeepAliveTest, ClientErrorChangesNothingAndAdvancesTheQueue) {
    startWithInterval(3);
    runSeconds(3.1f);
    ASSERT_EQ(keepAlivesSent(), 2u);
    manager().sendRequest("get_mission_list", kEmpty);
    answerCode(10000);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(manager().getAPIName(), "get_mission_list");
    EXPECT_EQ(sentNames().back(), "get_mission_list");
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("server_time", 0), 1484800000);
}

// With an interval of 2, five seconds make keep-alives due at 2 and 4, so two wait behind the draw
// and the count stays at 1.
TEST_F(KeepAliveTest, OneKeepAlivePerIntervalQueuesBehindALongRequest) {
    startWithInterval(2);
    manager().sendRequest("draw_gacha", kEmpty);
    runSeconds(5);
    EXPECT_EQ(keepAlivesSent(), 1u);

    // The draw completes; the two keep-alives queued behind it go one after the other.
    answerCode(0);
    // No handler polls for the draw, so the test reads its answer itself. That must come before
    // nextRequest(), or the answer would count for the keep-alive that moves to the front.
    manager().getAPIClient().GetResponseData();
    manager().nextRequest();
    EXPECT_EQ(sentNames().back(), "keep_alive");
    answerPending(keepAliveAnswer(2, 1484800010));
    // One from the start and two from the queue make 3; the next answer releases no more.
    EXPECT_EQ(keepAlivesSent(), 3u);
    answerPending(keepAliveAnswer(2, 1484800011));
    EXPECT_EQ(keepAlivesSent(), 3u);
    EXPECT_EQ(manager().getAPIName(), "");
}

// After 4.5 seconds at an interval of 2, two keep-alives are waiting. Stopping removes both, so
// the queue is empty once the draw is done.
TEST_F(KeepAliveTest, StopDropsQueuedKeepAlivesAndALateAnswer) {
    startWithInterval(2);
    manager().sendRequest("draw_gacha", kEmpty);
    runSeconds(4.5f);
    manager().stopKeepAlive(scene);
    answerCode(0);
    manager().getAPIClient().GetResponseData();
    manager().nextRequest();
    EXPECT_EQ(manager().getAPIName(), "");
    EXPECT_EQ(keepAlivesSent(), 1u);

    // A keep-alive in flight when the keep-alive stops: its answer is dropped, the queue moves.
    manager().startKeepAlive(scene);
    runSeconds(2.1f);
    ASSERT_EQ(keepAlivesSent(), 2u);
    manager().stopKeepAlive(scene);
    manager().sendRequest("get_mission_list", kEmpty);
    // Neither the interval of 9 nor the later server time may be taken over, but the request still
    // has to leave the queue so that the next one is sent.
    answerPending(keepAliveAnswer(9, 1484809999));
    EXPECT_EQ(manager().getAPIName(), "get_mission_list");
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("server_time", 0), 1484800000);
    runSeconds(5);
    EXPECT_EQ(keepAlivesSent(), 2u);
}

// Code 11 opens a window and also ends the sending: three seconds at an interval of 1 add nothing
// to the count.
TEST_F(KeepAliveTest, SystemWideCodeSwitchesItOffUntilTheNextStart) {
    startWithInterval(1);
    runSeconds(1.1f);
    ASSERT_EQ(keepAlivesSent(), 2u);
    answerCode(11);
    EXPECT_NE(shownWindow(), nullptr);
    EXPECT_EQ(manager().getAPIName(), "");
    runSeconds(3);
    EXPECT_EQ(keepAlivesSent(), 2u);

    // The task is still there: starting again sends nothing now and resumes the timer.
    manager().startKeepAlive(scene);
    EXPECT_EQ(keepAlivesSent(), 2u);
    // One frame is enough although the interval is 1 second, so the restart does not begin a new
    // wait.
    runFrames(1);
    EXPECT_EQ(keepAlivesSent(), 3u);
}

// Needs no server or scene, since it touches nothing but values held by the manager.
TEST(GameManagerTest, BattleParamsStartOverAtABattle) {
    GameManager& manager = GameManager::getInstance();
    manager.setBattleCoin(10);
    manager.setBattleExp(20);
    manager.setBattleGem(3);
    manager.setBattleFriendPoint(4);
    manager.setBattleResultRankUp(true);
    manager.setBattleResultBeforeRank(5);
    manager.setBattleResultAfterRank(6);
    manager.addBattleMonsterRarity(4);
    manager.addBattleMonsterCharaID(1001);
    manager.setSelectedStageID(7);
    manager.initBattleParam();
    // The values set add up to 10 + 20 + 3 + 4 + 5 + 6 = 48. They are all positive, so a single
    // one left standing makes the sum differ from 0.
    EXPECT_EQ(manager.getBattleCoin() + manager.getBattleExp() + manager.getBattleGem() +
                  manager.getBattleFriendPoint() + manager.getBattleResultBeforeRank() +
                  manager.getBattleResultAfterRank(),
              0);
    EXPECT_FALSE(manager.getBattleResultRankUp());
    EXPECT_EQ(manager.getBattleMonsterRarityCount(), 0);
    EXPECT_EQ(manager.getBattleMonsterCharaIDCount(), 0);
    // The selected stage is not part of the reset and must survive it.
    EXPECT_EQ(manager.getSelectedStageID(), 7);
}

}  // namespace
}  // namespace server_link_test
