/*
 * Sends touches and key presses through the dispatcher and checks which listeners hear them and in
 * which order. A touch is offered from the topmost node down; a listener that returns true from
 * onTouchBegan claims it and hears the later phases. A claim by a swallowing listener also hides
 * the touch from those below. The helpers build named nodes whose listeners write each phase into
 * a shared log, which the tests compare with the expected sequence.
 */
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class EventDispatcherTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // A named node under parent with a listener that logs every phase it hears.
    EventListenerTouchOneByOne* listen(Node* node, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The callbacks take a copy of the name, so they don't depend on the node still being
        // there.
        const std::string name = node->getName();
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log.push_back(name + " cancelled");
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Node* addNode(Node* parent, const std::string& name, int localZ = 0, float globalZ = 0) {
        // The node gets no size, and its listener is still called for touches at any point. The
        // dispatcher does not test positions; that is left to the callbacks.
        Node* node = Node::create();
        node->setGlobalZOrder(globalZ);
        parent->addChild(node, localZ, name);
        return node;
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, OnlyTheClaimerHearsTheRestOfTheTouch) {
    listen(addNode(scene, "other"), false, false);
    // Added last, so it is drawn on top and asked first. It does not swallow, so "other" is asked
    // too, but having declined it hears nothing more.
    listen(addNode(scene, "claimer"), true, false);
    touchBegan(Vec2(10, 10));
    touchMoved(Vec2(20, 20));
    touchEnded(Vec2(20, 20));
    EXPECT_EQ(log, (std::vector<std::string>{"claimer began", "other began", "claimer moved",
                                             "claimer ended"}));
}

TEST_F(EventDispatcherTest, SwallowingClaimHidesTheTouchFromListenersBelow) {
    struct Case {
        bool claims;
        bool swallows;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true, true, {"upper began", "upper ended"}},
        {true, false, {"upper began", "lower began", "upper ended", "lower ended"}},
        {false, true, {"upper began", "lower began", "lower ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.claims ? "claims" : "declines") +
                     (c.swallows ? ", swallows" : ""));
        Node* lower = addNode(scene, "lower");
        Node* upper = addNode(scene, "upper");
        listen(lower, true, false);
        listen(upper, c.claims, c.swallows);
        log.clear();
        tap(Vec2(5, 5));
        EXPECT_EQ(log, c.expected);
        // Removing the nodes takes their listeners out too; otherwise they would also log in the
        // next case.
        lower->removeFromParent();
        upper->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, TopMostFirstByGlobalZThenDrawingOrder) {
    Node* layer = addNode(scene, "layer");
    Node* child = addNode(layer, "child");
    Node* behind = addNode(layer, "behind", -1);
    Node* front = addNode(layer, "front", 5);
    Node* early = addNode(layer, "early", 5);
    // Its parent is drawn first of all, yet the global order of 10 puts it on top. "lowered" is
    // the reverse: a child of a front node that comes last because of its -1.
    Node* raised = addNode(behind, "raised", 0, 10);
    Node* lowered = addNode(front, "lowered", 0, -1);
    // Added in an order unlike the drawing order, to show that it does not matter.
    for (Node* node : {raised, layer, child, lowered, front, behind, early}) {
        listen(node, false, false);
    }
    tap(Vec2(1, 1));
    // Within global order 0 this is the drawing order backwards. "early" and "front" share a local
    // order of 5, so the one added later is on top. The layer itself is drawn after its child at
    // -1 and before its other children, which puts it between "child" and "behind".
    EXPECT_EQ(log, (std::vector<std::string>{"raised began", "early began", "front began",
                                             "child began", "layer began", "behind began",
                                             "lowered began"}));
}

TEST_F(EventDispatcherTest, OrderFollowsChangesOfTheSceneGraph) {
    Node* a = addNode(scene, "a");
    Node* b = addNode(scene, "b");
    listen(a, false, false);
    listen(b, false, false);
    tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began"}));
    // The changes build on one another, and each is followed by a tap, so an order remembered from
    // the last touch would show.
    const std::vector<std::function<void()>> changes = {
        [&] { a->setGlobalZOrder(1); },
        [&] {
            // With the global order back at 0, "b" would be on top again if the local order did
            // not count.
            a->setGlobalZOrder(0);
            a->setLocalZOrder(1);
        },
        [&] {
            // Removal drops the scene's reference, so the node is held meanwhile. Without cleanup
            // it keeps its listener and needs no new one after being added again.
            a->retain();
            a->removeFromParentAndCleanup(false);
            scene->addChild(a, -1);
            a->release();
        },
    };
    const std::vector<std::vector<std::string>> expected = {
        {"a began", "b began"}, {"a began", "b began"}, {"b began", "a began"}};
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        log.clear();
        tap(Vec2(1, 1));
        EXPECT_EQ(log, expected[i]) << "change " << i;
    }
}

TEST_F(EventDispatcherTest, NodesNotRunningGetNoTouchesHiddenOnesDo) {
    Node* detached = Node::create();
    detached->setName("detached");
    // The node never gets a parent, so this reference keeps it alive until the release at the end.
    detached->retain();
    listen(detached, true, true);
    Node* hidden = addNode(scene, "hidden");
    hidden->setVisible(false);
    // It does not swallow, so the silence of the paused node below is due to the pause alone.
    listen(hidden, true, false);
    Node* paused = addNode(scene, "paused", -1);
    listen(paused, true, false);
    paused->pause();
    tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"hidden began", "hidden ended"}));
    detached->release();
}

