#include "scenes/FirstScene.h"

#include "app/LocalSceneBase.h"
#include "engine/Scene.h"

engine::Scene* FirstScene::createScene(Flag flag) {
    engine::Scene* scene = engine::Scene::create();
    if (FirstScene* layer = create(flag))
        scene->addChild(layer);
    return scene;
}

FirstScene* FirstScene::create(Flag flag) {
    auto* scene = new FirstScene();
    scene->mFlag = flag;
    return engine::finishCreate(scene, scene->init());
}
