#pragma once

#include "engine/Node.h"

namespace engine {

// A full-screen container node: its content size is the design size, its anchor (0, 0).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
