#pragma once

#include <cstdint>

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// The boot scene.
// FIXME: stand-in until the start-up scenes are built; it only keeps its flag.
class FirstScene : public SceneBase {
public:
    enum class Flag : int32_t {
        // The boot at launch.
        Normal = 0,
        // The server reported changed asset packs: straight to their download.
        AssetsUpdated = 1,
    };

    // A new engine scene holding a boot scene.
    static engine::Scene* createScene(Flag flag);
    static FirstScene* create(Flag flag);

    Flag getFlag() const { return mFlag; }

protected:
    FirstScene() = default;

private:
    Flag mFlag = Flag::Normal;
};
