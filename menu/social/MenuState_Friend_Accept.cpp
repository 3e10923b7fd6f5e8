/*
 * Lets the player accept or reject one received friend request. A button opens a confirmation,
 * whose answer leads to the matching request; both requests send the same body and end in the same
 * answer handler, differing in the API name and the notice. The unique ID is copied when the
 * request is sent and travels with it, so the handler needs neither this screen nor the current
 * selection. Failures are handed to MenuState_Friend::error, which then takes care of ending the
 * request.
 */
#include "menu/social/MenuState_Friend_Accept.h"

#include "app/GameManager.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "menu/social/MenuState_Friend.h"
#include "ui/WindowQueue.h"

namespace {

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

json11::Json entryBody(int uniqueID) {
    // For the ID 42 the body is {"friend_info": {"id": 42}}.
    return json11::Json::object{{"friend_info", json11::Json::object{{"id", uniqueID}}}};
}

void goBackAfter(MenuScene* scene, const std::string& key) {
    MenuNotice::notice(scene, key,
                       [scene] { scene->changeState(MenuStateHistory::Back, MenuState::None); });
}

}  // namespace

MenuState_Friend_Accept* MenuState_Friend_Accept::create(MenuScene* scene) {
    auto* screen = new MenuState_Friend_Accept();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Friend_Accept::init(MenuScene* scene) {
    return initEntry(scene,
                     {text("menu/friend/friend_accept/accept"),
                      text("menu/friend/friend_accept/denial")},
                     [this](int index) { onFriendAcceptButton(index); });
}

void MenuState_Friend_Accept::onFriendAcceptButton(int index) {
    if (index == 0) {
        MenuNotice::confirm(mMenuScene, "menu/friend/friend_accept/do_accept",
                            [this](int pressed) { requestAcceptFriend(pressed); });
    } else if (index == 1) {
        MenuNotice::confirm(mMenuScene, "menu/friend/friend_accept/do_denial",
                            [this](int pressed) { requestRejectFriend(pressed); });
    }
}

void MenuState_Friend_Accept::requestAcceptFriend(int pressed) {
    // Only the first button of the confirmation goes on. The entry is looked up again because it
    // may have left the list while the question was open.
    if (pressed != 0 || entry() == nullptr)
        return;
    MenuScene* scene = mMenuScene;
    UserData& user = UserData::getInstance();
    // At the limit itself there is no room for one more: 50 friends of 50 are refused.
    if (user.getFriendCount() >= user.getMaxFriend()) {
        // Refused on the device, once the confirmation has gone.
        vlt::Task* wait = vlt::Task::create([scene](vlt::Task* task, float) {
            // The task tries again on its next call while a window is queued; then it opens the
            // notice and removes itself, so the notice comes up once.
            if (WindowQueue::getInstance().getWindowCount() != 0)
                return;
            goBackAfter(scene, "menu/friend/friend_accept/count_limit");
            task->removeFromParent();
        });
        scene->addChild(wait);
        return;
    }
    // Copied so that the callback captures a number and not this screen.
    const int uniqueID = mFriendUniqueID;
    GameManager::getInstance().apiHelper(
        scene, "accept_friend_request", entryBody(uniqueID),
        [scene, uniqueID](vlt::Task* task, const json11::Json& answer) {
            onAnswer(scene, task, answer, uniqueID, "menu/friend/friend_accept/accepted");
        });
}

void MenuState_Friend_Accept::requestRejectFriend(int pressed) {
    if (pressed != 0 || entry() == nullptr)
        return;
    MenuScene* scene = mMenuScene;
    const int uniqueID = mFriendUniqueID;
    GameManager::getInstance().apiHelper(
        scene, "reject_friend_request", entryBody(uniqueID),
        [scene, uniqueID](vlt::Task* task, const json11::Json& answer) {
            onAnswer(scene, task, answer, uniqueID, "menu/friend/friend_accept/denied");
        });
}

void MenuState_Friend_Accept::onAnswer(MenuScene* scene, vlt::Task* task,
                                       const json11::Json& answer, int friendUniqueID,
                                       const std::string& doneKey) {
    const int code = answer["result_code"].int_value();
    if (code != 0) {
        MenuState_Friend::error(code, scene, task, friendUniqueID);
        // Nothing more to do here: error() ends the request itself, and running the steps below as
        // well would advance the queue twice.
        return;
    }
    goBackAfter(scene, doneKey);
    // Stored for the accept too, so that an answer without a friend block does not bring the
    // request back after a restart.
    MenuState_Friend::dropFriend(friendUniqueID);
    // Comes after the drop, so that if the answer carries the same entry as an accepted friend, it
    // is not removed again.
    GameManager::getInstance().updateData(answer);
    scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    task->removeFromParent();
}
