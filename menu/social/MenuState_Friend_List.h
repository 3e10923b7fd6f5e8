#pragma once

#include "menu/LongPressWatcher.h"
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

// The accepted friends (MenuState 67), one per row with the sort button and the friend count.
// A tap opens the friend's info, a long press the leader character's details. Without a friend
// it shows a notice and goes back.
class MenuState_Friend_List : public MenuStateBase_CharaScrollView {
public:
    static MenuState_Friend_List* create(MenuScene* scene);

    using MenuStateBase_CharaScrollView::init;
    bool init(MenuScene* scene) override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Nothing while a window is queued.
    void goBack() override;

private:
    MenuState_Friend_List() = default;

    LongPressWatcher mLongPress;
};
