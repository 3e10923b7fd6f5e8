#include "framework/TaskList.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/Task.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class TaskListTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
        target = engine::Node::create();
        scene->addChild(target);
        list = vlt::TaskList::create();
        list->setName("steps");
    }

    // A step that logs its name and the node it runs on, then does the rest of its body.
    void addStep(const std::string& name, const std::function<void()>& body = nullptr) {
        list->addTask(engine::CallFuncN::create([this, name, body](engine::Node* node) {
            log.push_back(name + (node == target ? " on target" : " elsewhere"));
            if (body)
                body();
        }));
    }
    // A step that ends itself at once and then logs that its remaining code ran.
    void addHandingOverStep(const std::string& name) {
        vlt::TaskList* steps = list;
        addStep(name, [this, steps, name] {
            steps->endTask();
            // Reads the list after it may have removed itself: must still be alive here.
            log.push_back(name + " after endTask" + (steps->getParent() ? "" : ", list gone"));
        });
    }
    bool listAttached() const { return target->getChildByName("steps") != nullptr; }

    engine::Scene* scene = nullptr;
    engine::Node* target = nullptr;
    vlt::TaskList* list = nullptr;
    Log log;
};

TEST_F(TaskListTest, StepsRunInOrderEachAfterThePreviousOneHasReturned) {
    addHandingOverStep("a");
    addHandingOverStep("b");
    addHandingOverStep("c");
    list->runTask(target);
    EXPECT_TRUE(log.empty()) << "the first step must not run inside runTask";
    EXPECT_TRUE(listAttached());

    // Each handed-over step starts at the target's next action update.
    runFrames(1);
    EXPECT_EQ(log, (Log{"a on target", "a after endTask"}));
    runFrames(1);
    EXPECT_EQ(log.size(), 4u);
    runFrames(1);
    EXPECT_EQ(log, (Log{"a on target", "a after endTask", "b on target", "b after endTask",
                        "c on target", "c after endTask, list gone"}));
    EXPECT_FALSE(listAttached());
    runFrames(2);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(TaskListTest, EndAllTasksDropsTheStepsNotYetStarted) {
    vlt::TaskList* steps = list;
    addStep("a", [this, steps] {
        steps->endAllTasks();
        log.push_back(std::string("a after endAllTasks") +
                      (steps->getParent() ? "" : ", list gone"));
    });
    addStep("b");
    addStep("c");
    list->runTask(target);

    runFrames(5);
    EXPECT_EQ(log, (Log{"a on target", "a after endAllTasks, list gone"}));
    EXPECT_FALSE(listAttached());
}

TEST_F(TaskListTest, AStepHandsOverLaterFromACallbackItStarted) {
    vlt::TaskList* steps = list;
    // The first step waits three frames on a per-frame task, the second on an action sequence
    // of the target; the list itself decides nothing about their timing.
    addStep("wait for task", [this, steps] {
        auto frames = std::make_shared<int>(0);
        target->addChild(vlt::Task::create([this, steps, frames](vlt::Task* task, float) {
            if (++*frames < 3)
                return;
            log.push_back("task done");
            task->removeFromParent();
            steps->endTask();
        }));
    });
    addStep("wait for action", [this, steps] {
        target->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                   engine::CallFunc::create([this, steps] {
                                                       log.push_back("action done");
                                                       steps->endTask();
                                                   }),
                                                   nullptr));
    });
    list->runTask(target);

    // The step runs in the action phase of frame 1, its task's updates follow in frames 2 to 4,
    // and the next step starts with the actions of frame 5.
    runFrames(3);
    EXPECT_EQ(log, (Log{"wait for task on target"}));
    runFrames(1);
    EXPECT_EQ(log, (Log{"wait for task on target", "task done"}));
    runFrames(1);
    EXPECT_EQ(log.back(), "wait for action on target");
    EXPECT_TRUE(listAttached());

    runSeconds(0.1f);
    EXPECT_EQ(log.back(), "action done");
    EXPECT_FALSE(listAttached());
}

TEST_F(TaskListTest, EmptyListIsAttachedAndIdleUntilEndAllTasks) {
    list->runTask(target);
    runFrames(3);
    EXPECT_TRUE(listAttached());
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);

    list->endAllTasks();
    EXPECT_FALSE(listAttached());
}

TEST_F(TaskListTest, StepsWaitWhileTheTargetIsNotRunning) {
    addHandingOverStep("a");
    addHandingOverStep("b");
    target->retain();
    target->removeFromParent();
    list->runTask(target);
    runFrames(3);
    EXPECT_TRUE(log.empty());

    scene->addChild(target);
    target->release();
    runFrames(2);
    EXPECT_EQ(log,
              (Log{"a on target", "a after endTask", "b on target", "b after endTask, list gone"}));
}

}  // namespace
