#pragma once

#include <chrono>
#include <functional>

// Drains the main thread queue, as the frame loop would, until condition holds or timeout
// passes; answers whether it held. For answers that come from another thread (a worker, a
// loopback server); the timeout is a generous bound, not a measured expectation.
bool drainUntil(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));
