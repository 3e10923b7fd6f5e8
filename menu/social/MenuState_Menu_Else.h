#pragma once

#include "menu/social/SystemMenuList.h"

#include <string>
#include <vector>

// The system menu's other links (MenuState 80), read from "menu_url.tsv"; a tap opens the
// row's page in the device browser, without a sound.
class MenuState_Menu_Else : public SystemMenuList {
public:
    static MenuState_Menu_Else* create(MenuScene* scene);

    using SystemMenuList::init;
    bool init(MenuScene* scene) override;
    // Reads the links into mTitleList and mUrlList; returns their count.
    int importURL();

private:
    MenuState_Menu_Else() = default;

    void onEntry(int index) override;

    std::vector<std::string> mUrlList;
    std::vector<std::string> mTitleList;
};
