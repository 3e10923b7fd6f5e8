#pragma once

#include "menu/quest/MenuState_PlayStory.h"

// An epilogue shown again from the team check; once it has ended the doors close and the team
// check comes back. The seen flag stays as it is.
class MenuState_Story_OnceAgain_Epilogue : public MenuState_PlayStory {
public:
    static MenuState_Story_OnceAgain_Epilogue* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void playEndFunc() override;

protected:
    MenuState_Story_OnceAgain_Epilogue() = default;
    using MenuState_PlayStory::init;
};
