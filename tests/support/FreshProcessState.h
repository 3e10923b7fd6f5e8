#pragma once

#include <gtest/gtest.h>

namespace testing_support {

// Starts every test from the engine's state at the start of a process, so that a test executable
// run whole passes as CTest's one process per test does: before each test the scenes end and the
// engine's caches, queues, audio, transport and clock are emptied or set back.
class FreshProcessState : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { restore(); }

    static void restore();
};

}  // namespace testing_support
