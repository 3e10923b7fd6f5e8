// The result codes that mean the same thing on every screen, answered by every scene base.

#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/LocalizeString.h"
#include "platform/MyAdMob.h"
#include "scenes/FirstScene.h"
#include "scenes/MainteScene.h"
#include "scenes/TitleScene.h"
#include "ui/AlertWindow.h"
#include "ui/ColorButton.h"
#include "ui/DrawingLevel.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The market scheme addresses the store app itself, so this address is used only on Android, where
// openStorePage checks the platform first.
constexpr const char* kAndroidStorePage = "market://details?id=jp.co.velta.hollowick";
// The app's page in the store of other platforms; a setting of the build.
constexpr const char* kOtherStorePage = HOLLOWICK_OTHER_STORE_PAGE;

// A code that has its own case in checkResultCode must stay outside the ranges of isOutOfStepCode,
// because that check runs first and returns before the switch is reached.
constexpr int32_t kTransferFailedCode = 10000;
constexpr int32_t kAccountLockedCode = 10;
constexpr int32_t kMaintenanceCode = 11;
constexpr int32_t kUpdateRequiredCode = 31;
constexpr int32_t kAssetsUpdatedCode = 71;
constexpr int32_t kEmergencyMaintenanceCode = 73;
constexpr int32_t kDataTransferredCode = 84;

constexpr int kShieldLocalZOrder = 7;
constexpr int kShieldTag = 12;

// The codes by which the server says the client's state is out of step with its own.
bool isOutOfStepCode(int32_t code) {
    struct Range {
        int32_t first;
        int32_t last;
    };
    // Both ends are inclusive, so {59, 59} stands for the single code 59. The gaps matter: 10 and
    // 11 lie between {1, 9} and {12, 15}, and 71 and 73 lie on either side of {72, 72}, so these
    // codes pass on to their own alerts. A code such as 16, in no range and without a case, is
    // left to the caller.
    static const Range kRanges[] = {{1, 9},   {12, 15}, {17, 24}, {33, 34}, {43, 57},
                                    {59, 59}, {61, 61}, {64, 68}, {70, 70}, {72, 72},
                                    {74, 75}, {87, 89}};
    for (const Range& range : kRanges) {
        if (code >= range.first && code <= range.last)
            return true;
    }
    return false;
}

std::string text(const char* key) { return vlt::LocalizeString::getInstance()->get(key); }

void replaceRunningScene(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
}

void openStorePage() {
    engine::Application* application = engine::Application::getInstance();
    if (application->getTargetPlatform() == engine::Application::Platform::OS_ANDROID) {
        application->openURL(kAndroidStorePage);
    } else if (kOtherStorePage[0] != '\0') {
        // Reached only when the build setting is not empty; an empty one means that there is no
        // page to open and leaves just the log entry.
        application->openURL(kOtherStorePage);
    } else {
        engine::log("SceneBase: no store page is set for this platform");
    }
}

// How an alert of the table is laid on the screen.
enum class AlertForm {
    // At level L + 0.1 above a touch curtain at L.
    Curtained,
    // At level L itself, without a curtain.
    Bare,
};

// What a tapped button leads to, once its window has closed; index is the button.
using FollowUp = std::function<void(int index)>;

// How the window goes before the follow-up.
enum class Closing { Current, All };

// Takes a fresh Z level, builds the window on it and hands it to the WindowQueue, centred on the
// screen. The index passed to followUp counts the buttons in the order of labels, so reordering
// the labels changes what each button does.
void openAlert(engine::Node* parent, const std::string& title, const std::string& message,
               const std::vector<std::string>& labels, AlertForm form, Closing closing,
               const FollowUp& followUp) {
    const float level = GZOrderManager::getInstance().pushBack();
    const float windowLevel = form == AlertForm::Curtained ? levelAbove(level, 0.1) : level;
    // The button callback runs after this function has returned, so closing and followUp are
    // captured by value; a reference to the parameter would dangle by then.
    AlertWindow* window = AlertWindow::create(
        title, message, labels, windowLevel, [closing, followUp](WindowBase*, int index) {
            const auto next = [followUp, index] { followUp(index); };
            if (closing == Closing::All)
                WindowQueue::getInstance().closeAllWindows(next);
            else
                WindowQueue::getInstance().closeCurrentWindow(next);
        });
    if (window == nullptr) {
        engine::log("SceneBase: the alert \"%s\" could not be made", title.c_str());
        // Without a window nothing uses the level taken above, so it is given back to keep
        // pushBack and popBack in balance.
        GZOrderManager::getInstance().popBack();
        return;
    }
    if (form == AlertForm::Curtained) {
        // The curtain takes the plain level and the window sits just above it: with level 5 the
        // curtain is at 5 and the window at about 5.1, which keeps the window's own buttons
        // reachable.
        window->setDisablerFlag(true);
        window->setDisablerGlobalZOrder(level);
    }
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, parent, engine::Vec2(size.width / 2, size.height / 2));
}

// The engine scene that holds the scene base, or the scene base itself when it is held by none.
engine::Node* engineSceneOf(SceneBase* sceneBase) {
    return sceneBase->getParent() != nullptr ? sceneBase->getParent() : sceneBase;
}

}  // namespace

