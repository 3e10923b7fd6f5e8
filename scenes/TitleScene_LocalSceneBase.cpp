/*
 * Narrows the base's scene pointer to TitleScene, the type init() requires.
 */
#include "scenes/TitleScene_LocalSceneBase.h"

TitleScene* TitleScene_LocalSceneBase::getScene() const {
    return static_cast<TitleScene*>(LocalSceneBase::getScene());
}
