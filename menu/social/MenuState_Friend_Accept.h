#pragma once

#include "json/Json.h"
#include "menu/social/FriendEntryScreen.h"

#include <string>

namespace vlt {
class Task;
}

// A received friend request (MenuState 72): the requesting player's leader character with
// accept ("accept_friend_request", refused on the device while the friend list is full) and
// reject ("reject_friend_request"), each after a confirmation. A success drops the request
// from the stored friend list, shows its notice and goes back.
class MenuState_Friend_Accept : public FriendEntryScreen {
public:
    static MenuState_Friend_Accept* create(MenuScene* scene);

    using FriendEntryScreen::init;
    bool init(MenuScene* scene) override;

private:
    MenuState_Friend_Accept() = default;

    void onFriendAcceptButton(int index);
    void requestAcceptFriend(int pressed);
    void requestRejectFriend(int pressed);
    // The answer of an accept or a reject of the entry friendUniqueID; doneKey is the notice.
    static void onAnswer(MenuScene* scene, vlt::Task* task, const json11::Json& answer,
                         int friendUniqueID, const std::string& doneKey);
};
