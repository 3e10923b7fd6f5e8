#pragma once

#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

// The character box (MenuState 45): every character of the player's box, none greyed, and the
// box-extension cell at the end. A tap on a character opens its details page with the protect
// lock (47); a tap on the extension cell opens the box-extension shop (58).
class MenuState_Chara_Box : public MenuStateBase_CharaScrollView {
public:
    static MenuState_Chara_Box* create(MenuScene* scene);

    using MenuStateBase_CharaScrollView::init;
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    MenuState_Chara_Box() = default;
};
