#pragma once

#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

#include <string>

// The character list screens that build their grid with their own mode (the team-edit pick,
// the power-up base and the evolution lists): the full header and footer and the title bar.
class MenuStateTemplate_CharaScrollView : public MenuStateBase_CharaScrollView {
public:
    using MenuStateBase_CharaScrollView::init;
    // Clears the contents node and adds the title bar; false when the base init fails. The
    // screen then calls setCharaScrollView.
    virtual bool init(MenuScene* scene, const std::string& title);

protected:
    MenuStateTemplate_CharaScrollView() = default;
};
