#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaIDWithLevel.h"

// The details page of a master-data character at the selected chara ID and level, at least
// level 1 (MenuState 50).
class MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel
    : public MenuStateTemplate_CharaDetailsByCharaIDWithLevel {
public:
    static MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel* create(MenuScene* scene);

    using MenuStateTemplate_CharaDetailsByCharaIDWithLevel::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel() = default;
};
