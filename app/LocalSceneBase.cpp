/*
 * Gives the sub-screen hooks their neutral defaults, so that a derived class overrides just the
 * ones it needs.
 */
#include "app/LocalSceneBase.h"

LocalSceneBase::~LocalSceneBase() = default;

bool LocalSceneBase::init(SceneBase* scene) {
    mScene = scene;
    mAnimated = true;
    return true;
}

void LocalSceneBase::beforeLoad(const std::function<void(bool goBack)>& continuation) {
    // false lets the change go on and show the sub-screen; without this call the change would wait
    // here with its curtain up.
    continuation(false);
}

void LocalSceneBase::initScene() {}

void LocalSceneBase::beforeFunc() {}

bool LocalSceneBase::onTouchBegan(engine::Touch*) {
    // A touch not claimed here brings no moved or ended calls.
    return false;
}

void LocalSceneBase::onTouchMoved(engine::Touch*) {}

void LocalSceneBase::onTouchEnded(engine::Touch*) {}

void LocalSceneBase::goBack() {}

void LocalSceneBase::afterFunc(QueueFlag) {}

void LocalSceneBase::afterLoad(QueueFlag, const std::function<void()>& continuation) {
    continuation();
}

void LocalSceneBase::destroy(QueueFlag) {}

SceneBase* LocalSceneBase::getScene() const {
    return mScene;
}

bool LocalSceneBase::getAnimated() const {
    return mAnimated;
}

void LocalSceneBase::setAnimated(bool animated) {
    mAnimated = animated;
}
