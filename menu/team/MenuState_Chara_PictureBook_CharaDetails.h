#pragma once

#include "menu/chara_view/MenuStateTemplate_PictureBookCharaDetails.h"

// One picture-book entry (MenuState 53; the selected chara index holds its chara ID): the
// template's page with the entry's number and name on the title bar, and its rarity stars once
// obtained. An entry only seen hides its name.
class MenuState_Chara_PictureBook_CharaDetails : public MenuStateTemplate_PictureBookCharaDetails {
public:
    // What a seen entry shows for its name.
    static constexpr const char* kHiddenName = "？？？？？？？？？？";

    static MenuState_Chara_PictureBook_CharaDetails* create(MenuScene* scene);

    using MenuStateTemplate_PictureBookCharaDetails::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Chara_PictureBook_CharaDetails() = default;
};
