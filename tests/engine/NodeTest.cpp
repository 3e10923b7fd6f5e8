/*
 * Exercises the scene graph through its public calls: child order, lookups, enter and exit,
 * cleanup, coordinate conversion, colour cascading and draw order. The main fixture starts a scene
 * before each test, so a node added to that scene becomes running at once, while nodes kept apart
 * from it stay idle. Tests that depend on time advance it with runFrames, which also drains the
 * autorelease pool, so an object needed after a frame must be retained or have a parent. Transform
 * and cascade tests are tables of cases, each with values worked out by hand.
 */
#include "engine/ActionInterval.h"
#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "tests/engine/LoggedNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using LoggingNode = LoggedNode<Node>;

// Fixture with a running scene. Tests that need nodes to enter, tick or be drawn attach them to
// scene; the others build detached trees.
class NodeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because creating and running the scene relies on the engine
        // state it prepares.
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // Reads the children in their stored order. The tests call it straight after a z change with
    // no frame between, so that order has to be current at once.
    std::vector<std::string> childNames(const Node* parent) {
        std::vector<std::string> names;
        for (Node* child : parent->getChildren()) names.push_back(child->getName());
        return names;
    }

    Scene* scene = nullptr;
    // Logging nodes get the address of this vector. As a fixture member it outlives the test body,
    // which a local vector would not.
    std::vector<std::string> log;
};

// The scene brings its own camera, so the first node a test adds is at index 1 and the count is 2.
// Code that indexes a scene's children has to allow for that.
TEST_F(NodeTest, SceneHasTheDefaultCameraAsChildZero) {
    Node* layer = Node::create();
    scene->addChild(layer);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_NE(dynamic_cast<Camera*>(scene->getChildren().at(0)), nullptr);
    EXPECT_EQ(scene->getChildren().at(1), layer);
    EXPECT_EQ(scene->getContentSize(), Size(kDesignWidth, kDesignHeight));
}

TEST_F(NodeTest, ChildrenAreOrderedByLocalZThenArrival) {
    Node* parent = Node::create();
    const std::vector<std::pair<const char*, int>> children = {
        {"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (const auto& [name, z] : children) parent->addChild(Node::create(), z, name);
    // b and e share z -1, a and d share 0, and c has 2; within each group the order of the
    // addChild calls decides.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "a", "d", "c"}));
    // A new local z puts the child last among those of that z; the same z moves nothing.
    parent->getChildByName("b")->setLocalZOrder(0);
    parent->getChildByName("a")->setLocalZOrder(0);
    // b moves from the -1 group to the end of the 0 group, behind d. a was already at 0, so it
    // stays ahead of d.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"e", "a", "d", "b", "c"}));
}

// "First" means first in child order, not first added: second has z 0 and so precedes first, which
// has z 1, although it was added later.
TEST_F(NodeTest, LookupsReturnTheFirstMatch) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 1, 7);
    parent->addChild(second, 0, 7);
    second->setName("same");
    first->setName("same");
    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildByName("same"), second);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    // Removes a single match. The other child with tag 7 stays and becomes the result of the next
    // lookup.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), first);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    LoggingNode* parent = LoggingNode::create(&log, "parent");
    // The child is attached while the parent is still outside the scene, so it enters only when
    // the parent does.
    parent->addChild(LoggingNode::create(&log, "child"));
    int exitCallbacks = 0;
    parent->setOnExitCallback([&] { ++exitCallbacks; });
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildByName("child")->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    // In each of the three passes the child is logged before its parent, and the exit pass covers
    // the whole subtree before cleanup begins. The last two entries also show that
    // removeFromParent without an argument cleans up.
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent", "exit child",
                                             "exit parent", "cleanup child", "cleanup parent"}));
    EXPECT_EQ(exitCallbacks, 1);
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreesWork) {
    // The same steps run both ways: with cleanup the action, timer and listener are gone for good,
    // without it they are only suspended until the node enters again.
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        // Ten seconds is far longer than the few frames run here, so the action can't finish by
        // itself and spoil the count of running actions.
        child->runAction(MoveBy::create(10, Vec2(100, 0)));
        int timerCalls = 0;
        child->schedule([&](float) { ++timerCalls; }, "tick");
        auto* listener = EventListenerTouchOneByOne::create();
        // Keeps the listener alive for the isRegistered check after cleanup has dropped it.
        listener->retain();
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        child->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
        runFrames(1);
        EXPECT_EQ(timerCalls, 1);

        // Holds the detached parent, and through it the child, over the frames in which it belongs
        // to no scene.
        parent->retain();
        parent->removeFromParentAndCleanup(cleanup);
        runFrames(2);
        EXPECT_EQ(timerCalls, 1) << "a detached node is paused either way";
        // A paused action still counts as running here, so the case without cleanup reports 1.
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(child->isScheduled("tick"), !cleanup);
        EXPECT_EQ(listener->isRegistered(), !cleanup);
        // Added again, what survived goes on.
        scene->addChild(parent);
        parent->release();
        runFrames(1);
        // Without cleanup the timer resumes and makes its second call; with cleanup the count
        // stays at the 1 from before the removal.
        EXPECT_EQ(timerCalls, cleanup ? 1 : 2);
        // The timer's lambda refers to timerCalls, a local of this pass of the loop, so the timer
        // has to be cleaned up before the pass ends.
        parent->removeFromParent();
        listener->release();
    }
}

