/*
 * Builds a scene sized to the director's window, adding a camera as first child; if any init step
 * fails, create returns null.
 */
#include "engine/Scene.h"

#include "engine/Camera.h"
#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    return finishCreate(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    mDefaultCamera = Camera::create();
    if (mDefaultCamera == nullptr) return false;
    addChild(mDefaultCamera);
    return true;
}

}  // namespace engine
