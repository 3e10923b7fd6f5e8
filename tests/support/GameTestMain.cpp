#include "support/FreshGameState.h"
#include "support/FreshProcessState.h"

#include <gtest/gtest.h>

// The main of the game's tests: each test starts from the game's and the engine's state at the
// start of a process.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new testing_support::FreshGameState());
    listeners.Append(new testing_support::FreshProcessState());
    return RUN_ALL_TESTS();
}
