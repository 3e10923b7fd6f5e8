#include "menu/MenuScene.h"

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "engine/Scene.h"
#include "menu/MenuStateBase.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"

engine::Scene* MenuScene::createScene(Flag flag) {
    engine::Scene* scene = engine::Scene::create();
    if (MenuScene* menu = MenuScene::create(flag))
        scene->addChild(menu);
    return scene;
}

MenuScene* MenuScene::create(Flag flag) {
    auto* menu = new MenuScene();
    return engine::finishCreate(menu, menu->init(flag));
}

bool MenuScene::init(Flag flag) {
    if (!SceneBase::init() || !GameManager::getInstance().verifyDataSignature())
        return false;
    // List screens remember their scroll positions only within one menu scene.
    GameManager::getInstance().clearScrollMaps();
    mFlag = flag;
    setName("MenuScene");
    return true;
}

void MenuScene::createAndAddRetryWindow() {
    SceneBase::createAndAddRetryWindow();
}

void MenuScene::changeState(MenuStateHistory, MenuState state) {
    MenuStateBase* screen =
        state == MenuState::Shop_Gem ? MenuState_Shop_Gem::create() : MenuStateBase::create(state);
    if (MenuStateBase* old = mMenuState.get())
        old->removeFromParent();
    mMenuState = screen;
    addChild(screen);
}
