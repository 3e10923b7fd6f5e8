#pragma once

#include "menu/social/SystemMenuList.h"

// The user info list (MenuState 83): the name change, the gem breakdown and the data repair,
// which logs in again with the repair flag once the player agrees.
class MenuState_UserInfo : public SystemMenuList {
public:
    static MenuState_UserInfo* create(MenuScene* scene);

    using SystemMenuList::init;
    bool init(MenuScene* scene) override;

private:
    MenuState_UserInfo() = default;

    void onEntry(int index) override;
    void showDataRepairQuestion();
};
