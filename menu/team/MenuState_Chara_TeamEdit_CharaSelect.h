#pragma once

#include "menu/MenuState.h"
#include "menu/chara_view/MenuStateTemplate_CharaScrollView.h"
#include "menu/LongPressWatcher.h"

// The member picker of team editing (MenuState 27): the box characters for the chosen cell of
// the team in use, greying those that would raise the team over its cost, the one now in the
// cell and the rest of the team. A tap on any other character opens its info page (28), where
// the choice is confirmed; a long press on any character, grey or not, its details page (29).
class MenuState_Chara_TeamEdit_CharaSelect : public MenuStateTemplate_CharaScrollView {
public:
    static MenuState_Chara_TeamEdit_CharaSelect* create(MenuScene* scene);

    using MenuStateTemplate_CharaScrollView::init;
    bool init(MenuScene* scene) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    MenuState_Chara_TeamEdit_CharaSelect() = default;

private:
    // Selects the character of entry index and opens number.
    void open(int index, MenuState number);

    LongPressWatcher mLongPress;
};
