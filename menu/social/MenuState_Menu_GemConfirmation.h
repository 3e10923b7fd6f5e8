#pragma once

#include "menu/MenuStateBase.h"

// The gem breakdown (MenuState 79): paid, free and total gems, and the rule that free gems
// are spent first and purchase bonuses count as free.
class MenuState_Menu_GemConfirmation : public MenuStateBase {
public:
    static MenuState_Menu_GemConfirmation* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

private:
    MenuState_Menu_GemConfirmation() = default;
};
