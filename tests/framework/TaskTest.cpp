/*
 * Puts per-frame tasks into a running test scene and counts their callbacks while frames are
 * stepped by hand. The fixture makes a fresh scene for each test, which attaches a task to it
 * directly or through an owner node, runs frames and compares the count. The callbacks capture
 * test locals by reference, so frames may run only while those locals are in scope.
 */
#include "framework/Task.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TaskTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(TaskTest, CallsItsCallbackOnceAFrameWithItselfAndTheFrameTime) {
    std::vector<float> deltas;
    vlt::Task* seen = nullptr;
    vlt::Task* task = vlt::Task::create([&](vlt::Task* self, float delta) {
        seen = self;
        deltas.push_back(delta);
    });
    ASSERT_NE(task, nullptr);
    scene->addChild(task);

    runFrames(3);
    EXPECT_EQ(seen, task);
    EXPECT_EQ(deltas, std::vector<float>(3, kFrameTime));
}

TEST_F(TaskTest, RemovingItselfEndsTheTaskAndItLivesUntilTheCallbackReturns) {
    int calls = 0;
    int tagAfterRemoval = 0;
    vlt::Task* task = vlt::Task::create([&](vlt::Task* self, float) {
        ++calls;
        self->removeFromParent();
        // Touches the task after its parent let go of it; the sanitizer build catches a
        // task freed too early.
        tagAfterRemoval = self->getTag();
    });
    task->setTag(42);
    scene->addChild(task);

    // Removal happens in the first frame; the other three would push the count above 1 if the task
    // were still being updated.
    runFrames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tagAfterRemoval, 42);
    EXPECT_EQ(scene->getChildByTag(42), nullptr);
}

TEST_F(TaskTest, RunsOnlyWhileItsOwnerIsPartOfTheRunningScene) {
    int calls = 0;
    engine::Node* owner = engine::Node::create();
    // This reference keeps the owner alive during the frames it spends without a parent, before it
    // joins the scene and after it leaves; the release at the end balances it.
    owner->retain();
    owner->addChild(vlt::Task::create([&](vlt::Task*, float) { ++calls; }));

    runFrames(3);
    EXPECT_EQ(calls, 0) << "a task that was never attached to the running scene must not run";

    scene->addChild(owner);
    runFrames(2);
    EXPECT_EQ(calls, 2);

    owner->removeFromParent();
    runFrames(2);
    EXPECT_EQ(calls, 2) << "a task stops with its owner";
    owner->release();
}

TEST_F(TaskTest, CanBeFoundAndRemovedThroughItsParentByTag) {
    int calls = 0;
    scene->addChild(vlt::Task::create([&](vlt::Task*, float) { ++calls; }), 0, 7);
    runFrames(1);
    ASSERT_NE(dynamic_cast<vlt::Task*>(scene->getChildByTag(7)), nullptr);

    scene->removeChildByTag(7);
    runFrames(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
