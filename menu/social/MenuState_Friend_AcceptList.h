#pragma once

#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

// The received friend requests (MenuState 71), one per row, with the button refusing them all;
// a tap opens the request. Without a request it shows a notice and goes back.
class MenuState_Friend_AcceptList : public MenuStateBase_CharaScrollView {
public:
    static MenuState_Friend_AcceptList* create(MenuScene* scene);

    using MenuStateBase_CharaScrollView::init;
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Nothing while a window is queued.
    void goBack() override;

private:
    MenuState_Friend_AcceptList() = default;
};
