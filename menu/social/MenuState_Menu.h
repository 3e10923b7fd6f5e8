#pragma once

#include "menu/social/SystemMenuList.h"

// The system menu (MenuState 78): help page, sound options, user info, other links, back to
// the title and the transfer-code issue. Back to the title leaves the menu scene: the screen
// asks for the Exit change and, once destroyed, replaces the scene with the title.
class MenuState_Menu : public SystemMenuList {
public:
    static constexpr const char* kHelpPath = "/help/howto.html";

    static MenuState_Menu* create(MenuScene* scene);

    using SystemMenuList::init;
    bool init(MenuScene* scene) override;
    void destroy() override;

private:
    MenuState_Menu() = default;

    void onEntry(int index) override;

    bool mLeaveToTitle = false;
};
