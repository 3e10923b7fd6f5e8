#pragma once

#include "menu/quest/MenuState_PlayStory.h"

// The prologue before a quest: the doors open over it, and once it has ended it counts as seen
// and the quest starts.
class MenuState_Story_Prologue : public MenuState_PlayStory {
public:
    static MenuState_Story_Prologue* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // After the enter animation: the music stops, the departure sound plays, the doors open and
    // the story starts.
    void beforeFunc() override;
    void playEndFunc() override;

protected:
    MenuState_Story_Prologue() = default;
    using MenuState_PlayStory::init;
};
