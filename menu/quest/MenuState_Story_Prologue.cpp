/*
 * Holds the prologue back until the doors have opened, then marks it as seen, saves and starts the
 * quest directly, with no menu state change of its own.
 */
#include "menu/quest/MenuState_Story_Prologue.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"

MenuState_Story_Prologue* MenuState_Story_Prologue::create(MenuScene* scene) {
    auto* screen = new MenuState_Story_Prologue();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Story_Prologue::init(MenuScene* scene) {
    return MenuState_PlayStory::init(scene, StoryData::kPrologue);
}

void MenuState_Story_Prologue::beforeFunc() {
    SoundManager& sound = SoundManager::getInstance();
    sound.stopBackGroundMusic();
    sound.playEffect("mn_s04");
    mMenuScene->openDoorAnimation([this] { play(); });
}

void MenuState_Story_Prologue::playEndFunc() {
    // The flag is set before the save, and the save comes before the quest takes over.
    getStoryData()->setSeen();
    UserData::getInstance().saveLocalData();
    GameManager::getInstance().startQuest(mMenuScene);
}
