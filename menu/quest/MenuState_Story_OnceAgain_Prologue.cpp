/*
 * Replays the prologue as soon as the door cover has faded, then goes back in the menu history
 * without writing any player data.
 */
#include "menu/quest/MenuState_Story_OnceAgain_Prologue.h"

#include "menu/MenuScene.h"

MenuState_Story_OnceAgain_Prologue* MenuState_Story_OnceAgain_Prologue::create(MenuScene* scene) {
    auto* screen = new MenuState_Story_OnceAgain_Prologue();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Story_OnceAgain_Prologue::init(MenuScene* scene) {
    if (!MenuState_PlayStory::init(scene, StoryData::kPrologue))
        return false;
    scene->fadeOutDoorAnimation([this] { play(); });
    return true;
}

void MenuState_Story_OnceAgain_Prologue::playEndFunc() {
    MenuScene* scene = mMenuScene;
    // Back goes with MenuState::None, so no target screen is named here.
    closeDoors([scene] { scene->changeState(MenuStateHistory::Back, MenuState::None); });
}
