#pragma once

#include "menu/MenuStateBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The ready-made info screen of one character: a title bar with an empty title (tag 3) and a
// body node (tag 4) centred under it, which holds the action-button row and, 68 above its
// bottom, the selected character's details window named "charaWindow". A press of a button
// reports its position in the row; the concrete screen decides what it does, fills the title
// and adds its own touches. Header and footer stay as the previous screen left them.
class MenuStateTemplate_CharaInfo : public MenuStateBase {
public:
    static constexpr int kBodyTag = 4;
    static constexpr const char* kCharaWindowName = "charaWindow";

    using MenuStateBase::init;
    // Empties the contents node and builds the page for the menu scene's selected character
    // (index and owner type), one button per label (one or two are laid out).
    virtual bool init(MenuScene* scene, const std::vector<std::string>& labels,
                      const std::function<void(int)>& onButton);

protected:
    MenuStateTemplate_CharaInfo() = default;

    engine::Node* mButtonsNode = nullptr;
};
