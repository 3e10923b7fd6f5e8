#pragma once

#include "engine/Node.h"

namespace engine {

class Camera;

// The root of a scene graph that the director runs. Its content size is the design size and its
// child 0 is the default camera, so the first node the game adds is child 1.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    Camera* getDefaultCamera() const { return mDefaultCamera; }

protected:
    Scene() = default;

private:
    Camera* mDefaultCamera = nullptr;
};

}  // namespace engine
