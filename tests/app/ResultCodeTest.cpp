/*
 * Checks what a scene does with the result code of a server answer. A test puts a request at the
 * front of the queue, passes a code to checkResultCode and looks at the return value, the alert,
 * the indicator, the ad calls and the names sent. True means the code had no system-wide effect
 * and the caller carries on; false means the scene has taken over with a window. Tapping a button
 * of that window then retries, logs in to repair, or leaves for another scene. The window queue
 * and the draw levels are shared singletons, so leftovers from one check would show in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ServerLinkTest.h"
#include "app/GameManager.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "platform/EncryptedUserDefault.h"
#include "scenes/FirstScene.h"
#include "scenes/MainteScene.h"
#include "scenes/TitleScene.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

namespace server_link_test {
namespace {

using json11::Json;
using Names = std::vector<std::string>;

const Json kEmpty = Json::object{};

// The result-code table on a scene whose request front is set up by each test.
class ResultCodeTest : public ServerLinkTest {
protected:
    // Puts a request at the front as apiHelper does: indicator, then the send.
    void sendWithIndicator(const std::string& apiName) {
        scene->createAndAddIndicator();
        manager().sendRequest(apiName, kEmpty);
    }

    // Reads the level the next window would get by taking it and giving it back at once, which
    // leaves the manager as it was.
    static float nextFreeLevel() {
        const float level = GZOrderManager::getInstance().pushBack();
        GZOrderManager::getInstance().popBack();
        return level;
    }

    // Counts how often the banner was hidden, going by the calls recorded by the app's ad object.
    int adHides() const {
        const auto calls = app->adMob().calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "hide_s"));
    }
};

TEST_F(ResultCodeTest, CodesWithoutSystemWideMeaningPassThroughSilently) {
    sendWithIndicator("draw_gacha");
    // The list includes both neighbours of 10000, which are 9999 and 10001, and its negative, so
    // the transfer failure has to be matched exactly and not as a range.
    for (const int code : {0, 16, 25, 30, 32, 35, 42, 58, 60, 62, 63, 69, 76, 83, 85, 86, 90, 999,
                           9999, 10001, -1, -10000}) {
        EXPECT_TRUE(scene->checkResultCode(code)) << code;
    }
    runFrames(1);
    EXPECT_EQ(shownWindow(), nullptr);
    // Passing through leaves the indicator up and the request at the front, so taking them down
    // remains the caller's work.
    EXPECT_EQ(scene->getIndicatorCount(), 1);
    EXPECT_EQ(manager().getAPIName(), "draw_gacha");
}

TEST_F(ResultCodeTest, OutOfStepSetIsExactlyTheListedCodes) {
    const std::vector<int> listed = {1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14, 15, 17,
                                     18, 19, 20, 21, 22, 23, 24, 33, 34, 43, 44, 45, 46, 47,
                                     48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 59, 61, 64, 65,
                                     66, 67, 68, 70, 72, 74, 75, 87, 88, 89};
    // These codes open windows of their own and have tests further down, so the sweep leaves them
    // out.
    const std::vector<int> ownRows = {10, 11, 31, 71, 73, 84};
    for (int code = -2; code <= 100; ++code) {
        if (std::find(ownRows.begin(), ownRows.end(), code) != ownRows.end())
            continue;
        // An out-of-step answer takes the front request off the queue, so each code needs a
        // request of its own.
        manager().sendRequest("draw_gacha", kEmpty);
        const bool passed = scene->checkResultCode(code);
        // The expectation works both ways: a listed code must return false and show the alert, and
        // an unlisted one must return true. Code 16, for example, is missing between 15 and 17 and
        // so has to pass.
        const bool outOfStep = std::find(listed.begin(), listed.end(), code) != listed.end();
        EXPECT_EQ(passed, !outOfStep) << code;
        runFrames(1);
        if (outOfStep) {
            EXPECT_EQ(shownWindowTexts(), (Names{"同期エラー", "同期エラーが発生しました\nホーム画面に戻ります",
                                           "OK"}))
                << code;
        }
        // Start over with no window and an empty queue.
        if (WindowBase* window = shownWindow())
            window->removeFromParent();
        // Removing the window from its parent is not relied on to empty the queue. An entry left
        // there could hold back the alert of the next code.
        WindowQueue::getInstance().init();
        // A code that passed still has its request at the front, and this drains it before the
        // next round.
        while (!manager().getAPIName().empty())
            manager().nextRequest();
    }
}

// A request that gets the retry window instead of the plain out-of-step alert, with the title
// shown for it.
struct RetryLoginCase {
    const char* name;
    std::string front;
    std::string title;
};

void PrintTo(const RetryLoginCase& retry, std::ostream* out) { *out << retry.name; }

class ResultCodeRetryTest : public ResultCodeTest,
                            public testing::WithParamInterface<RetryLoginCase> {};

TEST_P(ResultCodeRetryTest, YesShowsTheIndicatorAndSendsAgain) {
    sendWithIndicator(GetParam().front);
    // This request waits behind the front one. It must not be sent when the player retries, which
    // the list of sent names below confirms by holding the front name twice.
    manager().sendRequest("keep_alive", kEmpty);
    EXPECT_FALSE(scene->checkResultCode(5));
    runFrames(1);
    EXPECT_EQ(adHides(), 1);
    // The indicator goes down while the question is open and comes back with the retry, so the
    // count runs 1, 0, 1.
    EXPECT_EQ(scene->getIndicatorCount(), 0);
    EXPECT_EQ(shownWindowTexts(), (Names{GetParam().title, "リトライします", "はい", "いいえ"}));

    // Buttons count from 0 in the order of the window's texts, so 0 is yes and 1 is no.
    tapWindowButton(0);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(scene->getIndicatorCount(), 1);
    EXPECT_EQ(sentNames(), (Names{GetParam().front, GetParam().front}));
    EXPECT_EQ(manager().getAPIName(), GetParam().front);
}

TEST_P(ResultCodeRetryTest, NoReturnsToTheTitleAndDropsTheRequest) {
    sendWithIndicator(GetParam().front);
    manager().sendRequest("get_user_info", kEmpty);
    EXPECT_FALSE(scene->checkResultCode(43));
    tapWindowButton(1);
    EXPECT_NE(sceneBase<TitleScene>(), nullptr);
    // Dropping the front request lets the queue move on, so the waiting request is sent even
    // though the player goes back to the title.
    EXPECT_EQ(sentNames(), (Names{GetParam().front, "get_user_info"}));
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, ResultCodeRetryTest,
    testing::Values(RetryLoginCase{"Login", "login", "ログインに失敗しました"},
                    RetryLoginCase{"DataTransfer", "input_takeover", "通信に失敗しました"}),
    [](const testing::TestParamInfo<RetryLoginCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ResultCodeTest, OutOfStepDuringARepairLoginLogsInAgainInRepairMode) {
    // Sets a server time other than zero, so that the zero in the envelope at the end can be told
    // from a value carried over.
    manager().getAPIClient().SetServerTime(1484800000);
    manager().sendLoginAPI(scene, true, nullptr);
    ASSERT_TRUE(manager().getIsRepair());
    answerCode(5);
    EXPECT_EQ(shownWindowTexts()[0], "同期エラー");
    // The failed repair login is already off the queue while the alert is open. Ok therefore sends
    // a new login instead of repeating the old one.
    EXPECT_EQ(manager().getAPIName(), "");

    tapWindowButton(0);
    EXPECT_EQ(sentNames(), (Names{"login", "login"}));
    EXPECT_TRUE(manager().getIsRepair());
    EXPECT_EQ(lastSentEnvelope()["server_time"], Json(0));
}

TEST_F(ResultCodeTest, OutOfStepElsewhereAdvancesAtOnceAndLogsInToRepair) {
    EncryptedUserDefault::getInstance().setIntegerForKey("server_time", 1484800000);
    sendWithIndicator("strengthen_character");
    manager().sendRequest("get_mission_list", kEmpty);
    EXPECT_FALSE(scene->checkResultCode(89));
    EXPECT_EQ(adHides(), 1);
    EXPECT_EQ(scene->getIndicatorCount(), 0);
    // The failed request leaves the queue inside checkResultCode, so the next one is on its way
    // before the player has touched the alert.
    EXPECT_EQ(sentNames(), (Names{"strengthen_character", "get_mission_list"}));

    // A window queued behind the alert goes with it before the login.
    scene->createAndAddRetryWindow();
    tapWindowButton(0);
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    EXPECT_EQ(shownWindow(), nullptr);
    // The login waits behind the request that is now in flight.
    EXPECT_EQ(manager().getAPIName(), "get_mission_list");
    // Stands in for the answer to get_mission_list. Moving the queue on is what lets the repair
    // login go out.
    manager().nextRequest();
    EXPECT_EQ(sentNames().back(), "login");
    EXPECT_TRUE(manager().getIsRepair());
    // The default of -1 tells a stored zero from a missing entry: the repair has to write 0 over
    // the 1484800000 set at the start.
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("server_time", -1), 0);
    EXPECT_EQ(scene->getIndicatorCount(), 1);
}

// One code whose alert leads away from the current scene, with the texts it shows, the parent of
// its window and the scene expected after ok.
struct LeavingCase {
    const char* name;
    int code;
    Names texts;
    // The window goes on the engine scene rather than on the scene base.
    bool onEngineScene;
    // Checks the scene that runs after ok.
    bool (*followsWith)(engine::Scene* running);
};

void PrintTo(const LeavingCase& leaving, std::ostream* out) { *out << leaving.name; }

class ResultCodeLeavingTest : public ResultCodeTest,
                              public testing::WithParamInterface<LeavingCase> {};

TEST_P(ResultCodeLeavingTest, AlertThenItsSceneAfterOk) {
    // Measured before the indicator exists, because the indicator takes levels of its own and
    // would shift the value.
    const float freeLevel = nextFreeLevel();
    sendWithIndicator("get_user_info");
    manager().sendRequest("receive_gift", kEmpty);

    EXPECT_FALSE(scene->checkResultCode(GetParam().code));
    runFrames(1);
    EXPECT_EQ(scene->getIndicatorCount(), 0);
    // The second name shows that the queue moved past the answered request without waiting for ok.
    EXPECT_EQ(sentNames(), (Names{"get_user_info", "receive_gift"}));
    WindowBase* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shownWindowTexts(), GetParam().texts);
    EXPECT_EQ(window->getParent(), GetParam().onEngineScene ? scene->getParent()
                                                             : static_cast<engine::Node*>(scene));
    EXPECT_TRUE(window->getDisablerFlag());
    // The indicator and its blocker gave their levels back, so the alert takes the blocker's.
    EXPECT_FLOAT_EQ(window->getDisablerGlobalZOrder(), freeLevel);
    // The window's frame draws 0.1 above the level the window was made with.
    EXPECT_FLOAT_EQ(window->getGlobalZOrder(), freeLevel + 0.2f);

    tapWindowButton(0);
    // The change of scene is looked at one frame after the tap, when the new scene is running.
    runFrames(1);
    EXPECT_TRUE(GetParam().followsWith(runningScene()));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ResultCodeLeavingTest,
    testing::Values(
        LeavingCase{"AccountLocked", 10,
                    {"アカウントロック中", "現在あなたのアカウントはロックされています", "OK"},
                    false,
                    [](engine::Scene* running) { return sceneBaseOf<TitleScene>(running) != nullptr; }},
        LeavingCase{"Maintenance", 11, {"運営より", "ただいまメンテナンス中です", "OK"}, true,
                    [](engine::Scene* running) {
                        // Both maintenance codes lead to the same scene, and the mode tells them
                        // apart: 0 for code 11 and 1 for code 73.
                        const MainteScene* mainte = sceneBaseOf<MainteScene>(running);
                        return mainte != nullptr && mainte->getMode() == 0;
                    }},
        LeavingCase{"EmergencyMaintenance", 73, {"運営より", "ただいま緊急メンテナンス中です", "OK"},
                    true,
                    [](engine::Scene* running) {
                        const MainteScene* mainte = sceneBaseOf<MainteScene>(running);
                        return mainte != nullptr && mainte->getMode() == 1;
                    }},
        LeavingCase{"AssetsUpdated", 71, {"新しいデータがあります\nダウンロードします", "OK"}, false,
                    [](engine::Scene* running) {
                        const FirstScene* first = sceneBaseOf<FirstScene>(running);
                        return first != nullptr &&
                               first->getFlag() == FirstScene::Flag::AssetsUpdated;
                    }},
        LeavingCase{"UpdateRequired", 31,
                    {"運営より", "新しいバージョンがあります\nアップデートをお願いします", "OK"},
                    false,
                    [](engine::Scene* running) {
                        // Ok has two effects here, the return to the title and the opening of the
                        // store page. Comparing the whole list also shows that the page was opened
                        // once.
                        return sceneBaseOf<TitleScene>(running) != nullptr &&
                               engine::Application::getOpenedURLs() ==
                                   std::vector<std::string>{
                                       "market://details?id=jp.co.velta.hollowick"};
                    }}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

TEST_F(ResultCodeTest, AccountLockClosesEveryQueuedWindowBeforeTheTitle) {
    const float freeLevel = nextFreeLevel();
    sendWithIndicator("get_user_info");
    EXPECT_FALSE(scene->checkResultCode(10));
    scene->createAndAddRetryWindow();
    scene->createAndAddRetryWindow();
    // Three windows are the alert on screen and the two retry windows queued behind it.
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 3);

    tapWindowButton(0);
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    // The level is back where it was before the indicator, so the closed windows and the indicator
    // have returned the levels they took.
    EXPECT_FLOAT_EQ(nextFreeLevel(), freeLevel);
    EXPECT_EQ(sentNames(), (Names{"get_user_info"}));
    runFrames(1);
    EXPECT_NE(sceneBase<TitleScene>(), nullptr);
}

TEST_F(ResultCodeTest, DataTransferredShieldsTheSceneUntilTheTitle) {
    int clicks = 0;
    engine::ui::Button* below = engine::ui::Button::create();
    below->setScale9Enabled(true);
    // A button of 640 by 960 centred on (320, 480) covers x from 0 to 640 and y from 0 to 960, so
    // a tap at (50, 50) falls on it.
    below->setContentSize(engine::Size(640, 960));
    below->setPosition(engine::Vec2(320, 480));
    below->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    scene->addChild(below);
    tap(engine::Vec2(50, 50));
    // The button has to work before the alert. Otherwise an unchanged count later on would prove
    // nothing about the shield.
    ASSERT_EQ(clicks, 1);

    const float freeLevel = nextFreeLevel();
    sendWithIndicator("get_user_info");
    EXPECT_FALSE(scene->checkResultCode(84));
    runFrames(1);
    EXPECT_EQ(scene->getIndicatorCount(), 0);
    EXPECT_EQ(manager().getAPIName(), "");

    // The shield is a child of the engine scene, beside the scene base, and is found there by its
    // tag.
    engine::Node* shield = scene->getParent()->getChildByTag(12);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getLocalZOrder(), 7);
    WindowBase* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), scene->getParent());
    EXPECT_FALSE(window->getDisablerFlag());
    // Without a disabler the window is made at the free level itself and its frame draws 0.1 above
    // that. The alerts that have a disabler take one step more and end at 0.2.
    EXPECT_FLOAT_EQ(window->getGlobalZOrder(), freeLevel + 0.1f);
    EXPECT_EQ(shownWindowTexts(),
              (Names{"データ移行済み",
                     "この端末でデータの引き継ぎが\n実行済みとなっています。\nタイトルへ戻ります。",
                     "OK"}));

    runSeconds(0.2f);
    tap(engine::Vec2(50, 50));
    // The window's own disabler flag is off, so it is the shield that keeps this tap from the
    // button.
    EXPECT_EQ(clicks, 1);
    tapWindowButton(0);
    runFrames(1);
    EXPECT_NE(sceneBase<TitleScene>(), nullptr);
}

TEST_F(ResultCodeTest, TransferFailureIsSilentForKeepAlive) {
    manager().startKeepAlive(scene);
    scene->createAndAddIndicator();
    // The same code returns false for draw_gacha in the next test. With keep_alive at the front it
    // returns true, and neither window nor indicator changes.
    EXPECT_TRUE(scene->checkResultCode(10000));
    runFrames(1);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(scene->getIndicatorCount(), 1);
}

TEST_F(ResultCodeTest, TransferFailureOffersToRetryTheSameRequest) {
    sendWithIndicator("draw_gacha");
    EXPECT_FALSE(scene->checkResultCode(10000));
    runFrames(1);
    EXPECT_EQ(shownWindowTexts(), (Names{"通信エラーが発生しました", "電波の良い所でリトライして下さい", "OK"}));
    // Unlike the out-of-step alerts, this one leaves the indicator up and the banner alone.
    EXPECT_EQ(scene->getIndicatorCount(), 1);
    EXPECT_EQ(adHides(), 0);

    tapWindowButton(0);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(sentNames(), (Names{"draw_gacha", "draw_gacha"}));
    // The retry sends the request again under the indicator that was still there, so the count
    // stays at 1 and does not grow to 2.
    EXPECT_EQ(scene->getIndicatorCount(), 1);
}

}  // namespace
}  // namespace server_link_test
