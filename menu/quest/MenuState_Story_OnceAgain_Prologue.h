#pragma once

#include "menu/quest/MenuState_PlayStory.h"

// A prologue shown again from the team check; once it has ended the doors close and the team
// check comes back. The seen flag stays as it is.
class MenuState_Story_OnceAgain_Prologue : public MenuState_PlayStory {
public:
    static MenuState_Story_OnceAgain_Prologue* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void playEndFunc() override;

protected:
    MenuState_Story_OnceAgain_Prologue() = default;
    using MenuState_PlayStory::init;
};