TEST_F(NodeTest, RemoveAllChildrenDetachesEachChild) {
    Node* parent = Node::create();
    scene->addChild(parent);
    std::vector<Node*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(Node::create());
        children.back()->retain();
        parent->addChild(children.back());
    }
    // Drains the autorelease pool, leaving two references to each child: the parent's and the one
    // retained above.
    runFrames(1);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    for (Node* child : children) {
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_FALSE(child->isRunning());
        // Removal gave up the parent's reference, so just the test's own is left, and the release
        // below ends it.
        EXPECT_EQ(child->getReferenceCount(), 1u);
        child->release();
    }
}

// One placement of a node, with a point in its own space and the same point in world space. The
// pair is checked in both directions.
struct TransformCase {
    const char* name;
    Vec2 anchor;
    Vec2 scale;
    // In degrees, positive turning clockwise.
    float rotation;
    Vec2 nodePoint;
    Vec2 worldPoint;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }
};

class WorldSpace : public NodeTest, public testing::WithParamInterface<TransformCase> {};

// The node (content 100×50) at (200, 300) in a parent at (10, 20) whose own anchor must not
// matter.
TEST_P(WorldSpace, ConvertsWithAnchorScaleAndRotation) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    parent->setContentSize(Size(400, 400));
    parent->setAnchorPoint(Vec2(0, 0));
    // The parent is neither scaled nor turned, so it only shifts by (10, 20), which puts the
    // node's anchor at world (210, 320) in every case.
    parent->setPosition(10, 20);
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);
    node->setPosition(200, 300);
    parent->addChild(node);
    scene->addChild(parent);

    const Vec2 world = node->convertToWorldSpace(c.nodePoint);
    EXPECT_NEAR(world.x, c.worldPoint.x, 1e-3);
    EXPECT_NEAR(world.y, c.worldPoint.y, 1e-3);
    // Starts from the expected world point, not from the one just computed, so an error in one
    // direction can't cancel an error in the other.
    const Vec2 back = node->convertToNodeSpace(c.worldPoint);
    EXPECT_NEAR(back.x, c.nodePoint.x, 1e-3);
    EXPECT_NEAR(back.y, c.nodePoint.y, 1e-3);
}

