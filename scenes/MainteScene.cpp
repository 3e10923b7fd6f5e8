#include "scenes/MainteScene.h"

#include "app/LocalSceneBase.h"
#include "engine/Scene.h"

engine::Scene* MainteScene::createScene(int32_t mode) {
    engine::Scene* scene = engine::Scene::create();
    if (MainteScene* layer = create(mode))
        scene->addChild(layer);
    return scene;
}

MainteScene* MainteScene::create(int32_t mode) {
    auto* scene = new MainteScene();
    scene->mMode = mode;
    return engine::finishCreate(scene, scene->init());
}
