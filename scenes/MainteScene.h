#pragma once

#include <cstdint>

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// The maintenance scene, shown when the game server reports a maintenance: one notice window
// with a link to the maintenance page and a way back to the title scene. Mode 0 is the
// maintenance (sub-screen 1), mode 1 the emergency maintenance (sub-screen 2); any other mode
// shows nothing.
class MainteScene : public SceneBase {
public:
    static constexpr int32_t kMaintenanceScene = 1;
    static constexpr int32_t kEmergencyScene = 2;

    // A new engine scene holding the maintenance scene; without it when it cannot be made.
    static engine::Scene* createScene(int32_t mode);
    static MainteScene* create(int32_t mode);

    // 1 builds the maintenance notice, 2 the emergency one, any other number nothing.
    void setLocalScene(int32_t number) override;
    virtual bool init(int32_t mode);

    // The mode the scene was made with.
    int32_t getMode() const { return mMode; }

protected:
    MainteScene() = default;

private:
    using SceneBase::init;

    int32_t mMode = 0;
};
