#include "scenes/FirstScene.h"

#include "engine/Scene.h"

engine::Scene* FirstScene::createScene(Flag flag) {
    engine::Scene* scene = engine::Scene::create();
    FirstScene* layer = FirstScene::create(flag);
    if (scene == nullptr || layer == nullptr)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

FirstScene* FirstScene::create(Flag flag) {
    FirstScene* layer = new FirstScene();
    return engine::finishCreate(layer, layer->init(flag));
}

bool FirstScene::init(Flag flag) {
    if (!engine::Layer::init())
        return false;
    mFlag = flag;
    setName("FirstScene");
    return true;
}
