#pragma once

#include "menu/LongPressWatcher.h"
#include "menu/chara_view/MenuStateTemplate_CharaScrollView.h"

// The evolution's base list: the own characters that have an evolution recipe. A tap opens the
// evolution confirmation of that character; a long press opens its details.
class MenuState_Chara_Evolution : public MenuStateTemplate_CharaScrollView {
public:
    static MenuState_Chara_Evolution* create(MenuScene* scene);

    // Whether the own character at a box index has a recipe.
    static bool isEvolvable(int index);

    bool init(MenuScene* scene) override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    MenuState_Chara_Evolution() = default;

    // The watcher's action: the touched character's details.
    bool openDetails();

    LongPressWatcher mLongPress;
};
