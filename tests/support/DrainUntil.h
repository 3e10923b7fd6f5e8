#pragma once

#include <chrono>
#include <functional>

// Polls condition until it holds or timeout passes; answers whether it held. For state set by
// another thread (a worker, a loopback server); the timeout is a generous bound, not a measured
// expectation.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The same, draining the main thread queue before each look, as the frame loop would, for
// answers delivered through it.
bool drainUntil(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));
