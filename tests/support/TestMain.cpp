#include "support/FreshProcessState.h"

#include <gtest/gtest.h>

// The main of the engine's, the host's and the JSON type's tests: each test starts from the
// engine's state at the start of a process.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new testing_support::FreshProcessState());
    return RUN_ALL_TESTS();
}
