#pragma once

#include <cstdint>

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// The title scene, between the boot and the game proper. Starting it checks the signed data
// file, loads the master lists, loads the title pictures, stops the music and shows the ad
// banner; its one sub-screen is the title screen (login by tap, data repair, data transfer,
// quit).
class TitleScene : public SceneBase {
public:
    // The title screen's sub-screen number, the only one.
    static constexpr int32_t kTitleScene = 1;
    // The texture group of the title's pictures.
    static constexpr int32_t kTextureGroup = 0;

    // A new engine scene holding the title scene; empty when the title scene cannot be made.
    static engine::Scene* createScene();
    static TitleScene* create();

    // False when the scene base cannot be made or the data file's signature does not hold; no
    // master list is loaded then.
    bool init() override;
    // 1 builds the title screen; any other number nothing.
    void setLocalScene(int32_t number) override;

protected:
    TitleScene() = default;
};
