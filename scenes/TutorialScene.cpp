#include "scenes/TutorialScene.h"

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "engine/Scene.h"

engine::Scene* TutorialScene::createScene(int32_t mode) {
    engine::Scene* scene = engine::Scene::create();
    if (TutorialScene* tutorial = TutorialScene::create(mode))
        scene->addChild(tutorial);
    return scene;
}

TutorialScene* TutorialScene::create(int32_t mode) {
    auto* tutorial = new TutorialScene();
    return engine::finishCreate(tutorial, tutorial->init(mode));
}

bool TutorialScene::init(int32_t mode) {
    if (!SceneBase::init() || !GameManager::getInstance().verifyDataSignature())
        return false;
    mMode = mode;
    setName("TutorialScene");
    return true;
}
