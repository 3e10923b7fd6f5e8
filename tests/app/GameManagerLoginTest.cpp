/*
 * Logs in against a test server and checks what follows from the answer: the request's contents,
 * the clearing of stored data, the next scene, the resend after a failure and the start of
 * billing. A test stores its values first, calls login(), plays the answer with answerPending()
 * and runs a frame before it looks up the new scene. The purchase tests use such a login as their
 * set-up, then call the purchase callback directly and watch the gem list and the menu.
 * GameManager, UserData, GemInfo and Purchase are singletons, so the tests set up or reset the
 * state they depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFlowTest.h"
#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/GemInfo.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/Purchase.h"
#include "scenes/TutorialScene.h"
#include "support/DrainUntil.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;

// Sent in the login answer and expected back from storage. It must not be 0, which is what the
// check reads when nothing was stored.
constexpr int kServerTime = 1480561300;

class GameManagerLoginTest : public GameFlowTest {
protected:
    // The id and the uuid differ, so the request test can see both parts and their order in the
    // joined identifier.
    void adjustSettings(host::HostSettings& hostSettings) override {
        hostSettings.device.id = "dev-1";
        hostSettings.device.uuid = "uuid-1";
        hostSettings.device.model = "Pixel";
        hostSettings.device.name = "phone";
    }

    // Copies `extra` first and then writes "info" and "user_info", so sections of those names in
    // `extra` are replaced. A tutorialStep of -1 takes an existing user to the menu, while 3 takes
    // them back into the tutorial.
    static Json loginAnswer(bool isNewUser, bool cacheClear, int tutorialStep,
                            Json::object extra = {}) {
        Json::object result = extra;
        result["info"] = Json::object{
            {"is_new_user", isNewUser}, {"cache_clear", cacheClear}, {"session_id", "session-9"}};
        result["user_info"] = Json::object{{"tutorial_step", tutorialStep}};
        return Json::object{{"result_code", 0}, {"server_time", kServerTime}, {"result", result}};
    }
    static Json::object newCharaBlock() {
        return {{"chara_info",
                 Json::object{{"data", Json::array{Json::object{{"id", 77}, {"chara_id", 31}}}}}}};
    }
    // Sends the login from a fresh plain scene and leaves it unanswered, so a test can inspect the
    // request before choosing the answer. The scene is kept so that a failed login can be shown to
    // stay on it.
    void login(bool repair, const std::function<void()>& continuation = nullptr) {
        scene = runSceneBase();
        GameManager::getInstance().sendLoginAPI(scene, repair, continuation);
        runFrames(1);
    }

    // Runs frames until the menu's textures are in and it has asked for its first screen.
    bool waitForMenuBuilt(MenuScene* menu) {
        return runUntil([menu] { return menu->getContentsSprite() != nullptr; },
                        "the menu's textures");
    }
    // Checks that the changing flag is false, or that the state is unchanged, mean something only
    // once the menu's own opening change is over.
    void finishChange(MenuScene* menu) {
        runUntil([menu] { return !menu->getChangingSceneFlag(); }, "the end of the change");
    }

    SceneBase* scene = nullptr;
    UserData& user = UserData::getInstance();
};

// Both codes must be in storage before login(), because the request is built from what is stored
// at that moment.
TEST_F(GameManagerLoginTest, RequestCarriesTheDeviceAndTheAccountCodes) {
    store("contact_code", "C-123");
    store("concealed_code", "secret");
    login(false);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "login");
    const Json data = server->pending().data();
    EXPECT_EQ(data["device_type"].int_value(), 2);
    EXPECT_EQ(data["contact_code"].string_value(), "C-123");
    EXPECT_EQ(data["concealed_code"].string_value(), "secret");
    const Json& system = data["system_info"];
    EXPECT_EQ(system["device_model"].string_value(), "Pixel");
    EXPECT_EQ(system["device_name"].string_value(), "phone");
    EXPECT_EQ(system["device_id"].string_value(), "dev-1");
    // The device id and the uuid are joined without a separator: "dev-1" + "uuid-1" gives
    // "dev-1uuid-1".
    EXPECT_EQ(system["device_unique_identifier"].string_value(), "dev-1uuid-1");
    EXPECT_FALSE(GameManager::getInstance().getIsRepair());
}

// The time is set to 1234 beforehand, so the 0 in the envelope shows that the repair login reset
// it and not that it had never been set.
TEST_F(GameManagerLoginTest, RepairLoginSendsServerTimeZero) {
    GameManager::getInstance().getAPIClient().SetServerTime(1234);
    login(true);
    EXPECT_EQ(server->pending().envelope["server_time"].int_value(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("server_time", -1), 0);
    EXPECT_TRUE(GameManager::getInstance().getIsRepair());
}

// One login answer, the way it was asked for, and the outcome. In the table a clear follows from
// cacheClear or repair, but not for a new user.
struct DestinationCase {
    const char* name;
    bool isNewUser;
    bool cacheClear;
    bool repair;
    // For a new user both 0 and -1 lead to tutorial mode 0; for an existing user -1 means the menu
    // and 3 means tutorial mode 1.
    int tutorialStep;
    bool expectMenu;
    int expectTutorialMode;  // when not the menu
    bool expectCleared;
};

class LoginDestinationTest : public GameManagerLoginTest,
                             public testing::WithParamInterface<DestinationCase> {};

TEST_P(LoginDestinationTest, ClearsWhenAskedAndOpensTheNextScene) {
    const DestinationCase& c = GetParam();
    // Planted before the login. The answer has no library_info section, so it cannot bring this
    // row back after a clear.
    store("library_info", R"([{"flag": 2, "id": 31}])");
    login(c.repair);
    answerPending(loginAnswer(c.isNewUser, c.cacheClear, c.tutorialStep, newCharaBlock()));
    runFrames(1);

    // A stored section the answer does not carry survives only when nothing was cleared.
    EXPECT_EQ(user.getPictureBookData().count(31) == 0, c.expectCleared);
    // The character comes from the answer and must be there in the clearing rows too; a clear that
    // ran after the answer was stored and dropped characters would leave 0. The assertion also
    // guards the access to index 0 below.
    ASSERT_EQ(user.getCharaCount(CharaOwnerType::Player), 1);
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Player)->getIsNew(), !c.expectCleared);
    if (c.expectMenu) {
        MenuScene* menu = sceneBase<MenuScene>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(waitForMenuBuilt(menu));
        // The login entry: no quest behind it, no battle below it.
        EXPECT_FALSE(menu->getFirstLoadFlag());
        EXPECT_FALSE(menu->getBattleShopFlag());
    } else {
        ASSERT_NE(sceneBase<TutorialScene>(), nullptr);
        EXPECT_EQ(sceneBase<TutorialScene>()->getMode(), c.expectTutorialMode);
    }
    // An empty name means that the login has left the queue, whichever scene was opened.
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("server_time", 0), kServerTime);
}

// The rows work in contrast: "NewUserNeverClears" sets cacheClear and still keeps the stored data,
// while "CacheClearToMenu" and "PlainLoginToMenu" differ in that one flag and in whether the data
// survives.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoginDestinationTest,
    testing::Values(
        DestinationCase{"NewUserNeverClears", true, true, false, 0, false, 0, false},
        DestinationCase{"NewUserRepairNeverClears", true, false, true, -1, false, 0, false},
        DestinationCase{"CacheClearToMenu", false, true, false, -1, true, 0, true},
        DestinationCase{"RepairToMenu", false, false, true, -1, true, 0, true},
        DestinationCase{"UnfinishedTutorialContinues", false, false, false, 3, false, 1, false},
        DestinationCase{"PlainLoginToMenu", false, false, false, -1, true, 0, false}),
    [](const testing::TestParamInfo<DestinationCase>& info) {
        // The row's name becomes part of the test name, so it has to be unique and made of
        // letters, digits or underscores, as gtest requires.
        return std::string(info.param.name);
    });

// Pins the order in which a good answer is handled: the login leaves the queue, the continuation
// runs, then the player data is reloaded. The marker is still 7 inside the continuation and 0
// afterwards.
TEST_F(GameManagerLoginTest, ContinuationRunsAfterTheQueueAdvancedAndBeforeTheReload) {
    // A local setting that was never saved: the reload of the player data drops it.
    user.setInt("unsaved_marker", 7);
    // A start value other than "" makes the test fail if the continuation never runs.
    std::string frontDuringContinuation = "not called";
    int markerDuringContinuation = 0;
    login(false, [&] {
        frontDuringContinuation = GameManager::getInstance().getAPIName();
        markerDuringContinuation = user.getInt("unsaved_marker", 0);
    });
    answerPending(loginAnswer(false, false, -1));
    EXPECT_EQ(frontDuringContinuation, "");
    EXPECT_EQ(markerDuringContinuation, 7);
    EXPECT_EQ(user.getInt("unsaved_marker", 0), 0);
}

// A failed login stays at the front of the queue although the server has nothing pending, and the
// scene does not change. The waiting login then accepts the second answer as if it were the first.
TEST_F(GameManagerLoginTest, FailedAnswerLeavesTheTaskForTheResend) {
    login(false);
    Json failed = Json::object{{"result_code", 16}};
    answerPending(failed);
    runFrames(1);
    EXPECT_EQ(sceneBase<SceneBase>(), scene);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "login");
    EXPECT_EQ(server->pendingCount(), 0u);
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 1);

    // Called directly here, without a tap on the window that the failure opened.
    GameManager::getInstance().retryRequest();
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "login");
    answerPending(loginAnswer(false, false, -1));
    runFrames(1);
    EXPECT_NE(sceneBase<MenuScene>(), nullptr);
}

TEST_F(GameManagerLoginTest, LoginStartsBillingWithThePurchaseHandler) {
    // The callback lives in a singleton, so it is emptied first; one found at the end was
    // registered by this login.
    Purchase::getInstance().setPurchaseProductCallback(nullptr);
    login(false);
    // Sending the request does not start billing; the successful answer does.
    EXPECT_FALSE(app->purchase().isStarted());
    answerPending(loginAnswer(false, false, -1));
    EXPECT_TRUE(app->purchase().isStarted());
    EXPECT_TRUE(static_cast<bool>(Purchase::getInstance().getPurchaseProductCallback()));
}

// After a login into the menu, with a gem product whose bonus is given once.
class PurchaseHandlerTest : public GameManagerLoginTest {
protected:
    // The base set-up has to run first, since the login needs its server. If an assertion fails in
    // here, gtest skips the test body, so the tests can use `menu` without checking it.
    void SetUp() override {
        GameManagerLoginTest::SetUp();
        const Json::object gemInfo{
            {"gem_info",
             Json::object{{"limit_money", -1},
                          {"data", Json::array{Json::object{
                                       {"id", 1},
                                       {"product_key", "gem_a"},
                                       {"payment_gem", 100},
                                       {"bonus_info", Json::object{{"once_flag", true}}}}}}}}};
        // The home screen, where the login lands, keeps the session alive.
        server->answerAlways("keep_alive", Json::object{{"result_code", 0}});
        login(false);
        answerPending(loginAnswer(false, false, -1, gemInfo));
        runFrames(1);
        menu = sceneBase<MenuScene>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(waitForMenuBuilt(menu));
        finishChange(menu);
    }
    // Counts the product requests before the change, so that the wait looks for the one this shop
    // makes.
    void showGemShop() {
        const size_t asked = app->purchase().productRequests().size();
        menu->changeState(MenuStateHistory::Replace, MenuState::Shop_Gem);
        finishShopChange(asked);
        ASSERT_NE(dynamic_cast<MenuState_Shop_Gem*>(menu->getMenuState().get()), nullptr);
    }
    // A gem shop shows once the store, on its own thread, has answered its product request
    // (the store had asked requests before).
    void finishShopChange(size_t asked) {
        // The new request must be seen first: allAnswered() can already be true for the earlier
        // requests, and the wait would then end too soon.
        ASSERT_TRUE(runUntil(
            [&] { return app->purchase().productRequests().size() > asked; }, "the product request"));
        ASSERT_TRUE(waitUntil([&] { return app->purchase().allAnswered(); }));
        finishChange(menu);
    }
    // Calls the handler that the login registered, so no store purchase is needed to test it.
    void purchaseFinished(Purchase::ResultCode code) {
        Purchase::getInstance().getPurchaseProductCallback()(code, "gem_a");
    }
    // Relies on "gem_a" being in the gem list, which the login answer or a later loadData()
    // provides.
    bool bonusReceived() const { return GemInfo::getInstance().getData("gem_a")->getReceived(); }

    MenuScene* menu = nullptr;
};

// The flag and the indicator put the menu in the state of waiting for a purchase. Success marks
// the bonus, ends the wait and replaces the shop state by a new one of the same type.
TEST_F(PurchaseHandlerTest, SuccessInTheGemShopMarksTheBonusAndRefreshesTheShop) {
    showGemShop();
    // Kept for comparison and not dereferenced, because the refresh replaces this state.
    MenuStateBase* before = menu->getMenuState().get();
    menu->setPurchasingFlag(true);
    menu->createAndAddIndicator();
    // Taken before the callback, since the refresh it sets off makes a product request of its own.
    const size_t asked = app->purchase().productRequests().size();
    purchaseFinished(Purchase::SUCCESS);
    EXPECT_TRUE(bonusReceived());
    EXPECT_FALSE(menu->getPurchasingFlag());
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    finishShopChange(asked);
    EXPECT_NE(menu->getMenuState().get(), before);
    EXPECT_NE(dynamic_cast<MenuState_Shop_Gem*>(menu->getMenuState().get()), nullptr);
    // The mark is stored.
    restart();
    // Reads the list again after the restart, so the mark has to come from storage.
    GemInfo::getInstance().loadData();
    EXPECT_TRUE(bonusReceived());
}

// A code that is not a success still clears the flag and the indicator, but it leaves the bonus
// unmarked and the shop state in place.
TEST_F(PurchaseHandlerTest, FailureOnlyEndsTheWait) {
    showGemShop();
    MenuStateBase* before = menu->getMenuState().get();
    menu->setPurchasingFlag(true);
    menu->createAndAddIndicator();
    purchaseFinished(static_cast<Purchase::ResultCode>(1));
    EXPECT_FALSE(bonusReceived());
    EXPECT_FALSE(menu->getPurchasingFlag());
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(menu->getMenuState().get(), before);
}

// The purchasing flag is not set here, so the indicator belongs to something else and must stay at
// 1. The bonus is marked all the same, since that does not depend on the menu.
TEST_F(PurchaseHandlerTest, MenuNotWaitingKeepsItsScreenAndIndicator) {
    showGemShop();
    MenuStateBase* before = menu->getMenuState().get();
    menu->createAndAddIndicator();
    purchaseFinished(Purchase::SUCCESS);
    EXPECT_TRUE(bonusReceived());
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(menu->getMenuState().get(), before);
}

// The menu is no longer the running scene, so the handler must not touch the indicator of the
// scene that replaced it.
TEST_F(PurchaseHandlerTest, OtherSceneOnlyChangesTheGemList) {
    SceneBase* other = runSceneBase();
    other->createAndAddIndicator();
    purchaseFinished(Purchase::SUCCESS);
    EXPECT_TRUE(bonusReceived());
    EXPECT_EQ(other->getIndicatorCount(), 1);
}

// A bare engine scene has no SceneBase for the handler to find; the bonus must be marked even so.
TEST_F(PurchaseHandlerTest, SceneWithoutAChildOneIsLeftAlone) {
    runScene(engine::Scene::create());
    purchaseFinished(Purchase::SUCCESS);
    EXPECT_TRUE(bonusReceived());
}

}  // namespace
