#pragma once

#include <cstdint>

// The history operation of a change of sub-screen (SceneBase::changeLocalScene). Any other value
// leaves the history as it is and makes an ordinary change.
enum class QueueFlag : int32_t {
    // The number is appended.
    Push = 0,
    // Number 0: the top is dropped and the entry below is shown. Number n: entries are dropped
    // until n is on top.
    Back = 1,
    // Number 0: back to the oldest entry alone. Number n: the history becomes n alone.
    Reset = 2,
    // The top is replaced by the number.
    Replace = 3,
    // The old sub-screen is torn down and replaces the whole scene itself; no new sub-screen is
    // made.
    Leave = 4,
};
