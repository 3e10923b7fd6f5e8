#pragma once

#include "menu/MenuStateBase.h"

// The stamina refill for 100 gems (MenuState 57): a confirmation with the price and the stamina
// now; "yes" sends "recovery_stamina", "no" goes back. Full stamina is refused at once and again
// on "yes" (it may have filled meanwhile); a gem shortage offers the gem shop.
class MenuState_Shop_Stamina : public MenuStateBase {
public:
    static MenuState_Shop_Stamina* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Shop_Stamina() = default;

private:
    void requestRecoveryStamina();
};
