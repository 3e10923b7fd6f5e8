#include "scenes/TitleScene.h"

#include "app/LocalSceneBase.h"
#include "engine/Scene.h"

engine::Scene* TitleScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (TitleScene* layer = create())
        scene->addChild(layer);
    return scene;
}

TitleScene* TitleScene::create() {
    auto* scene = new TitleScene();
    return engine::finishCreate(scene, scene->init());
}
