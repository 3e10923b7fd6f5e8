#pragma once

#include "menu/MenuStateBase.h"

// FIXME: stand-in for the gem shop until the shop lands: an empty screen whose back leaves the
// battle shop, as the shop's own back does.
class MenuState_Shop_Gem : public MenuStateBase {
public:
    static MenuState_Shop_Gem* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // In the battle shop: the battle's game-over flow goes on at step 2 and the scene is popped;
    // otherwise back as any screen.
    void goBack() override;

protected:
    MenuState_Shop_Gem() = default;
};
