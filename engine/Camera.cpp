/*
 * Creates cameras whose empty visit() adds neither them nor their children to draw lists.
 */
#include "engine/Camera.h"

namespace engine {

Camera* Camera::create() {
    Camera* camera = new Camera();
    return finishCreate(camera, camera->init());
}

void Camera::visit(std::vector<Node*>&) {}

}  // namespace engine
