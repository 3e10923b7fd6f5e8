#pragma once

#include "menu/MenuStateBase.h"

// The character-box extension by 5 places for 100 gems (MenuState 58): a confirmation with the
// price and the box size before and after; "yes" sends "extension_character_box", "no" goes
// back. A box at its limit is refused when the screen is built; a gem shortage offers the gem
// shop.
class MenuState_Shop_Box : public MenuStateBase {
public:
    static MenuState_Shop_Box* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Shop_Box() = default;

private:
    void requestExtensionCharacterBox();
};
