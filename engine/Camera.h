#pragma once

#include "engine/Node.h"

namespace engine {

// The view a scene is seen through. The stand-in has one fixed default camera per scene; it
// draws nothing itself.
class Camera : public Node {
public:
    static Camera* create();

    void visit(std::vector<Node*>& drawList) override;

protected:
    Camera() = default;
};

}  // namespace engine
