#pragma once

#include "menu/quest/MenuStateBase_ResultHelper.h"

// The follow-up page of a quest played with a guest: it offers to send the guest's owner a
// friend request and reports the server's answer before it leaves for home. A long press on the
// guest opens its details by chara ID and level.
class MenuState_Result_Guest : public MenuStateBase_ResultHelper {
public:
    static MenuState_Result_Guest* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Result_Guest() = default;

    engine::Node* createButtons() override;
    void openDetails() override;

private:
    void sendFriendRequest();
};
