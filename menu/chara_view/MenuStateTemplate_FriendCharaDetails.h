#pragma once

#include "menu/MenuStateBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The full-illustration page of a friend's or guest's character (the menu scene's selected index
// and owner type), as the character details page but without a title bar.
class MenuStateTemplate_FriendCharaDetails : public MenuStateBase {
public:
    using MenuStateBase::init;
    // labels make the action-button row at the bottom of the page (one or two are laid out).
    virtual bool init(MenuScene* scene, const std::vector<std::string>& labels,
                      const std::function<void(int)>& onButton);

protected:
    MenuStateTemplate_FriendCharaDetails() = default;

    engine::Node* mButtonsNode = nullptr;
};
