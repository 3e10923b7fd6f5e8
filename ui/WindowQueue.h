#pragma once

#include "engine/Types.h"
#include "framework/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class WindowBase;

// Shows one modal window at a time, in arrival order. A window's callback closes it with
// closeCurrentWindow(), which gives its drawing level back and shows the next one. A window of
// the interruptible kind gives way to a newer one and is shown again once that has closed. One
// close (or interruption) is in flight at a time: a close asked for meanwhile is ignored, and a
// window added meanwhile waits in the queue. Main thread only.
class WindowQueue final : public vlt::Singleton<WindowQueue> {
public:
    using Next = std::function<void()>;

    WindowQueue() { init(); }

    // Empties the queue and lets go of every window still listed (waiting ones are never shown).
    // A close animation still running then ends without touching the queue.
    void init();
    // Retains the window and queues it to be shown on parent at position: at once when the
    // queue is empty, after an interruption when the shown window is interruptible, otherwise
    // once the windows before it have closed.
    void add(WindowBase* window, engine::Node* parent, const engine::Vec2& position);
    // Closes the shown window with its animation; then gives back one level, runs next (which
    // may add windows) and shows the following window. Nothing happens on an empty queue.
    void closeCurrentWindow(const Next& next);
    // Closes the shown window with its animation; then removes every listed window, gives back
    // one level per window, empties the queue and runs next. Nothing happens on an empty queue.
    void closeAllWindows(const Next& next);

    int getWindowCount() const { return static_cast<int>(mWindows.size()); }
    // True when a window is shown and not animating.
    bool isCurrentWindowTouchable() const;
    // "" on an empty queue.
    std::string getCurrentWindowName() const;
    // The window shown now (not one interrupted behind it); null on an empty queue.
    WindowBase* getCurrentWindow() const {
        return mCurrentWindowIndex < 0 ? nullptr
                                       : mWindows[static_cast<size_t>(mCurrentWindowIndex)];
    }
    virtual int getCurrentWindowIndex() const { return mCurrentWindowIndex; }

private:
    enum class Showing { First, Again };

    void showWindow(int index, Showing showing);
    // Runs the shown window's close animation with step at its end, unless the queue is reset
    // before then.
    void closeShownWindow(const std::function<void()>& step);
    void interruptStep();
    void closeStep(const Next& next);
    void closeAllStep(const Next& next);

    std::vector<WindowBase*> mWindows;
    std::vector<engine::Node*> mParents;
    std::vector<engine::Vec2> mPositions;
    std::vector<engine::Node*> mScreenDisablers;
    int mCurrentWindowIndex = -1;
    // A close, close-all or interruption animates the shown window.
    bool mTransitionInFlight = false;
    // Counts resets, so that an animation ending after one leaves the new queue alone.
    unsigned mGeneration = 0;
};
