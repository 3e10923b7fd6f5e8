#pragma once

#include "menu/MenuStateBase_TopMenu.h"

// The Shop tab's top menu (MenuState 54): the gem shop, the stamina refill and the box
// extension.
class MenuState_Shop : public MenuStateBase_TopMenu {
public:
    static MenuState_Shop* create(MenuScene* scene);

    using MenuStateBase_TopMenu::init;
    bool init(MenuScene* scene) override;
    // Back to home, the history starting anew, without a sound.
    void goBack() override;

protected:
    MenuState_Shop() = default;

private:
    void onShopMenuButton(int index);
};
