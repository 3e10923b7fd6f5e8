#pragma once

#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

#include <functional>
#include <string>

namespace engine {
class Ref;
}

// The power-up material selection: the list in mode 0x38 above a bottom panel (contents child
// tag 13) with a left and a right button ("leftButton", "rightButton").
class MenuStateTemplate_MultipleSelectCharaScrollView : public MenuStateBase_CharaScrollView {
public:
    // A panel button's tap, with the tapped button.
    using ButtonCallback = std::function<void(engine::Ref*)>;
    static constexpr int kPanelTag = 13;

    using MenuStateBase_CharaScrollView::init;
    // False when the base init fails.
    virtual bool init(MenuScene* scene, const std::string& title, const std::string& leftText,
                      const std::string& rightText, const ButtonCallback& onLeft,
                      const ButtonCallback& onRight);

    // The selection list of a screen whose title bar is in place: the grid in mode 0x38, then
    // the bottom panel over it.
    static void buildSelection(MenuStateBase_CharaScrollView& screen, MenuScene* scene,
                               const std::string& leftText, const std::string& rightText,
                               const ButtonCallback& onLeft, const ButtonCallback& onRight);

protected:
    MenuStateTemplate_MultipleSelectCharaScrollView() = default;
};
