/*
 * Forwards node operations after a null check.
 */
#include "framework/SpriteUtils.h"

#include "engine/Node.h"

namespace vlt {

void SpriteUtils::removeFromParent(engine::Node* node) {
    if (node != nullptr)
        node->removeFromParent();
}

void SpriteUtils::removeAllChildren(engine::Node* node) {
    if (node != nullptr)
        node->removeAllChildren();
}

void SpriteUtils::changeAnchorPoint(engine::Node* node, const engine::Vec2& anchorPoint) {
    if (node == nullptr)
        return;
    // Has to be read before the anchor changes. An unscaled 100 by 40 node going from anchor (0,
    // 0) to (0.5, 0.5) is moved by (50, 20).
    const engine::Vec2 before = node->getAnchorPointInPoints();
    node->setAnchorPoint(anchorPoint);
    const engine::Vec2 after = node->getAnchorPointInPoints();
    node->setPosition(node->getPosition() + after - before);
}

}  // namespace vlt
