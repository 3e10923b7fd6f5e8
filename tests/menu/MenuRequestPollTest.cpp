/*
 * Follows a request sent through MenuRequestPoll from its dispatch to its answer. The handler
 * receives the answer first and returns a follow-up, which runs after the request has left the
 * queue and the indicator is gone. The fixture records what both stages see, and the tests feed in
 * answers through the fake server, with frames run in between so that the waiting task can notice
 * them.
 */
#include <gtest/gtest.h>

#include "MenuSharedPatternsTest.h"
#include "app/GameManager.h"
#include "framework/Task.h"
#include "menu/MenuRequestPoll.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

class MenuRequestPollTest : public MenuSharedPatternsTest {
protected:
    // Sends "test_api" with {"n": 1}; every handled answer's code is journalled, and the
    // follow-up notes what it found when it ran.
    void send() {
        MenuRequestPoll::send(menu, "test_api", json11::Json::object{{"n", 1}},
                              [this](const json11::Json& answer) -> MenuRequestPoll::FollowUp {
                                  codes.push_back(answer["result_code"].int_value());
                                  indicatorsInHandler = menu->getIndicatorCount();
                                  // The follow-up runs after this lambda has returned, so it
                                  // captures the fixture and no local of the handler.
                                  return [this] {
                                      indicatorsInFollowUp = menu->getIndicatorCount();
                                      frontInFollowUp = GameManager::getInstance().getAPIName();
                                  };
                              });
    }
    // The polling task is a child of the menu, so comparing this count before and after shows
    // whether it removed itself.
    int tasksOnScene() const {
        int count = 0;
        for (engine::Node* child : menu->getChildren())
            count += dynamic_cast<vlt::Task*>(child) != nullptr ? 1 : 0;
        return count;
    }

    std::vector<int> codes;
    // These start values cannot come from a real run, so a stage that never ran is noticed.
    int indicatorsInHandler = -1;
    int indicatorsInFollowUp = -1;
    std::string frontInFollowUp = "unset";
};

TEST_F(MenuRequestPollTest, AnswerIsHandledOnceThenTheNextRequestGoesOut) {
    // An error code such as 7001 reaches the handler in the same way as success; judging the code
    // is left to the handler.
    for (int code : {0, 7001}) {
        codes.clear();
        const int tasksBefore = tasksOnScene();
        send();
        // Waits in the queue behind test_api, and is there to show when the queue moves on.
        GameManager::getInstance().sendRequest("next_api", json11::Json::object{});
        EXPECT_EQ(menu->getIndicatorCount(), 1);
        runFrames(1);
        EXPECT_EQ(server->lastReceived().apiName, "test_api");
        EXPECT_EQ(server->lastReceived().data()["n"].int_value(), 1);
        answerPending(json11::Json::object{{"result_code", code}});
        runFrames(2);
        EXPECT_EQ(codes, std::vector<int>{code});
        EXPECT_EQ(indicatorsInHandler, 1) << code;
        // The indicator falls from 1 to 0 between handler and follow-up, and by then next_api is
        // already at the front.
        EXPECT_EQ(indicatorsInFollowUp, 0) << code;
        EXPECT_EQ(frontInFollowUp, "next_api") << code;
        EXPECT_EQ(tasksOnScene(), tasksBefore) << code;
        EXPECT_EQ(server->lastReceived().apiName, "next_api") << code;
        // The next answer is not this poll's.
        answerPending(json11::Json::object{{"result_code", 0}});
        runFrames(2);
        EXPECT_EQ(codes.size(), 1u) << code;
        // Takes next_api off the queue, so that the second round's test_api is at the front again.
        GameManager::getInstance().nextRequest();
    }
}

TEST_F(MenuRequestPollTest, ResentRequestAnswersIntoTheSameTask) {
    send();
    server->failTransfer("test_api");
    runFrames(3);
    EXPECT_TRUE(codes.empty());
    // The failed transfer's retry window: ok sends the request again, and the task still waits.
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    // Taken before the tap, so that exactly one further request can be put down to the retry.
    const size_t sent = server->received().size();
    ASSERT_TRUE(tapWindowButton(0));
    runFrames(2);
    ASSERT_EQ(server->received().size(), sent + 1);
    answerPending(json11::Json::object{{"result_code", 0}});
    runFrames(2);
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(menu->getIndicatorCount(), 0);
}

}  // namespace
}  // namespace menu_scene_test
