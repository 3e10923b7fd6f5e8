#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "engine/Scene.h"

engine::Scene* BattleScene::createScene(const json11::Json& quest, int32_t mode) {
    engine::Scene* scene = engine::Scene::create();
    if (BattleScene* battle = BattleScene::create(quest, mode))
        scene->addChild(battle);
    return scene;
}

BattleScene* BattleScene::create(const json11::Json& quest, int32_t mode) {
    auto* battle = new BattleScene();
    return engine::finishCreate(battle, battle->init(quest, mode));
}

bool BattleScene::init(const json11::Json& quest, int32_t mode) {
    if (!SceneBase::init() || !GameManager::getInstance().verifyDataSignature())
        return false;
    mQuest = quest;
    mMode = mode;
    setName("BattleScene");
    return true;
}

void BattleScene::reviveCursor(const std::function<void()>& callback, ReviceCursorType, bool) {
    if (callback)
        callback();
}

void BattleScene::removeCursor(bool) {}

void BattleScene::quickEnemyTurn(int32_t) {}
