#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaDetails.h"

// The details page of a box character opened from the box, the growth lists and the gacha
// results (MenuState 47), with its protect lock. A toggle covers the screen until its answer
// (or its error window) is through; opening the page clears the character's new mark.
class MenuState_Chara_Box_CharaDetails : public MenuStateTemplate_CharaDetails {
public:
    static MenuState_Chara_Box_CharaDetails* create(MenuScene* scene);

    using MenuStateTemplate_CharaDetails::init;
    bool init(MenuScene* scene) override;
    bool isAfterLoadRequired() override;
    void afterLoad(const Continuation& continuation) override;

protected:
    MenuState_Chara_Box_CharaDetails() = default;
};
