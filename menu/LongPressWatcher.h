#pragma once

#include "engine/Types.h"

#include <functional>
#include <memory>

class MenuScene;
namespace vlt {
class Task;
}

// The long press of a character on a menu screen: a per-frame task on the menu scene that
// counts the frames of a held touch. From the 17th frame on it asks the screen's action whether
// it fires; once it has, or once the touch ended, the watch is over. The screen owns the watcher
// and calls stop() when it is destroyed, so that no task outlives it.
class LongPressWatcher {
public:
    // The frame of the held touch at which the long press fires.
    static constexpr int kFireFrame = 17;
    // What release() sets the counter to: the watch ends at its next frame.
    static constexpr int kReleasedFrames = -100;

    // Returns true when it acted (played its sound, wrote the blackboard, pushed the details);
    // false keeps the watch waiting for the release.
    using Action = std::function<bool()>;

    // Whether a touch (view coordinates, y down) lies on the picture of a character's info page,
    // where a long press opens the details: the full width, 429 high around the screen's middle.
    static bool isOnInfoPicture(const engine::Vec2& locationInView);

    LongPressWatcher() = default;
    ~LongPressWatcher();
    LongPressWatcher(const LongPressWatcher&) = delete;
    LongPressWatcher& operator=(const LongPressWatcher&) = delete;

    // Zeroes the counter and starts the watch on the scene, only while none runs.
    void begin(MenuScene* scene, const Action& action);
    // The touch ended: the watch ends at its next frame.
    void release() { mLongPressFrames = kReleasedFrames; }
    // Ends the watch at once (the screen is going).
    void stop();

    bool isLongPressing() const { return mIsLongPressing; }
    // Whether the watch begun last fired (its touch was a long press, not a tap).
    bool hasFired() const { return mFired; }
    int frames() const { return mLongPressFrames; }

private:
    void onFrame(vlt::Task* task);
    void finish();

    int mLongPressFrames = 0;
    bool mIsLongPressing = false;
    bool mFired = false;
    Action mAction;
    vlt::Task* mTask = nullptr;
    // Cleared when the watcher goes, so that a task still running does nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
