#pragma once

#include "menu/chara_view/MenuStateTemplate_FriendCharaDetails.h"

// The details of the record the menu scene's selection names (a helper, a friend, a guest),
// without buttons, under a title bar with its number, name and rarity stars. Opening it drops
// every team's pending edits.
class MenuState_Home_HelperDetails : public MenuStateTemplate_FriendCharaDetails {
public:
    static MenuState_Home_HelperDetails* create(MenuScene* scene);

    using MenuStateTemplate_FriendCharaDetails::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Home_HelperDetails() = default;
};
