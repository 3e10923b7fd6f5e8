/*
 * Hands functions from posting threads to the main thread through one mutex-guarded deque, emptied
 * a batch at a time.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(mMutex);
    mFunctions.push_back(std::move(function));
}

void MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Only the swap needs the lock. The functions run without it, so they may call post() or
        // clear() without deadlocking.
        batch.swap(mFunctions);
    }
    for (auto& function : batch) {
        if (function) function();
    }
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFunctions.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mMutex);
    mFunctions.clear();
}

}  // namespace engine
