#pragma once

#include "menu/gacha_shop/MenuState_Gacha_ScrollView.h"

// The list of the event gacha offers (MenuState 63).
class MenuState_Gacha_Event : public MenuState_Gacha_ScrollView {
public:
    static MenuState_Gacha_Event* create(MenuScene* scene);

    using MenuState_Gacha_ScrollView::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Gacha_Event() = default;
};
