#pragma once

#include "menu/MenuStateBase.h"

#include <string>

namespace vlt {
class GroupSprite;
}

// The transfer-code issue (MenuState 84): the notes on the code and, once the player agrees,
// the request "takeover". The server sends the code to the gift box; the screen never shows it
// and logs nothing of the request or its answer.
class MenuState_Menu_Transfer : public MenuStateBase {
public:
    static constexpr const char* kConsentName = "window";
    static constexpr const char* kIssuedName = "confirmWindow";

    static MenuState_Menu_Transfer* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

private:
    MenuState_Menu_Transfer() = default;

    void requestTakeover();
    void onCancelClicked();
    // The issued notice in place of the consent window.
    static void showIssued(MenuScene* scene);
    // Frames column, names the window and adds it to the contents node above the rest.
    static void addWindow(MenuScene* scene, vlt::GroupSprite* column, const std::string& name);
};
