#pragma once

#include "engine/Types.h"

namespace engine {
class Node;
}

namespace vlt {

// Node helpers that accept a null node.
class SpriteUtils {
public:
    static void removeFromParent(engine::Node* node);
    static void removeAllChildren(engine::Node* node);
    // Gives node the new anchor and moves it by the change of the anchor in points, so that it
    // stays where it was.
    static void changeAnchorPoint(engine::Node* node, const engine::Vec2& anchorPoint);
};

}  // namespace vlt
