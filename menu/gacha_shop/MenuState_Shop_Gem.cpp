#include "menu/gacha_shop/MenuState_Shop_Gem.h"

#include "app/GameManager.h"
#include "engine/Node.h"
#include "menu/MenuScene.h"

namespace {

constexpr int32_t kGameOverStepAfterShop = 2;

}  // namespace

MenuState_Shop_Gem* MenuState_Shop_Gem::create(MenuScene* scene) {
    auto* screen = new MenuState_Shop_Gem();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Shop_Gem::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    contents->addChild(engine::Node::create());
    return true;
}

void MenuState_Shop_Gem::goBack() {
    if (!mMenuScene->getBattleShopFlag()) {
        MenuStateBase::goBack();
        return;
    }
    GameManager::getInstance().setGameOverStep(kGameOverStepAfterShop);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::PopScene);
}
