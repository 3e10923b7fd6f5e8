#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaDetails.h"

// The details page of a box character without the lock (MenuState 48), opened from the
// evolution screens; opening it clears the character's new mark.
class MenuState_Chara_Common_CharaDetails : public MenuStateTemplate_CharaDetails {
public:
    static MenuState_Chara_Common_CharaDetails* create(MenuScene* scene);

    using MenuStateTemplate_CharaDetails::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Chara_Common_CharaDetails() = default;
};
