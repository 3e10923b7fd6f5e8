/*
 * Stops the menu music, plays the epilogue once the door cover has faded, and saves the seen flag
 * before the closing doors lead to the screen that MenuScene picks.
 */
#include "menu/quest/MenuState_Story_Epilogue.h"

#include "app/SoundManager.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"

MenuState_Story_Epilogue* MenuState_Story_Epilogue::create(MenuScene* scene) {
    auto* screen = new MenuState_Story_Epilogue();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Story_Epilogue::init(MenuScene* scene) {
    if (!MenuState_PlayStory::init(scene, StoryData::kEpilogue))
        return false;
    SoundManager::getInstance().stopBackGroundMusic();
    scene->fadeOutDoorAnimation([this] { play(); });
    return true;
}

void MenuState_Story_Epilogue::playEndFunc() {
    getStoryData()->setSeen();
    UserData::getInstance().saveLocalData();
    // The lambda holds the scene pointer itself, so it does not go through this screen when the
    // doors have closed.
    MenuScene* scene = mMenuScene;
    closeDoors([scene] {
        scene->changeState(MenuStateHistory::Reset, MenuScene::resultScreenAfterQuest());
    });
}
