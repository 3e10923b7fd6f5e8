#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaID.h"

// The details page of any master-data character by the selected chara ID (MenuState 49),
// named from a record at exp 0; the template's details follow the selected level as it stands.
class MenuState_Chara_Common_CharaDetailsByCharaID
    : public MenuStateTemplate_CharaDetailsByCharaID {
public:
    static MenuState_Chara_Common_CharaDetailsByCharaID* create(MenuScene* scene);

    using MenuStateTemplate_CharaDetailsByCharaID::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Chara_Common_CharaDetailsByCharaID() = default;
};
