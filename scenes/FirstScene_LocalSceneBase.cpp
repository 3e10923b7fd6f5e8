/*
 * Narrows the sub-screens' scene to FirstScene, which their init() takes.
 */
#include "scenes/FirstScene_LocalSceneBase.h"

#include "scenes/FirstScene.h"

FirstScene* FirstScene_LocalSceneBase::getScene() const {
    return static_cast<FirstScene*>(LocalSceneBase::getScene());
}
