#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaScrollView.h"
#include "menu/growth/MenuLongPressCharaList.h"

// The power-up's base list: the player's own box, from which the character to power up is
// chosen. Every entry starts a new power-up (no base, no materials). A tap on a choosable
// character opens its base info; a greyed one (level and stock skill at their maximum) is
// refused; a long press opens the character's details.
class MenuState_Chara_PowerUp : public MenuLongPressCharaList<MenuStateTemplate_CharaScrollView> {
public:
    static MenuState_Chara_PowerUp* create(MenuScene* scene);

    using MenuStateTemplate_CharaScrollView::init;
    bool init(MenuScene* scene) override;

private:
    MenuState_Chara_PowerUp() = default;

    // The touched character's details.
    bool openDetails() override;
    void onCellTapped(engine::Node* cell) override;
};
