/*
 * Answers questions about single engine nodes by reading the live scene tree: what to call a node,
 * where it lies, whether it shows. Nothing is cached, so each call reflects the tree at that
 * moment. Boxes come out in world space, and the ancestry and visibility checks climb parent links
 * until they run out.
 */
#include "tools/scenario-player/ProbeNodes.h"

#include <algorithm>
#include <vector>

#include "app/SceneBase.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace screen_probe {

std::string nameOf(const engine::Node* node) {
    // Node must not be null here, although classNameOf accepts null.
    return node->getName().empty() ? classNameOf(node) : node->getName();
}

SceneBase* runningSceneBase() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return nullptr;
    // Only direct children are looked at, and the first match wins.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* base = dynamic_cast<SceneBase*>(child))
            return base;
    }
    return nullptr;
}

engine::Rect worldBoxOf(const engine::Node* node) {
    // The smallest box around the given rectangles' corners, each taken to world space.
    std::vector<engine::Rect> boxes;
    const engine::Size& size = node->getContentSize();
    // One non-zero side is enough to use the content box: 0 by 10 ignores the children. A
    // childless empty node gives a zero-sized box at its own place.
    if ((size.width != 0 || size.height != 0) || node->getChildren().empty()) {
        boxes.emplace_back(0, 0, size.width, size.height);
    } else {
        for (const engine::Node* child : node->getChildren())
            boxes.push_back(child->getBoundingBox());
    }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const engine::Rect& box : boxes) {
        // All four corners count because a rotated node can have its extremes at any of them: 100
        // by 50 turned a quarter becomes 50 by 100.
        for (const engine::Vec2& corner : {box.origin, engine::Vec2(box.getMaxX(), box.getMinY()),
                                           engine::Vec2(box.getMinX(), box.getMaxY()),
                                           engine::Vec2(box.getMaxX(), box.getMaxY())}) {
            const engine::Vec2 world = node->convertToWorldSpace(corner);
            // The first corner seeds the bounds; starting from the zeros would stretch the box to
            // the world origin.
            minX = first ? world.x : std::min(minX, world.x);
            minY = first ? world.y : std::min(minY, world.y);
            maxX = first ? world.x : std::max(maxX, world.x);
            maxY = first ? world.y : std::max(maxY, world.y);
            first = false;
        }
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

engine::Rect screenRect() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return engine::Rect(origin.x, origin.y, size.width, size.height);
}

bool isAncestorOf(const engine::Node* ancestor, const engine::Node* node) {
    // The climb starts at node itself; a null node gives false.
    for (const engine::Node* up = node; up != nullptr; up = up->getParent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

bool isShown(const engine::Node* node) {
    if (!node->isRunning())
        return false;
    for (const engine::Node* up = node; up != nullptr; up = up->getParent()) {
        if (!up->isVisible())
            return false;
    }
    return true;
}

}  // namespace screen_probe
