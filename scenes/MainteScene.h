#pragma once

#include <cstdint>

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// The maintenance scene: mode 0 the maintenance notice, mode 1 the emergency maintenance.
// FIXME: stand-in until the start-up scenes are built; it only keeps its mode.
class MainteScene : public SceneBase {
public:
    // A new engine scene holding a maintenance scene.
    static engine::Scene* createScene(int32_t mode);
    static MainteScene* create(int32_t mode);

    int32_t getMode() const { return mMode; }

protected:
    MainteScene() = default;

private:
    int32_t mMode = 0;
};
