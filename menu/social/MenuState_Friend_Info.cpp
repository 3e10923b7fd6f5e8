/*
 * Builds the screen of one friend entry with a favourite and a remove button, and sends the
 * request behind each. Both buttons read the record afresh through entry(), and its lock flag
 * decides which favourite value is sent and whether removal is offered. An answer can arrive after
 * the screen has gone, so the handlers work with the scene and the entry's unique ID. The
 * favourite handler alone also updates the screen, and does so only while the shared mAlive flag
 * is true. Touches are separate from this: a press held on the middle band pushes the details
 * screen.
 */
#include "menu/social/MenuState_Friend_Info.h"

#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "menu/social/MenuState_Friend.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardButton.h"

namespace {

constexpr const char* kPrefix = "menu/friend/friend_info/";
constexpr int kRemoveButton = 1;
// The character band of the screen, in view coordinates (y down) around the screen's middle.
constexpr float kBandAbove = 254;
// The band reaches from 254 above the middle to 381 - 254 = 127 below it. On a view 1280 high that
// is y 640 - 254 = 386 to 386 + 381 = 767.
constexpr float kBandHeight = 381;
constexpr float kBandWidth = 720;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(kPrefix + key);
}

json11::Json entryBody(int uniqueID) {
    return json11::Json::object{{"id", uniqueID}};
}

}  // namespace

MenuState_Friend_Info* MenuState_Friend_Info::create(MenuScene* scene) {
    auto* screen = new MenuState_Friend_Info();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Friend_Info::init(MenuScene* scene) {
    // The order of the labels has to match onFriendInfoButton(): index 0 is the favourite, index 1
    // is kRemoveButton.
    if (!initEntry(scene, {text("favorite"), text("remove")},
                   [this](int index) { onFriendInfoButton(index); }))
        return false;
    mLongPress.stop();
    FriendData* record = entry();
    // Removal starts disabled for a favourite and also when the entry is not found. After a
    // toggle, showMark() keeps the button in step with the flag.
    if (MenuStandardButton* remove = button(kRemoveButton))
        remove->setEnabled(record != nullptr && !record->getLockFlag());
    return true;
}

MenuState_Friend_Info::~MenuState_Friend_Info() {
    *mAlive = false;
}

// The flag falls here already, not just in the destructor, so an answer coming between destroy()
// and the deletion leaves the screen's nodes alone.
void MenuState_Friend_Info::destroy() {
    *mAlive = false;
    mLongPress.stop();
    FriendEntryScreen::destroy();
}

void MenuState_Friend_Info::onFriendInfoButton(int index) {
    FriendData* record = entry();
    if (record == nullptr)
        return;
    if (index == 0) {
        // The request carries the wanted state, the opposite of the present one: a friend with the
        // flag set sends favorite = false. The local record stays as it is until the answer
        // reports success.
        GameManager::getInstance().apiHelper(
            mMenuScene, "change_favorite_friend",
            json11::Json::object{{"favorite", !record->getLockFlag()},
                                 {"friend_info", entryBody(mFriendUniqueID)}},
            [scene = mMenuScene, uniqueID = mFriendUniqueID, screen = this,
             alive = mAlive](vlt::Task* task, const json11::Json& answer) {
                // The lambda owns a copy of the shared pointer, so the flag can be read even after
                // the screen is deleted. The raw screen pointer is passed on only while the flag
                // is true.
                onChangeFavoriteFriendResult(scene, task, answer, uniqueID,
                                             *alive ? screen : nullptr);
            });
    } else if (index == kRemoveButton) {
        MenuNotice::confirm(mMenuScene, std::string(kPrefix) + "remove_really",
                            [this](int pressed) { requestRemoveFriend(pressed); });
    }
}

void MenuState_Friend_Info::onChangeFavoriteFriendResult(MenuScene* scene, vlt::Task* task,
                                                         const json11::Json& answer,
                                                         int friendUniqueID,
                                                         MenuState_Friend_Info* screen) {
    const int code = answer["result_code"].int_value();
    if (code != 0) {
        // The error handler gets the scene and the task, and none of the closing steps below run
        // on this path.
        MenuState_Friend::error(code, scene, task, friendUniqueID);
        return;
    }
    // Looked up now and not when the request was sent, as the friend's place in the list may have
    // changed since. A negative position means it is no longer listed: nothing is marked or saved,
    // but the request is still closed.
    const int position = MenuState_Friend::friendPosition(friendUniqueID);
    if (position >= 0) {
        CharaData* record = UserData::getInstance().getChara(position, CharaOwnerType::Friend);
        // The new mark is the flip of the local flag, not a value from the answer, so this has to
        // run exactly once for each successful request.
        const bool marked = !record->getLockFlag();
        record->setLockFlag(marked);
        if (screen != nullptr)
            screen->showMark(marked);
        UserData::getInstance().saveFriendCharaList();
    }
    GameManager::getInstance().updateData(answer);
    scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    task->removeFromParent();
}

// The heart is searched by name inside the title bar, and either may be absent; the button is
// updated all the same. The pop grows the heart to 1.6 in 0.03 s and returns it to 1.0 in 0.05 s,
// so it ends at normal size for the next toggle.
void MenuState_Friend_Info::showMark(bool marked) {
    engine::Node* title = mMenuScene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    if (engine::Node* heart =
            title != nullptr ? title->getChildByName(SocialLayout::kHeartName) : nullptr) {
        heart->setVisible(marked);
        heart->runAction(engine::Sequence::create(
            engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(0.03f, 1.6f)),
            engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(0.05f, 1.0f)),
            nullptr));
    }
    if (MenuStandardButton* remove = button(kRemoveButton))
        remove->setEnabled(!marked);
}

