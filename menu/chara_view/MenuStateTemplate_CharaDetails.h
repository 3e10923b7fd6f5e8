#pragma once

#include "menu/MenuStateBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The full-illustration page of one of the player's characters (the menu scene's selected
// index and owner type): header and footer hidden, the framed picture over the details window,
// and the comment window that a tap on the page swaps in for the details window and back. The
// concrete screen fills the title bar.
class MenuStateTemplate_CharaDetails : public MenuStateBase {
public:
    using MenuStateBase::init;
    // labels make the action-button row at the bottom of the page (one or two are laid out).
    virtual bool init(MenuScene* scene, const std::vector<std::string>& labels,
                      const std::function<void(int)>& onButton);

protected:
    MenuStateTemplate_CharaDetails() = default;

    engine::Node* mButtonsNode = nullptr;
};
