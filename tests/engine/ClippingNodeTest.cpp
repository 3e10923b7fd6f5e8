/*
 * Checks how a clipping node treats its stencil. The stencil shares the node's running state,
 * entering and leaving with it, yet doesn't show up in the draw order as a child would. Replacing
 * it hands that state and the node's reference over to the new one. The last test covers the
 * defaults and the settings.
 */
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::ClippingNode;
using engine::Sprite;

namespace {

class ClippingNodeTest : public testing_support::DrawingTest {};

bool isDrawn(const engine::Node* node) {
    // Held in a local so that begin and end come from the same container.
    const auto order = engine::Director::getInstance()->getDrawOrder();
    return std::find(order.begin(), order.end(), node) != order.end();
}

}  // namespace

TEST_F(ClippingNodeTest, StencilRunsWithTheNodeButIsNotDrawnAsAChild) {
    engine::Scene* scene = engine::Scene::create();
    Sprite* stencil = Sprite::create("picture.png");
    ClippingNode* clipping = ClippingNode::create(stencil);
    ASSERT_NE(clipping, nullptr);
    Sprite* content = Sprite::create("picture.png");
    clipping->addChild(content);
    scene->addChild(clipping);
    runScene(scene);

    EXPECT_EQ(clipping->getStencil(), stencil);
    EXPECT_TRUE(stencil->isRunning());
    EXPECT_TRUE(isDrawn(content));
    EXPECT_FALSE(isDrawn(stencil));

    // A stencil replaced while running enters at once; the old one leaves (and is let go).
    stencil->retain();
    Sprite* other = Sprite::create();
    clipping->setStencil(other);
    EXPECT_TRUE(other->isRunning());
    EXPECT_FALSE(stencil->isRunning());
    // The one reference left is the test's own retain, so the node has dropped its hold. Without
    // that retain, the checks on the old stencil could touch a freed object.
    EXPECT_EQ(stencil->getReferenceCount(), 1u);
    stencil->release();

    clipping->removeFromParent();
    EXPECT_FALSE(other->isRunning());
}

TEST_F(ClippingNodeTest, AlphaThresholdAndInversionAreKept) {
    // A node may be created without a stencil; it then reports null, threshold 1 and no inversion.
    ClippingNode* clipping = ClippingNode::create();
    ASSERT_NE(clipping, nullptr);
    EXPECT_EQ(clipping->getStencil(), nullptr);
    EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 1);
    EXPECT_FALSE(clipping->isInverted());
    clipping->setAlphaThreshold(0.01f);
    clipping->setInverted(true);
    EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 0.01f);
    EXPECT_TRUE(clipping->isInverted());
}
