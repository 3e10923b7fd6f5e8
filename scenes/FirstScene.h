#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The boot scene. FIXME: only its entry point for now: a scene holding an empty boot layer
// that remembers how it was asked to start; the boot sequence itself (notice or battle-resume
// offer, launch request, asset-pack download) comes with the start-up scenes.
class FirstScene : public engine::Layer {
public:
    // 0 the normal boot at launch; 1 straight to the asset-pack download.
    enum Flag { Normal = 0, Download = 1 };

    // A new engine scene whose child 1 is the boot scene.
    static engine::Scene* createScene(Flag flag);
    static FirstScene* create(Flag flag);

    Flag getFlag() const { return mFlag; }

protected:
    FirstScene() = default;
    bool init(Flag flag);

private:
    Flag mFlag = Normal;
};