TEST_F(EventDispatcherTest, ListenerAddedDuringATouchDoesNotTakeItOver) {
    Node* base = addNode(scene, "base");
    Node* late = addNode(scene, "late");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("base began");
        // "late" is drawn above the base and would claim and swallow, but the touch was already on
        // its way when its listener was added.
        listen(late, true, true);
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { log.push_back("base ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, base);
    touchBegan(Vec2(1, 1));
    touchMoved(Vec2(2, 2));
    touchEnded(Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"base began", "base ended"}));
    log.clear();
    touchBegan(Vec2(1, 1));
    // From the next touch on it is asked first, and its swallowing claim keeps the base from
    // hearing anything.
    EXPECT_EQ(log, (std::vector<std::string>{"late began"}));
}

TEST_F(EventDispatcherTest, CallbackMayRemoveItsOwnNode) {
    Node* doomed = addNode(scene, "doomed");
    Node* below = addNode(scene, "below", -1);
    listen(below, true, false);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // The node goes away while its own callback is running. The next line still reads the
        // lambda's captures, so the dispatcher has to keep the listener alive until the call
        // returns.
        doomed->removeFromParent();
        log.push_back("removed");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, doomed);
    // Empties the autorelease pool, so that the scene holds the last reference and the removal
    // really destroys the node.
    runFrames(1);
    tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "below began", "below ended"}));
}

TEST_F(EventDispatcherTest, TouchReportsItsLocations) {
    std::vector<Vec2> began;
    std::vector<Vec2> moved;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        began = {touch->getLocation(), touch->getLocationInView(), touch->getStartLocation()};
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        // Each move overwrites the list, so the last one is checked: from (120, 850) to (130, 800)
        // gives a delta of (10, -50).
        moved = {touch->getLocation(), touch->getPreviousLocation(), touch->getStartLocation(),
                 touch->getDelta(), touch->getLocationInView()};
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    touchBegan(Vec2(100, 900));
    touchMoved(Vec2(120, 850));
    touchMoved(Vec2(130, 800));
    // The in-view location is measured from the top of a view 960 high: 960 - 900 = 60.
    EXPECT_EQ(began, (std::vector<Vec2>{Vec2(100, 900), Vec2(100, 60), Vec2(100, 900)}));
    EXPECT_EQ(moved, (std::vector<Vec2>{Vec2(130, 800), Vec2(120, 850), Vec2(100, 900),
                                        Vec2(10, -50), Vec2(130, 160)}));
}

TEST_F(EventDispatcherTest, CancelledGoesToTheClaimerOnly) {
    listen(addNode(scene, "lower"), true, false);
    listen(addNode(scene, "upper"), false, false);
    touchBegan(Vec2(1, 1));
    // The upper node was asked first but declined, so the cancellation passes it by.
    touchCancelled(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"upper began", "lower began", "lower cancelled"}));
}

// A touch that begins again under an id still down ends the old one for its claimer first.
TEST_F(EventDispatcherTest, BeganAgainUnderTheSameIdCancelsTheOldTouch) {
    listen(addNode(scene, "claimer"), true, false);
    touchBegan(Vec2(1, 1));
    touchBegan(Vec2(5, 5));
    touchEnded(Vec2(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"claimer began", "claimer cancelled",
                                             "claimer began", "claimer ended"}));
}

TEST_F(EventDispatcherTest, TapNodeTouchesTheCentreOfTheNode) {
    Node* button = addNode(scene, "button");
    button->setContentSize(Size(100, 40));
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setPosition(200, 300);
    button->setScale(2);
    // A value outside the button, so the check also fails if the listener is never called.
    Vec2 local(-1, -1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        local = button->convertTouchToNodeSpace(touch);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    tapNode(button);
    // The button is centred on (200, 300) and drawn at twice its size. Converting to node space
    // undoes the scale, so the centre is half of 100 by 40.
    EXPECT_TRUE(local.fuzzyEquals(Vec2(50, 20), 1e-3f));
    EXPECT_EQ(findNode("button"), button);
}

TEST_F(EventDispatcherTest, BackKeyArrivesAsKeyCodeSixOnRelease) {
    std::vector<int> released;
    int pressed = 0;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        released.push_back(static_cast<int>(code));
    };
    listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { ++pressed; };
    Node* node = addNode(scene, "keys");
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    pressBack();
    // Compares the number itself and not the enumerator, so a shift in the enum's values would be
    // noticed.
    EXPECT_EQ(released, (std::vector<int>{6}));
    EXPECT_EQ(pressed, 1);
    // The listener belongs to the node and goes with it, so the second press adds nothing.
    node->removeFromParent();
    pressBack();
    EXPECT_EQ(released.size(), 1u);
}

}  // namespace
