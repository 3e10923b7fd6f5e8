#pragma once

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// The title scene.
// FIXME: stand-in until the start-up scenes are built; it shows nothing.
class TitleScene : public SceneBase {
public:
    // A new engine scene holding a title scene.
    static engine::Scene* createScene();
    static TitleScene* create();

protected:
    TitleScene() = default;
};
