/*
 * Binds the shared scrolling offer list to the event category; everything else comes from the base
 * class.
 */
#include "menu/gacha_shop/MenuState_Gacha_Event.h"

MenuState_Gacha_Event* MenuState_Gacha_Event::create(MenuScene* scene) {
    auto* screen = new MenuState_Gacha_Event();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Gacha_Event::init(MenuScene* scene) {
    return MenuState_Gacha_ScrollView::init(scene, GachaData::Category::Event);
}
