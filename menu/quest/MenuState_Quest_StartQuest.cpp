/*
 * Prepares a bare page with header and footer hidden, then chains the departure: beforeFunc
 * silences the music, plays the sound and opens the doors, and the quest start request waits in
 * the callback handed to the door animation.
 */
#include "menu/quest/MenuState_Quest_StartQuest.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/Node.h"
#include "menu/MenuScene.h"

MenuState_Quest_StartQuest* MenuState_Quest_StartQuest::create(MenuScene* scene) {
    auto* screen = new MenuState_Quest_StartQuest();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Quest_StartQuest::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
    scene->setFooterState(MenuScene::FooterState::Hidden, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    // The enter animation ends on the contents node's first child.
    contents->addChild(engine::Node::create());
    return true;
}

void MenuState_Quest_StartQuest::beforeFunc() {
    SoundManager& sound = SoundManager::getInstance();
    sound.stopBackGroundMusic();
    sound.playEffect("mn_s04");
    // The callback keeps a copy of the scene pointer instead of this, so it uses nothing of the
    // screen when it runs.
    MenuScene* scene = mMenuScene;
    scene->openDoorAnimation([scene] { GameManager::getInstance().startQuest(scene); });
}

void MenuState_Quest_StartQuest::goBack() {}
