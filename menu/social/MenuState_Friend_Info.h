#pragma once

#include "json/Json.h"
#include "menu/LongPressWatcher.h"
#include "menu/social/FriendEntryScreen.h"

#include <memory>

namespace vlt {
class Task;
}

// An accepted friend (MenuState 68): the leader character with the favourite toggle
// ("change_favorite_friend") and the removal ("remove_friend", after a confirmation), which a
// favourite does not offer. A long press on the character band opens its details.
class MenuState_Friend_Info : public FriendEntryScreen {
public:
    static MenuState_Friend_Info* create(MenuScene* scene);
    ~MenuState_Friend_Info() override;

    using FriendEntryScreen::init;
    bool init(MenuScene* scene) override;
    void destroy() override;
    // Claims every touch; one in the character band starts the long-press watch.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    MenuState_Friend_Info() = default;

    void onFriendInfoButton(int index);
    void requestRemoveFriend(int pressed);
    // The favourite answer for the entry friendUniqueID; screen is null once it has been left.
    static void onChangeFavoriteFriendResult(MenuScene* scene, vlt::Task* task,
                                             const json11::Json& answer, int friendUniqueID,
                                             MenuState_Friend_Info* screen);
    // The heart and the remove button for the new mark.
    void showMark(bool marked);

    LongPressWatcher mLongPress;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
