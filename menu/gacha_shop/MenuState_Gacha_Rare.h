#pragma once

#include "menu/gacha_shop/MenuState_Gacha_ScrollView.h"

// The list of the rare gacha offers (MenuState 62).
class MenuState_Gacha_Rare : public MenuState_Gacha_ScrollView {
public:
    static MenuState_Gacha_Rare* create(MenuScene* scene);

    using MenuState_Gacha_ScrollView::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Gacha_Rare() = default;
};
