/*
 * The three node helpers of vlt::SpriteUtils are run on small node trees: taking a node out of its
 * parent, emptying a parent, and changing an anchor without moving the picture. A null node has to
 * be accepted by each of them and must leave the running scene alone. The nodes come from create()
 * and are not deleted here.
 */
#include "framework/SpriteUtils.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::Node;
using engine::Size;
using engine::Vec2;
using vlt::SpriteUtils;

namespace {

class SpriteUtilsTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(SpriteUtilsTest, NullNodesAreIgnored) {
    // The nodes of the running scene stay where and as they were.
    engine::Scene* scene = engine::Scene::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setContentSize(Size(100, 50));
    child->setPosition(10, 20);
    parent->addChild(child);
    scene->addChild(parent);
    runScene(scene);
    // Counted after runScene() and compared later, so the test makes no assumption about how many
    // children a running scene has.
    const size_t sceneChildren = scene->getChildrenCount();

    SpriteUtils::removeFromParent(nullptr);
    SpriteUtils::removeAllChildren(nullptr);
    SpriteUtils::changeAnchorPoint(nullptr, Vec2::ANCHOR_MIDDLE);

    EXPECT_EQ(scene->getChildrenCount(), sceneChildren);
    EXPECT_EQ(parent->getParent(), scene);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(child->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(child->getPosition(), Vec2(10, 20));
}

TEST_F(SpriteUtilsTest, RemovalTakesTheNodesOut) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    parent->addChild(child);
    parent->addChild(other);
    SpriteUtils::removeFromParent(child);
    // The sibling must stay, so the count drops from 2 to 1 and not to 0.
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    SpriteUtils::removeAllChildren(parent);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Moving the anchor shifts the position by the anchor change times the size. From bottom left to
// middle that is 0.5 * 100 and 0.5 * 50, so (10, 20) becomes (60, 45); from top right to bottom
// left it is -100 and -50, giving (-90, -30).
TEST_F(SpriteUtilsTest, ChangingTheAnchorKeepsTheNodeInPlace) {
    const struct {
        Vec2 from;
        Vec2 to;
        Vec2 position;
    } cases[] = {{Vec2::ANCHOR_BOTTOM_LEFT, Vec2::ANCHOR_MIDDLE, Vec2(60, 45)},
                 {Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_TOP_RIGHT, Vec2(60, 45)},
                 {Vec2::ANCHOR_TOP_RIGHT, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(-90, -30)}};
    for (const auto& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.from);
        node->setPosition(10, 20);
        const engine::Rect before = node->getBoundingBox();
        SpriteUtils::changeAnchorPoint(node, c.to);
        EXPECT_EQ(node->getAnchorPoint(), c.to);
        EXPECT_EQ(node->getPosition(), c.position);
        // The bounding box is what shows on screen, so it must be equal before and after.
        EXPECT_EQ(node->getBoundingBox(), before);
    }
}
