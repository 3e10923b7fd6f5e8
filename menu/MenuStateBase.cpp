/*
 * Gives the screen hooks neutral defaults, so that a screen overrides just what it needs. The load
 * hooks call their continuation at once with false, which lets the change carry on without
 * waiting.
 */
#include "menu/MenuStateBase.h"

#include "app/SoundManager.h"
#include "menu/MenuScene.h"

MenuStateBase::~MenuStateBase() = default;

bool MenuStateBase::init(MenuScene* scene) {
    // goBack uses this pointer unchecked, so init has to come first.
    mMenuScene = scene;
    return true;
}

void MenuStateBase::initScene() {}

void MenuStateBase::destroy() {}

bool MenuStateBase::onTouchBegan(engine::Touch*) {
    return false;
}

void MenuStateBase::onTouchMoved(engine::Touch*) {}

void MenuStateBase::onTouchEnded(engine::Touch*) {}

void MenuStateBase::goBack() {
    // Closing a window uses up the back press: no screen change and no sound follow.
    if (mMenuScene->closeSortWindow())
        return;
    // The sound plays also when the change is refused because another one runs.
    mMenuScene->changeState(MenuStateHistory::Back, MenuState::None);
    SoundManager::getInstance().playEffect("mn_m01");
}

bool MenuStateBase::isBeforeLoadRequired() {
    return true;
}

void MenuStateBase::beforeFunc() {}

void MenuStateBase::afterFunc() {}

void MenuStateBase::beforeLoad(const Continuation& continuation) {
    continuation(false);
}

bool MenuStateBase::isAfterLoadRequired() {
    return true;
}

void MenuStateBase::afterLoad(const Continuation& continuation) {
    continuation(false);
}
