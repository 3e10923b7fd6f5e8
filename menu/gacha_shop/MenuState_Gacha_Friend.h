#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

namespace engine {
class Node;
}

// The friend-point gacha page (MenuState 61): one panel of the first friend-point offer with the
// balance, its prices and its two draw buttons.
class MenuState_Gacha_Friend : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Gacha_Friend* create(MenuScene* scene);

    using MenuStateTemplate_ScrollView::init;
    bool init(MenuScene* scene) override;

protected:
    MenuState_Gacha_Friend() = default;

private:
    void makeGachaCell(engine::Node* container, int index, float topMargin);
};
