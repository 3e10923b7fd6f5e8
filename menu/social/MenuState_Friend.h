#pragma once

#include "menu/MenuStateBase_TopMenu.h"

namespace vlt {
class Task;
}

// The Friend tab's top menu (MenuState 66): the friend list, the search by user ID and the
// received requests, the last with the count of requests not yet answered. It also answers the
// unsuccessful codes of every friend request.
class MenuState_Friend : public MenuStateBase_TopMenu {
public:
    // The entry that leads to the received requests, which carries the pending count.
    static constexpr int kRequestsEntry = 2;
    // What a request that named no friend entry hands to error().
    static constexpr int kNoEntry = -1;

    static MenuState_Friend* create(MenuScene* scene);

    using MenuStateBase_TopMenu::init;
    bool init(MenuScene* scene) override;
    // Home, with the history starting anew.
    void goBack() override;

    // The answer of a friend request whose code is not 0. A friend result code ends the request
    // (indicator, queue, task) at once and shows its notice, whose ok goes Back one screen; codes
    // 28 and 35 also drop the friend entry whose unique ID the request sent (kNoEntry: none).
    // Any other code asks whether to retry; "no" goes Back and ends the request.
    static void error(int code, MenuScene* scene, vlt::Task* task, int friendUniqueID);

    // The position in the friend list of the entry with uniqueID; -1 when it is gone.
    static int friendPosition(int uniqueID);
    // Removes the entry with uniqueID, when it is still there, and stores the friend list.
    static void dropFriend(int uniqueID);

protected:
    MenuState_Friend() = default;

private:
    void onFriendMenuButton(int entry);
};
