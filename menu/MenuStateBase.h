#pragma once

#include "engine/Node.h"
#include "menu/MenuState.h"

// FIXME: stand-in for the base of every menu screen until the menu framework lands: a node
// that knows its screen number.
class MenuStateBase : public engine::Node {
public:
    static MenuStateBase* create(MenuState state) {
        auto* screen = new MenuStateBase();
        screen->mState = state;
        return engine::finishCreate(screen, screen->init());
    }

    MenuState getState() const { return mState; }

protected:
    MenuStateBase() = default;
    MenuState mState = MenuState::None;
};
