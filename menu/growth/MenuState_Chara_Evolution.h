#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaScrollView.h"
#include "menu/growth/MenuLongPressCharaList.h"

// The evolution's base list: the own characters that have an evolution recipe. A tap opens the
// evolution confirmation of that character; a long press opens its details.
class MenuState_Chara_Evolution : public MenuLongPressCharaList<MenuStateTemplate_CharaScrollView> {
public:
    static MenuState_Chara_Evolution* create(MenuScene* scene);

    // Whether the own character at a box index has a recipe.
    static bool isEvolvable(int index);

    using MenuStateTemplate_CharaScrollView::init;
    bool init(MenuScene* scene) override;

private:
    MenuState_Chara_Evolution() = default;

    // The touched character's details.
    bool openDetails() override;
    void onCellTapped(engine::Node* cell) override;
};
