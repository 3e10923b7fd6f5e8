#pragma once

#include "menu/MenuStateBase.h"

// FIXME: stand-in for the gem-shop screen until the shop lands.
class MenuState_Shop_Gem : public MenuStateBase {
public:
    static MenuState_Shop_Gem* create() {
        auto* screen = new MenuState_Shop_Gem();
        screen->mState = MenuState::Shop_Gem;
        return engine::finishCreate(screen, screen->init());
    }

protected:
    MenuState_Shop_Gem() = default;
};
