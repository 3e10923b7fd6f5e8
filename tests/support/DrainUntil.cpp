/*
 * Polls a condition on the calling thread, pausing a millisecond between looks, until it holds or
 * a deadline passes.
 */
#include "DrainUntil.h"

#include <thread>

#include "engine/MainThreadQueue.h"

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Looked at before the deadline is, so even a zero timeout checks the condition once.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool drainUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return waitUntil(
        [&condition] {
            engine::MainThreadQueue::getInstance().drain();
            return condition();
        },
        timeout);
}
