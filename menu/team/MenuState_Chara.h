#pragma once

#include "menu/MenuStateBase_TopMenu.h"

// The Chara tab's top menu (MenuState 25): seven large buttons leading to the team editor, the
// growth and trade screens, the character box and the picture book. The box button carries the
// number of new characters, read once when the menu is built. Every entry reloads the teams
// from their stored copy, so edits never sent are dropped.
class MenuState_Chara : public MenuStateBase_TopMenu {
public:
    // The button that leads to the character box, which carries the new-character badge.
    static constexpr int kBoxButton = 4;

    static MenuState_Chara* create(MenuScene* scene);

    using MenuStateBase_TopMenu::init;
    bool init(MenuScene* scene) override;
    // Back to home, the history starting anew, without a sound.
    void goBack() override;

protected:
    MenuState_Chara() = default;

private:
    void onSelect(int position);
};
