#pragma once

#include "menu/quest/MenuStateBase_ResultHelper.h"

// The follow-up page of a quest played with a friend: it only confirms, then leaves for home. A
// long press on the friend opens the helper details page of that friend.
class MenuState_Result_Friend : public MenuStateBase_ResultHelper {
public:
    static MenuState_Result_Friend* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Result_Friend() = default;

    engine::Node* createButtons() override;
    void openDetails() override;

private:
    // The helper's position in the friend list: the first friend of the same unique ID, 0 when
    // none has it.
    int mFriendIndex = 0;
};