// Take the offset from the anchor, scale it, turn it, then add (210, 320). "Scaled": (100, 50) is
// (50, 25) from the middle, times (2, 3) is (100, 75), giving (310, 395). "ScaledAndRotated": (10,
// 10) becomes (20, 10), the half turn makes it (-20, -10), giving (190, 310). The names become
// part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Transforms, WorldSpace,
    testing::Values(
        TransformCase{"Plain", Vec2(0, 0), Vec2(1, 1), 0, Vec2(0, 0), Vec2(210, 320)},
        TransformCase{"AnchorMiddle", Vec2(0.5f, 0.5f), Vec2(1, 1), 0, Vec2(50, 25),
                      Vec2(210, 320)},
        TransformCase{"AnchorMiddleCorner", Vec2(0.5f, 0.5f), Vec2(1, 1), 0, Vec2(0, 0),
                      Vec2(160, 295)},
        TransformCase{"Scaled", Vec2(0.5f, 0.5f), Vec2(2, 3), 0, Vec2(100, 50), Vec2(310, 395)},
        TransformCase{"NegativeScaleFlips", Vec2(0, 0), Vec2(-1, 1), 0, Vec2(100, 0),
                      Vec2(110, 320)},
        // Clockwise: the node's +x axis turns to the world's -y.
        TransformCase{"RotatedClockwise", Vec2(0, 0), Vec2(1, 1), 90, Vec2(100, 0),
                      Vec2(210, 220)},
        TransformCase{"RotatedAboutAnchor", Vec2(0.5f, 0.5f), Vec2(1, 1), 90, Vec2(100, 25),
                      Vec2(210, 270)},
        TransformCase{"ScaledAndRotated", Vec2(0, 0), Vec2(2, 1), 180, Vec2(10, 10),
                      Vec2(190, 310)}),
    [](const testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST_F(NodeTest, BoundingBoxIsInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    node->setScale(2);
    // The anchor is the middle, so the doubled size of 200×100 is centred on (200, 300) and its
    // minimum corner is (100, 250).
    const Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 100);
    EXPECT_FLOAT_EQ(box.getMinY(), 250);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    EXPECT_FLOAT_EQ(box.size.height, 100);
    node->setScale(1);
    node->setRotation(90);
    // A quarter turn swaps width and height, and the box stays centred on the position. The
    // tolerance absorbs the rounding of the rotation.
    const Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 50, 1e-3);
    EXPECT_NEAR(turned.size.height, 100, 1e-3);
    EXPECT_NEAR(turned.getMidX(), 200, 1e-3);
}

// Which of the two links above the child pass values down, and what the child should then display.
struct CascadeCase {
    const char* name;
    bool grandparentCascades;
    bool parentCascades;
    uint8_t expectedOpacity;
    Color3B expectedColor;
    friend void PrintTo(const CascadeCase& c, std::ostream* os) { *os << c.name; }
};

// Built on the engine fixture directly, since displayed values are worked out without a running
// scene.
class Cascade : public testing_support::EngineTest,
                public testing::WithParamInterface<CascadeCase> {};

// Grandparent opacity 128 colour (255, 128, 0); parent 128 and (128, 255, 255); the child 255
// and white: the child shows only what every link above it passes down.
TEST_P(Cascade, DisplayedValuesMultiplyDownCascadingLinks) {
    const CascadeCase& c = GetParam();
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setOpacity(128);
    grandparent->setColor(Color3B(255, 128, 0));
    parent->setOpacity(128);
    parent->setColor(Color3B(128, 255, 255));
    // The switches are set after the colours, so enabling one has to push values already stored
    // down to the descendants.
    grandparent->setCascadeOpacityEnabled(c.grandparentCascades);
    grandparent->setCascadeColorEnabled(c.grandparentCascades);
    parent->setCascadeOpacityEnabled(c.parentCascades);
    parent->setCascadeColorEnabled(c.parentCascades);
    // With both links on, opacity is 255 × 128/255 × 128/255, about 64, and the colour channels
    // are 128, 128 and 0. With only the grandparent's link on, the parent takes in its values but
    // passes nothing on, so the child stays at 255 and white.
    EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
    EXPECT_EQ(child->getDisplayedColor(), c.expectedColor);
    // Cascading alters the displayed value only; the node's own opacity is untouched.
    EXPECT_EQ(child->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Links, Cascade,
    testing::Values(CascadeCase{"None", false, false, 255, Color3B(255, 255, 255)},
                    CascadeCase{"ParentOnly", false, true, 128, Color3B(128, 255, 255)},
                    CascadeCase{"Both", true, true, 64, Color3B(128, 128, 0)},
                    CascadeCase{"GrandparentOnly", true, false, 255, Color3B(255, 255, 255)}),
    [](const testing::TestParamInfo<CascadeCase>& info) { return info.param.name; });

// Only the opacity switch is on, so the child takes the 100 but not the parent's black.
TEST_F(NodeTest, OpacityAndColourCascadeSeparately) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    parent->setColor(Color3B(0, 0, 0));
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, DrawOrderIsGlobalZThenVisitOrder) {
    Node* layer = Node::create();
    layer->setName("layer");
    scene->setName("scene");
    scene->addChild(layer);
    Node* below = Node::create();
    // A negative local z puts the child before its own parent in the visit, which is why "below"
    // comes ahead of "layer" in the result.
    layer->addChild(below, -1, "below");
    Node* front = Node::create();
    layer->addChild(front, 1, "front");
    Node* top = Node::create();
    top->setGlobalZOrder(5);
    below->addChild(top, 0, "top");
    Node* back = Node::create();
    back->setGlobalZOrder(-1);
    front->addChild(back, 0, "back");
    Node* hidden = Node::create();
    // Hiding a node takes its whole subtree out of the draw order, so neither "hidden" nor
    // "insideHidden" is expected.
    hidden->setVisible(false);
    hidden->addChild(Node::create(), 0, "insideHidden");
    layer->addChild(hidden, 2, "hidden");
    Node* plain = Node::create();
    layer->addChild(plain, 0, "plain");

    std::vector<std::string> names;
    for (Node* node : Director::getInstance()->getDrawOrder()) names.push_back(node->getName());
    // The visit alone gives scene, below, top, layer, plain, front, back. Global z then moves back
    // (-1) to the start and top (5) to the end, out of their parents' places, and the rest keep
    // the visit order.
    EXPECT_EQ(names, (std::vector<std::string>{"back", "scene", "below", "layer", "plain", "front",
                                               "top"}));
}

