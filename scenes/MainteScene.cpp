/*
 * Shows one of two maintenance notices according to a mode. init() stores the mode, makes the
 * content root and requests sub-screen 1 or 2; setLocalScene() then builds the notice for the
 * number it is given.
 */
#include "scenes/MainteScene.h"

#include "engine/Scene.h"
#include "scenes/MainteScene_Emergency.h"
#include "scenes/MainteScene_Top.h"

engine::Scene* MainteScene::createScene(int32_t mode) {
    engine::Scene* scene = engine::Scene::create();
    if (MainteScene* layer = create(mode))
        scene->addChild(layer);
    return scene;
}

MainteScene* MainteScene::create(int32_t mode) {
    auto* scene = new MainteScene();
    return engine::finishCreate(scene, scene->init(mode));
}

bool MainteScene::init(int32_t mode) {
    if (!SceneBase::init())
        return false;
    mMode = mode;
    createAndAddContentRoot();
    if (mode == 0) {
        changeLocalScene(QueueFlag::Reset, kMaintenanceScene);
    } else if (mode == 1) {
        changeLocalScene(QueueFlag::Reset, kEmergencyScene);
    }
    return true;
}

void MainteScene::setLocalScene(int32_t number) {
    SceneBase::setLocalScene(number);
    // The former sub-screen's nodes go before the new one is made, so two notices never share the
    // root.
    if (engine::Node* root = getContentRoot())
        root->removeAllChildren();
    LocalSceneBase* next = nullptr;
    if (number == kMaintenanceScene) {
        next = MainteScene_Top::create(this);
    } else if (number == kEmergencyScene) {
        next = MainteScene_Emergency::create(this);
    }
    // For an unknown number or a failed creation, mLocalScene stays as the base call left it.
    if (next != nullptr)
        mLocalScene = next;
}
