#pragma once

#include "menu/MenuStateBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The character details page of the menu scene's selected chara ID at the selected level, at
// least level 1.
class MenuStateTemplate_CharaDetailsByCharaIDWithLevel : public MenuStateBase {
public:
    using MenuStateBase::init;
    // labels make the action-button row at the bottom of the page (one or two are laid out).
    virtual bool init(MenuScene* scene, const std::vector<std::string>& labels,
                      const std::function<void(int)>& onButton);

protected:
    MenuStateTemplate_CharaDetailsByCharaIDWithLevel() = default;

    engine::Node* mButtonsNode = nullptr;
};
