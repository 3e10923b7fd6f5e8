#pragma once

#include <functional>
#include <memory>

class MenuScene;

// The long press on a grid cell: a press starts a per-frame task on the menu scene that counts
// frames; the release makes it end on its next frame. On the 17th frame after the press the
// screen's action is offered; it answers whether it took it (a press turned into a scroll is
// not taken, and the count goes on until the release). Moving the finger does not stop the
// count. A screen that goes away takes the count with it, and its task then ends.
class MenuCellLongPress {
public:
    // Frames after which the action is offered: it runs on the first frame the count exceeds it.
    static constexpr int kFrames = 16;

    MenuCellLongPress();

    // Starts counting from 0 unless a long press already runs.
    void start(MenuScene* scene, const std::function<bool()>& ready,
               const std::function<void()>& action);
    // The task ends on its next frame.
    void release();
    // Clears the running flag and the count; a running task ends on its next frame, unheard.
    void reset();
    bool isRunning() const { return mState->running; }

private:
    struct State {
        bool running = false;
        int count = 0;
        std::function<bool()> ready;
        std::function<void()> action;
    };
    std::shared_ptr<State> mState;
};
