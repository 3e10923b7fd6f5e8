/*
 * Builds the offer list for the Rare category; filtering, layout and window building happen in
 * MenuState_Gacha_ScrollView.
 */
#include "menu/gacha_shop/MenuState_Gacha_Rare.h"

MenuState_Gacha_Rare* MenuState_Gacha_Rare::create(MenuScene* scene) {
    auto* screen = new MenuState_Gacha_Rare();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Gacha_Rare::init(MenuScene* scene) {
    return MenuState_Gacha_ScrollView::init(scene, GachaData::Category::Rare);
}
