/*
 * Checks how a story text is cut into pieces and after how many seconds each piece appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/quest/StoryTimeline.h"

namespace {

// Empty pieces are kept, so there is one piece more than there are separators.
TEST(StoryTimelineTest, SplitsTheTextAtEverySeparator) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } const cases[] = {
        {"one", {"one"}},
        {"", {""}},
        {"a<t>b<t>c", {"a", "b", "c"}},
        {"a<t>", {"a", ""}},
        {"<t>b", {"", "b"}},
        {"a<br>b<t>c", {"a<br>b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryTimeline::splitPieces(c.text), c.pieces) << c.text;
}

// At 30 frames a second, piece i starts at frame 10 + 80 * i, and the last one 10 frames later:
// 10, 90, then 170 + 10 = 180. A single piece is also the last, hence 20.
TEST(StoryTimelineTest, PiecesAppearEightyFramesApartAndTheLastOneLater) {
    EXPECT_FLOAT_EQ(StoryTimeline::delayOf(0, 1), 20.0f / 30);
    EXPECT_FLOAT_EQ(StoryTimeline::delayOf(0, 3), 10.0f / 30);
    EXPECT_FLOAT_EQ(StoryTimeline::delayOf(1, 3), 90.0f / 30);
    EXPECT_FLOAT_EQ(StoryTimeline::delayOf(2, 3), 180.0f / 30);
}

}  // namespace
