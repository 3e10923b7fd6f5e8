#pragma once

#include "menu/MenuStateBase.h"

// The sound options (MenuState 81): one switch for the background music and one for the sound
// effects, each keeping its state in the local settings.
class MenuState_Menu_Option : public MenuStateBase {
public:
    static MenuState_Menu_Option* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

private:
    MenuState_Menu_Option() = default;
};