void MenuState_Friend_Info::requestRemoveFriend(int pressed) {
    // A favourite is never removed, whatever reached this button.
    FriendData* record = entry();
    // Only pressed == 0 confirms. The entry is read again because the confirmation window was open
    // since the button was pressed.
    if (pressed != 0 || record == nullptr || record->getLockFlag())
        return;
    // Copied so that the answer's callback holds no pointer to this screen, which may be gone by
    // then.
    MenuScene* scene = mMenuScene;
    const int uniqueID = mFriendUniqueID;
    GameManager::getInstance().apiHelper(
        scene, "remove_friend", json11::Json::object{{"friend_info", entryBody(uniqueID)}},
        [scene, uniqueID](vlt::Task* task, const json11::Json& answer) {
            const int code = answer["result_code"].int_value();
            if (code != 0) {
                MenuState_Friend::error(code, scene, task, uniqueID);
                return;
            }
            // Going back is left to the notice's callback, while the friend is dropped and the
            // request closed at once, without waiting for it.
            MenuNotice::notice(scene, std::string(kPrefix) + "removed", [scene] {
                scene->changeState(MenuStateHistory::Back, MenuState::None);
            });
            MenuState_Friend::dropFriend(uniqueID);
            GameManager::getInstance().updateData(answer);
            scene->removeIndicator();
            GameManager::getInstance().nextRequest();
            task->removeFromParent();
        });
}

bool MenuState_Friend_Info::onTouchBegan(engine::Touch* touch) {
    // The touch is left unclaimed while the screen change is animated or a long press is being
    // watched, so a second finger cannot start the watch again.
    if (mMenuScene->IsPlayingStateChangeAnimation() || mLongPress.isLongPressing())
        return false;
    const float height = GameManager::getInstance().getSize().height;
    const engine::Rect band(0, height / 2 - kBandAbove, kBandWidth, kBandHeight);
    if (band.containsPoint(touch->getLocationInView())) {
        MenuScene* scene = mMenuScene;
        mLongPress.begin(scene, [scene] {
            // The blackboard still names this friend; no sound.
            scene->changeState(MenuStateHistory::Push, MenuState::Home_HelperDetails);
            return true;
        });
    }
    return true;
}

void MenuState_Friend_Info::onTouchEnded(engine::Touch*) {
    // A short tap has no action of its own on this screen; lifting the finger just ends the watch.
    mLongPress.release();
    mLongPress.stop();
}