// Returns true when the code is left to the caller, and false when it has been answered here. On
// false the request queue has either been advanced already or is kept as it is until a button
// decides.
bool SceneBase::checkResultCode(int32_t code) {
    GameManager& manager = GameManager::getInstance();
    // Read before any nextRequest call, because the decisions below depend on the request that
    // received this code.
    const std::string front = manager.getAPIName();

    if (isOutOfStepCode(code)) {
        // A login made during a repair gets no retry offer and takes the synchronisation error
        // path below. Code 5 on an ordinary "login" therefore asks yes or no, while the same code
        // on a repair login shows the single ok button.
        const bool retryLogin = front == "login" && !manager.getIsRepair();
        if (retryLogin || front == "input_takeover") {
            MyAdMob::getInstance().hide();
            removeIndicator();
            openAlert(this, retryLogin ? "ログインに失敗しました" : "通信に失敗しました",
                      "リトライします", {text("yes"), text("no")}, AlertForm::Curtained,
                      Closing::Current, [this](int index) {
                          // Index 0 is "yes", the first label. The request was deliberately not
                          // advanced before the alert, so it can be sent again, and the indicator
                          // removed for the alert is put back first.
                          if (index == 0) {
                              createAndAddIndicator();
                              GameManager::getInstance().retryRequest();
                          } else {
                              replaceRunningScene(TitleScene::createScene());
                              // Giving up drops the request only now, since until this choice it
                              // might still have been retried.
                              GameManager::getInstance().nextRequest();
                          }
                      });
            return false;
        }
        MyAdMob::getInstance().hide();
        // This request will not be repeated, so the queue moves on at once; the follow-up then
        // starts a login of its own from this scene.
        manager.nextRequest();
        removeIndicator();
        openAlert(this, "同期エラー", "同期エラーが発生しました<br>ホーム画面に戻ります",
                  {text("ok")}, AlertForm::Curtained, Closing::All, [this](int) {
                      GameManager::getInstance().sendLoginAPI(this, true, nullptr);
                  });
        return false;
    }

    switch (code) {
    case kAccountLockedCode:
        manager.nextRequest();
        removeIndicator();
        openAlert(this, "アカウントロック中", "現在あなたのアカウントはロックされています",
                  {text("ok")}, AlertForm::Curtained, Closing::All,
                  [](int) { replaceRunningScene(TitleScene::createScene()); });
        return false;
    case kMaintenanceCode:
        manager.nextRequest();
        removeIndicator();
        openAlert(engineSceneOf(this), "運営より", "ただいまメンテナンス中です", {text("ok")},
                  AlertForm::Curtained, Closing::All,
                  [](int) { replaceRunningScene(MainteScene::createScene(0)); });
        return false;
    case kUpdateRequiredCode:
        manager.nextRequest();
        removeIndicator();
        openAlert(this, "運営より", "新しいバージョンがあります<br>アップデートをお願いします",
                  {text("ok")}, AlertForm::Curtained, Closing::All, [](int) {
                      // The title scene is set up right after the store page is requested, so a
                      // player who comes back does not return to the screen that was refused.
                      openStorePage();
                      replaceRunningScene(TitleScene::createScene());
                  });
        return false;
    case kAssetsUpdatedCode:
        manager.nextRequest();
        removeIndicator();
        openAlert(this, "", text("assets_updated"), {text("ok")}, AlertForm::Curtained,
                  Closing::All, [](int) {
                      replaceRunningScene(
                          FirstScene::createScene(FirstScene::Flag::AssetsUpdated));
                  });
        return false;
    // Follows the same path as kMaintenanceCode and differs in the message and in passing 1
    // instead of 0 to MainteScene.
    case kEmergencyMaintenanceCode:
        manager.nextRequest();
        removeIndicator();
        openAlert(engineSceneOf(this), "運営より", "ただいま緊急メンテナンス中です", {text("ok")},
                  AlertForm::Curtained, Closing::All,
                  [](int) { replaceRunningScene(MainteScene::createScene(1)); });
        return false;
    case kDataTransferredCode: {
        manager.nextRequest();
        removeIndicator();
        // An invisible shield over the whole scene swallows every touch below the windows
        // until the scene is replaced.
        engine::Node* engineScene = engineSceneOf(this);
        // The shield takes the place of the curtain, which is why the alert below uses
        // AlertForm::Bare. If it cannot be created, the alert still opens.
        if (vlt::ColorButton* shield =
                vlt::ColorButton::create(manager.getSize(), engine::Color3B::RED, 0)) {
            // With the anchor in its corner, the shield placed at the origin covers exactly the
            // screen size; a centred anchor would leave most of the screen uncovered.
            shield->setAnchorPoint(engine::Vec2(0, 0));
            shield->setPosition(engine::Vec2(0, 0));
            engineScene->addChild(shield, kShieldLocalZOrder, kShieldTag);
        }
        openAlert(engineScene, "データ移行済み",
                  "この端末でデータの引き継ぎが<br>実行済みとなっています。<br>タイトルへ戻ります。",
                  {"OK"}, AlertForm::Bare, Closing::Current,
                  [](int) { replaceRunningScene(TitleScene::createScene()); });
        return false;
    }
    // A failed "keep_alive" opens no alert and goes back to the caller; any other request is sent
    // again after the tap.
    case kTransferFailedCode:
        if (front == "keep_alive")
            return true;
        // The busy indicator stays and the request stays at the front for the retry.
        openAlert(this, "通信エラーが発生しました", "電波の良い所でリトライして下さい",
                  {text("ok")}, AlertForm::Curtained, Closing::Current,
                  [](int) { GameManager::getInstance().retryRequest(); });
        return false;
    default:
        return true;
    }
}
