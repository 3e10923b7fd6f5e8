#pragma once

#include "support/EngineTest.h"

#include <string>

namespace testing_support {

// The folder of the drawing fixtures: a sprite sheet with its frame lists, a picture and a
// table of animation lengths.
std::string drawingFixturesPath();

// An engine fixture whose files come from the drawing fixtures, with empty picture, frame and
// animation caches and placeholders for missing art off.
class DrawingTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
