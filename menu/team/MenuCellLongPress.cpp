/*
 * Counts frames while a cell is held and runs an action once the count is past the limit. The
 * owner holds a shared State and the task only a weak pointer to it, so the task can tell when the
 * owner is gone. release and reset do not touch the task itself: they change or replace the State,
 * and the task reacts on its next frame.
 */
#include "menu/team/MenuCellLongPress.h"

#include "framework/Task.h"
#include "menu/MenuScene.h"

namespace {

// A release sets the count here, so that the task sees it negative on its next frame.
constexpr int kReleased = -100;

}  // namespace

MenuCellLongPress::MenuCellLongPress() : mState(std::make_shared<State>()) {}

void MenuCellLongPress::start(MenuScene* scene, const std::function<bool()>& ready,
                              const std::function<void()>& action) {
    if (mState->running)
        return;
    mState->count = 0;
    mState->running = true;
    mState->ready = ready;
    mState->action = action;
    const std::weak_ptr<State> weak = mState;
    scene->addChild(vlt::Task::create([weak](vlt::Task* task, float) {
        // Holding the State until the frame ends keeps the stored action alive while it runs, even
        // if it resets or destroys the owner.
        const std::shared_ptr<State> state = weak.lock();
        if (state == nullptr) {
            task->removeFromParent();
            return;
        }
        ++state->count;
        // After a release the increment above turns -100 into -99, still negative, so the press
        // ends without the action.
        if (state->count < 0) {
            state->count = 0;
            state->running = false;
            task->removeFromParent();
            return;
        }
        if (state->count > kFrames && state->ready()) {
            // Cleared before the action runs, so isRunning is already false inside it and a new
            // start is accepted.
            state->count = 0;
            state->running = false;
            state->action();
            task->removeFromParent();
        }
    }));
}

void MenuCellLongPress::release() {
    mState->count = kReleased;
}

void MenuCellLongPress::reset() {
    // Replacing the State is what ends a running task: its weak pointer no longer locks, and a new
    // start cannot revive it, as that works on the new State.
    mState = std::make_shared<State>();
}
