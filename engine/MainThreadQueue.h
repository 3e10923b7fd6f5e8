#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Functions posted from any thread to run on the main thread, first in, first out, each once.
// The frame loop drains it once per frame; a function posted while draining waits for the next
// frame, and no function ever runs inside post().
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    void post(std::function<void()> function);

    // Runs what was queued when the call began. Main thread only.
    void drain();

    size_t pendingCount() const;
    void clear();

private:
    mutable std::mutex mMutex;
    std::deque<std::function<void()>> mFunctions;
};

}  // namespace engine
