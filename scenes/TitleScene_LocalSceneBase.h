#pragma once

#include "app/LocalSceneBase.h"
#include "scenes/TitleScene.h"

// The base of the title scene's sub-screens: their scene as the title scene.
class TitleScene_LocalSceneBase : public LocalSceneBase {
public:
    TitleScene* getScene() const override;

protected:
    TitleScene_LocalSceneBase() = default;
};