// The draw order is asked for every frame; each change of the scene since the last request
// shows in the next one.
TEST_F(NodeTest, DrawOrderFollowsEveryChangeBetweenRequests) {
    scene->setName("scene");
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 0, "a");
    scene->addChild(b, 0, "b");
    scene->addChild(c, 0, "c");
    const auto drawOrder = [] {
        std::string names;
        for (Node* node : Director::getInstance()->getDrawOrder()) names += node->getName() + " ";
        return names;
    };
    // The steps build on each other: each expected order assumes all the changes above it, so a
    // row can't be moved or dropped alone. The "asked again" rows change nothing and expect the
    // same answer twice.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::string order;
    } steps[] = {
        {"none", [] {}, "scene a b c "},
        {"asked again", [] {}, "scene a b c "},
        {"global z raised", [a] { a->setGlobalZOrder(2); }, "scene b c a "},
        {"asked again", [] {}, "scene b c a "},
        {"equal global z keep visit order", [c] { c->setGlobalZOrder(2); }, "scene b a c "},
        {"local z", [a] { a->setLocalZOrder(5); }, "scene b c a "},
        {"hidden", [b] { b->setVisible(false); }, "scene c a "},
        {"shown", [b] { b->setVisible(true); }, "scene b c a "},
        {"global z lowered", [b] { b->setGlobalZOrder(-1); }, "b scene c a "},
        {"removed", [c] { c->removeFromParent(); }, "b scene a "},
        {"added in the removed one's place",
         [this] { scene->addChild(Node::create(), 0, "d"); }, "b scene d a "},
        {"all back to zero",
         [a, b] {
             // a still has local z 5 from an earlier step, so it stays behind d once global z no
             // longer decides.
             a->setGlobalZOrder(0);
             b->setGlobalZOrder(0);
         },
         "scene b d a "},
        {"raised again", [this] { scene->getChildByName("d")->setGlobalZOrder(3); },
         "scene b a d "},
        // The visit keeps its length and shape; only the node in one place differs.
        {"replaced within one change",
         [this] {
             // No frame has run since d was created, so the autorelease pool still holds it. The
             // frame below lets it go before e is created, and e then takes the same place between
             // b and a.
             scene->getChildByName("d")->removeFromParent();
             runFrames(1);
             scene->addChild(Node::create(), 0, "e");
         },
         "scene b e a "},
    };
    for (const auto& step : steps) {
        step.apply();
        // The order is requested after every single step, so a result kept from the previous
        // request shows up as a mismatch at the step that should have changed it.
        EXPECT_EQ(drawOrder(), step.order) << step.change;
    }
}

TEST_F(NodeTest, LayerColorTakesItsColourAndSize) {
    // Without a size the layer covers the design area. The alpha of the Color4B becomes the node's
    // opacity, and the other three parts its colour.
    LayerColor* full = LayerColor::create(Color4B(10, 20, 30, 40));
    EXPECT_EQ(full->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(full->getOpacity(), 40);
    EXPECT_EQ(full->getContentSize(), Size(kDesignWidth, kDesignHeight));
    EXPECT_EQ(full->getAnchorPoint(), Vec2(0, 0));
    LayerColor* sized = LayerColor::create(Color4B::BLACK, 30, 40);
    EXPECT_EQ(sized->getContentSize(), Size(30, 40));
}

}  // namespace
