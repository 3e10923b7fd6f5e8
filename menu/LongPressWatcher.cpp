/*
 * Tells a long press from a tap by counting frames in a task placed on the menu scene. begin()
 * starts the count, onFrame() asks the action once enough frames have passed, and both release and
 * firing end in finish(). The task refers to the watcher without owning it, so a shared alive flag
 * tells it whether the watcher still exists.
 */
#include "menu/LongPressWatcher.h"

#include "app/GameManager.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"

namespace {

constexpr float kInfoPictureHalfHeight = 214;
constexpr float kInfoPictureHeight = 429;
constexpr float kInfoPictureWidth = 720;

}  // namespace

bool LongPressWatcher::isOnInfoPicture(const engine::Vec2& locationInView) {
    const float height = GameManager::getInstance().getSize().height;
    // On a screen 1280 high the picture runs from y 426 to 855.
    return engine::Rect(0, height / 2 - kInfoPictureHalfHeight, kInfoPictureWidth,
                        kInfoPictureHeight)
        .containsPoint(locationInView);
}

LongPressWatcher::~LongPressWatcher() {
    *mAlive = false;
    stop();
}

void LongPressWatcher::begin(MenuScene* scene, const Action& action) {
    if (mIsLongPressing || mTask != nullptr)
        return;
    mLongPressFrames = 0;
    mIsLongPressing = true;
    mFired = false;
    mAction = action;
    std::weak_ptr<bool> alive = mAlive;
    vlt::Task* task = vlt::Task::create([this, alive](vlt::Task* self, float) {
        if (alive.expired() || !*alive.lock()) {
            self->removeFromParent();
            return;
        }
        onFrame(self);
    });
    if (task == nullptr) {
        mIsLongPressing = false;
        return;
    }
    // The watcher's own reference keeps mTask valid even if the scene drops the task first; stop()
    // gives it back.
    task->retain();
    mTask = task;
    scene->addChild(task);
}

void LongPressWatcher::onFrame(vlt::Task*) {
    ++mLongPressFrames;
    // Only release() makes the count negative: -100 becomes -99 here, and the watch ends without
    // firing.
    if (mLongPressFrames < 0) {
        finish();
        return;
    }
    if (mLongPressFrames < kFireFrame)
        return;
    // The action may push a screen; it runs with a copy, and the watcher is checked afterwards.
    std::weak_ptr<bool> alive = mAlive;
    // stop() empties mAction, which would destroy the function in mid-call if the member itself
    // were run.
    const Action action = mAction;
    if (!action || !action())
        return;
    if (alive.expired() || !*alive.lock())
        return;
    mFired = true;
    finish();
}

void LongPressWatcher::finish() {
    mLongPressFrames = 0;
    mIsLongPressing = false;
    stop();
}

// Leaves mFired alone, so hasFired() still answers for this touch until the next begin().
void LongPressWatcher::stop() {
    mIsLongPressing = false;
    mAction = nullptr;
    if (mTask == nullptr)
        return;
    vlt::Task* task = mTask;
    mTask = nullptr;
    task->removeFromParent();
    task->release();
}
