#include "framework/TaskList.h"

#include "engine/ActionInstant.h"

#include <cassert>

namespace vlt {

TaskList* TaskList::create() {
    TaskList* list = new TaskList();
    return engine::finishCreate(list, list->init());
}

TaskList::~TaskList() = default;

bool TaskList::init() {
    return engine::Node::init();
}

void TaskList::addTask(engine::ActionInstant* step) {
    assert(step != nullptr);
    mSteps.pushBack(step);
}

void TaskList::runTask(engine::Node* target) {
    assert(target != nullptr);
    target->addChild(this);
    if (mSteps.empty())
        return;
    mTarget = target;
    runFirstStep();
}

void TaskList::endTask() {
    if (!mSteps.empty())
        mSteps.erase(0);
    if (mSteps.empty()) {
        leave();
        return;
    }
    assert(mTarget != nullptr && "endTask before any step has run");
    if (mTarget == nullptr)
        return;
    runFirstStep();
}

void TaskList::endAllTasks() {
    leave();
}

void TaskList::runFirstStep() {
    mTarget->runAction(mSteps.front());
}

void TaskList::leave() {
    // The step calling this usually captured the list and goes on after the call; keep the list
    // until the frame ends instead of letting the parent's release delete it under the caller.
    retain();
    autorelease();
    removeFromParent();
}

}  // namespace vlt
