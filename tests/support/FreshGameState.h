#pragma once

#include <gtest/gtest.h>

namespace testing_support {

// Before each test, makes every singleton of the game anew, as a process first makes it, once
// the window queue has let go of its windows and the scenes have ended. Comes before
// FreshProcessState, which then empties the engine.
class FreshGameState : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { restore(); }

    static void restore();
};

}  // namespace testing_support
