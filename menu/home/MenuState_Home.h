#pragma once

#include "data/UserData.h"
#include "engine/Types.h"
#include "menu/MenuStateBase.h"
#include "menu/home/LastPlayStageFinder.h"

#include <cstdint>
#include <memory>

namespace engine {
class Node;
}
namespace vlt {
class TaskList;
}
class MyButton2;
class WindowBase;

// The home screen (the Home tab's top): the notices, gift-box, continue and missions buttons
// with their badges, the quest button, the guest helpers of the next quest, the keep-alive
// while it is current, and on every arrival the queue of popups (contact code, repair notice,
// login-bonus sheets, helper report, notices page, guides). The continue button opens the
// last-play window, whose gold button leads to the stage list of the area to play on.
class MenuState_Home : public MenuStateBase {
public:
    static MenuState_Home* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // The back key does nothing here.
    void goBack() override;
    // Only when the scene was entered from a battle.
    bool isBeforeLoadRequired() override;
    // Builds and runs the arrival queue.
    void beforeFunc() override;
    // Stops the keep-alive unless a "keep_alive" is in flight.
    void afterFunc() override;
    // Waits for the first "keep_alive" answer behind the busy indicator.
    void beforeLoad(const Continuation& continuation) override;
    // True while a "keep_alive" is in flight; otherwise stops the keep-alive, which afterFunc
    // left on for an answer that has come meanwhile.
    bool isAfterLoadRequired() override;
    // Waits behind the busy indicator for the "keep_alive" in flight, then stops the keep-alive.
    void afterLoad(const Continuation& continuation) override;

    // A tap on the grid button of row (0 top) and column (0 left).
    void onHomeMenuButton(int row, int column);
    void onQuestButton();

    // Arrival steps; each ends its step of list with endTask() once its window's button is done.
    void showContactCodeNotice(vlt::TaskList* list);
    void showSaveRepairNotice(vlt::TaskList* list);
    // Adds the login-bonus curtain and holder to the scene and queues one step per sheet that
    // has a greeting; the curtain and holder go after the last sheet, or at once when none.
    void createAndAddLoginBonusInfomation(vlt::TaskList* list);
    void showHelpedFriendMessage(vlt::TaskList* list);
    void showNotificationBrowser(vlt::TaskList* list);
    void showGuidePopup(vlt::TaskList* list, UserData::GuideCondition* guide);

    // The continue button's window.
    void openLastPlayWindow();
    // The last-play window's gold button.
    void startLastPlayStage();

    // The URL of the notices page.
    static std::string notificationUrl();

    // Names of the login-bonus nodes on the menu scene and in the holder.
    static constexpr const char* kLoginBonusDisablerName = "loginBonusDisabler";
    static constexpr const char* kLoginBonusNodeName = "loginBonusNode";
    static constexpr const char* kTouchScreenName = "touchScreenSprite";
    static constexpr const char* kStampWindowName = "stampWindow";

    // Names of the buttons.
    static constexpr const char* kNoticesButtonName = "home/notices";
    static constexpr const char* kGiftBoxButtonName = "home/gift_box";
    static constexpr const char* kContinueButtonName = "home/continue";
    static constexpr const char* kMissionsButtonName = "home/missions";
    static constexpr const char* kQuestButtonName = "home/quest";
    static constexpr const char* kBadgeName = "home/badge";
    static constexpr const char* kLabelName = "home/label";
    static constexpr const char* kClearedMarkName = "home/cleared_mark";

protected:
    MenuState_Home() = default;

private:
    // One queued login-bonus sheet: its background, prompt and scales.
    struct LoginBonusSheet;
    void showLoginBonusSheet(const std::shared_ptr<LoginBonusSheet>& sheet);
    void onLoginBonusSheetTouched(const std::shared_ptr<LoginBonusSheet>& sheet);
    void closeLoginBonusSheet(const std::shared_ptr<LoginBonusSheet>& sheet);

    MyButton2* createButton(engine::Node* container, const std::string& frame,
                            const engine::Size& size, const engine::Vec2& anchor,
                            const engine::Vec2& position, const std::string& labelFrame);
    void addArrows(MyButton2* questButton);
    void addKeepAliveStep(vlt::TaskList* list);
    // Gives the window its dimming curtain at z and queues it on the scene at position (the
    // centre of the screen by default). False, with the level z given back, for a window that
    // could not be made.
    bool queueWindow(WindowBase* window, float z);
    bool queueWindow(WindowBase* window, float z, const engine::Vec2& position);

    // Where the shown login-bonus sheet is in its tap sequence, and whether it is closing.
    int32_t mLoginBonusStep = 0;
    bool mIsLoginBonusClosing = false;
    // The stages the open last-play window names.
    LastPlayStageFinder::Stages mLastPlayStages;
    // Up while the open last-play window holds its gold button's drawing level.
    std::shared_ptr<bool> mLastPlayButtonLevel;
};
