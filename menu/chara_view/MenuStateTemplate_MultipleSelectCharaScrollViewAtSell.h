#pragma once

#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollView.h"

#include <string>

// The sale selection: the material selection's layout with no character selected, so that no
// icon carries the selected character's marker.
class MenuStateTemplate_MultipleSelectCharaScrollViewAtSell : public MenuStateBase_CharaScrollView {
public:
    using ButtonCallback = MenuStateTemplate_MultipleSelectCharaScrollView::ButtonCallback;

    using MenuStateBase_CharaScrollView::init;
    // False when the base init fails.
    virtual bool init(MenuScene* scene, const std::string& title, const std::string& leftText,
                      const std::string& rightText, const ButtonCallback& onLeft,
                      const ButtonCallback& onRight);

protected:
    MenuStateTemplate_MultipleSelectCharaScrollViewAtSell() = default;
};
