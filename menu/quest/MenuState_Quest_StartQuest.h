#pragma once

#include "menu/MenuStateBase.h"

// The departure: hides header and footer, stops the music, plays the departure sound, opens the
// doors and then asks the game manager to start the quest, whose answer replaces the whole menu
// scene with the battle. The screen has no way back.
class MenuState_Quest_StartQuest : public MenuStateBase {
public:
    static MenuState_Quest_StartQuest* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // After the enter animation: the doors, then the quest start request, once.
    void beforeFunc() override;
    // Ignored: the quest start leaves this screen only for the battle.
    void goBack() override;

protected:
    MenuState_Quest_StartQuest() = default;
};
