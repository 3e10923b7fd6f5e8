#pragma once

#include "app/LocalSceneBase.h"
#include "scenes/FirstScene.h"

// The base of the boot scene's sub-screens: their scene as the boot scene.
class FirstScene_LocalSceneBase : public LocalSceneBase {
public:
    FirstScene* getScene() const override;

protected:
    FirstScene_LocalSceneBase() = default;
};
