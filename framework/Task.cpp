#include "framework/Task.h"

namespace vlt {

Task* Task::create(const Callback& callback) {
    Task* task = new Task();
    return engine::finishCreate(task, task->init(callback));
}

Task::~Task() = default;

bool Task::init(const Callback& callback) {
    if (!engine::Node::init())
        return false;
    mCallback = callback;
    scheduleUpdate();
    return true;
}

void Task::update(float delta) {
    // The scheduler holds a reference during the call, so the callback may remove this task.
    if (mCallback)
        mCallback(this, delta);
}

}  // namespace vlt
