#pragma once

#include <cstdint>

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// FIXME: stand-in for the first-time tutorial until the start-up scenes land: its entry point.
class TutorialScene : public SceneBase {
public:
    // 0 a new player's tutorial from the name entry; 1 an unfinished tutorial continued.
    static engine::Scene* createScene(int32_t mode);
    static TutorialScene* create(int32_t mode);

    int32_t getMode() const { return mMode; }

protected:
    TutorialScene() = default;
    // Fails when the data file's signature does not hold.
    bool init(int32_t mode);

private:
    int32_t mMode = 0;
};
