#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaID.h"

// The details page of a master-data character at the selected chara ID and level (MenuState
// 51), named from that record, with the protect lock of the box character it stands for (the
// selected details index). A toggle covers the screen until its answer is through.
class MenuState_Chara_Common_CharaDetailsByCharaID_WithLock
    : public MenuStateTemplate_CharaDetailsByCharaID {
public:
    static MenuState_Chara_Common_CharaDetailsByCharaID_WithLock* create(MenuScene* scene);

    using MenuStateTemplate_CharaDetailsByCharaID::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Chara_Common_CharaDetailsByCharaID_WithLock() = default;
};
