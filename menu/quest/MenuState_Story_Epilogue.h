#pragma once

#include "menu/quest/MenuState_PlayStory.h"

// The epilogue after a quest result: the door cover fades out over it; once it has ended it
// counts as seen, the doors close and the result screens follow.
class MenuState_Story_Epilogue : public MenuState_PlayStory {
public:
    static MenuState_Story_Epilogue* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void playEndFunc() override;

protected:
    MenuState_Story_Epilogue() = default;
    using MenuState_PlayStory::init;
};
