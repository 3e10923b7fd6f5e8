/*
 * Drives a menu scene onto the home screen and checks how its keep_alive request and scene changes
 * hold each other up. A case brings the request to a known state (pending, answered, failed or not
 * sent) and then looks at the changing flag, the indicator count, the window history and the
 * number of requests the server received. The order of tapping, answering and running time decides
 * which path is tested, so moving one step turns a case into another one.
 */
#include <gtest/gtest.h>

#include "HomeScreenTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"

#include <string>
#include <vector>

namespace home_test {
namespace {

using Json = json11::Json;
using Flag = MenuScene::Flag;

class HomeKeepAliveTest : public HomeScreenTest {
protected:
    // A menu scene on the home screen after a login, its first keep_alive answered.
    void enterAfterLogin() {
        ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
        ASSERT_NE(home(), nullptr);
        ASSERT_EQ(server->pending().apiName, "keep_alive");
        answerPending(okAnswer());
    }
    // Asks the game which API is current, while server->pending() shows the same request from the
    // server's side.
    static bool keepAlivePending() {
        return GameManager::getInstance().getAPIName() == "keep_alive";
    }
};

TEST_F(HomeKeepAliveTest, ArrivalFromABattleShowsTheScreenOnlyAfterTheKeepAliveAnswer) {
    // The scene is run directly, without enterMenu, because this change cannot end until the test
    // has answered the request.
    runScene(MenuScene::createScene(Flag::FromQuestAbandon));
    menu = sceneBase<MenuScene>();
    ASSERT_NE(menu, nullptr);
    runUntil([this] { return home() != nullptr; }, "the home screen");
    // Two more seconds rule out that the change was merely waiting for an animation.
    runSeconds(2);
    EXPECT_TRUE(menu->getChangingSceneFlag());
    EXPECT_GT(menu->getIndicatorCount(), 0);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "keep_alive");

    // The answer's data are on the screen once it shows.
    answerPending(okAnswer(
        {{"gift_info",
          Json::object{{"data", Json::array{Json::object{{"id", 5}, {"read", false}}}}}}}));
    finishChange();
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_FALSE(menu->getFirstLoadFlag());
    EXPECT_EQ(textsUnder(findNode(MenuState_Home::kBadgeName,
                                  findNode(MenuState_Home::kGiftBoxButtonName, contents()))),
              std::vector<std::string>{"1"});
    // The arrival's last step turns the keep-alive on again.
    const int sent = keepAlivesSent();
    // 61 seconds hold exactly one interval of 60, hence one more request.
    runSeconds(kKeepAliveSeconds + 1);
    EXPECT_EQ(keepAlivesSent(), sent + 1);
}

TEST_F(HomeKeepAliveTest, ArrivalAfterALoginDoesNotWait) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    EXPECT_NE(home(), nullptr);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_TRUE(keepAlivePending());
}

TEST_F(HomeKeepAliveTest, LeavingWhileAKeepAliveIsInFlightWaitsForItsAnswer) {
    enterAfterLogin();
    // The first keep_alive is already answered, so this lets the next one go out and leaves it
    // pending for the tap below.
    runSeconds(kKeepAliveSeconds + 1);
    ASSERT_TRUE(keepAlivePending());
    ASSERT_TRUE(tapNamed(MenuState_Home::kMissionsButtonName));
    runSeconds(2);
    EXPECT_NE(home(), nullptr);
    EXPECT_TRUE(menu->getChangingSceneFlag());
    EXPECT_GT(menu->getIndicatorCount(), 0);

    answerPending(okAnswer());
    finishChange();
    // History numbers run oldest first: 1 is the home screen, 4 the one behind the missions
    // button.
    EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 4}));
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    const int sent = keepAlivesSent();
    // A timer still running would have sent again within these 180 seconds.
    runSeconds(3 * kKeepAliveSeconds);
    EXPECT_EQ(keepAlivesSent(), sent);
}

// The keep_alive in flight when the screen is left is answered while the screen slides out, so
// no answer is waited for any more: the keep-alive still ends off.
TEST_F(HomeKeepAliveTest, AKeepAliveAnsweredWhileTheScreenSlidesOutStillEndsOff) {
    enterAfterLogin();
    runSeconds(kKeepAliveSeconds + 1);
    ASSERT_TRUE(keepAlivePending());
    ASSERT_TRUE(tapNamed(MenuState_Home::kMissionsButtonName));
    answerPending(okAnswer());
    ASSERT_TRUE(menu->getChangingSceneFlag()) << "answered before the slide-out ended";
    finishChange();
    EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 4}));
    const int sent = keepAlivesSent();
    runSeconds(3 * kKeepAliveSeconds);
    EXPECT_EQ(keepAlivesSent(), sent);
}

TEST_F(HomeKeepAliveTest, LeavingWithNothingInFlightStopsTheKeepAliveAtOnce) {
    enterAfterLogin();
    // The first request is answered and no interval has passed yet, so the tap meets an idle
    // connection.
    ASSERT_FALSE(keepAlivePending());
    const int sent = keepAlivesSent();
    ASSERT_TRUE(tapNamed(MenuState_Home::kGiftBoxButtonName));
    finishChange();
    EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 2}));
    runSeconds(3 * kKeepAliveSeconds);
    EXPECT_EQ(keepAlivesSent(), sent);
}

TEST_F(HomeKeepAliveTest, FailedKeepAliveTransferEndsTheWaitLikeAnAnswer) {
    runScene(MenuScene::createScene(Flag::FromQuestAbandon));
    menu = sceneBase<MenuScene>();
    ASSERT_NE(menu, nullptr);
    // The failure needs a request to hit, so the wait is for the pending request and not for the
    // screen.
    runUntil([this] { return server->pendingCount() == 1; }, "the first keep_alive");
    server->failTransfer("keep_alive");
    finishChange();
    EXPECT_NE(home(), nullptr);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(shownWindow(), nullptr);
}

}  // namespace
}  // namespace home_test
