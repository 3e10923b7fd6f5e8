/*
 * Checks the pure arithmetic behind the character grid and the friend lists: insets, content
 * height, the range of cells to keep, cell positions and the blinking opacity. The grid has three
 * cells a row at a pitch of 160, and the friend lists one panel a row at 192. The height, range
 * and position tests must agree on these pitches, or cells would drift from the area they scroll
 * in.
 */
#include "menu/chara_view/MenuCharaGridLayout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(MenuCharaGridLayoutTest, BottomInsetKeepsRoomForTheCountWindowAndTheSelectionPanel) {
    struct Case {
        int mode;
        float bottom;
    };
    // The 144 goes to the two modes with bit 0x20 set, 0x38 and 0x120. The 66 is missing in the
    // modes with 0x80 or 0x100, so 0x120 gets 8 + 144.
    const Case cases[] = {
        {0x1042, 8 + 66}, {0x14, 8 + 66},  {0x38, 8 + 66 + 144}, {0x80, 8},
        {0x100, 8},       {0x200, 8 + 66}, {0x120, 8 + 144},     {0x180, 8},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MenuCharaGridLayout::bottomInset(c.mode), c.bottom) << std::hex << c.mode;
}

TEST(MenuCharaGridLayoutTest, TopInsetStartsTheFirstRow24BelowTheTitleBar) {
    EXPECT_FLOAT_EQ(MenuCharaGridLayout::topInset(-72), 96);
    EXPECT_FLOAT_EQ(MenuCharaGridLayout::topInset(0), 24);
}

TEST(MenuCharaGridLayoutTest, ContentHeightCountsRowsAndTheGapsBetweenThem) {
    struct Case {
        int mode;
        int count;
        float height;
    };
    const float t = 96;
    const float b = 74;
    // Rows round up, so 7 cells need 3 rows with 2 gaps between them.
    const Case cases[] = {
        // One empty row in the grid, no row at all in the friend lists.
        {0x1042, 0, 144 + t + b},
        {0x1042, 1, 144 + t + b},
        {0x1042, 3, 144 + t + b},
        {0x1042, 4, 2 * 144 + 16 + t + b},
        {0x1042, 7, 3 * 144 + 2 * 16 + t + b},
        {0x100, 0, t + b},
        {0x100, 1, 168 + t + b},
        {0x200, 3, 3 * 168 + 2 * 24 + t + b},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MenuCharaGridLayout::contentHeight(c.mode, c.count, t, b), c.height)
            << std::hex << c.mode << std::dec << " " << c.count;
}

TEST(MenuCharaGridLayoutTest, WindowSpansARowAboveTheViewToAFewCellsBelowIt) {
    struct Case {
        bool friendList;
        float scrolled;
        float viewHeight;
        int count;
        std::pair<int, int> window;
    };
    // Both ends of the range are inclusive, so an empty list gives -1 as the last index and a loop
    // over it does not run. At 320 the first visible row is 320 / 160 = 2. One row above it starts
    // at cell 3, and the end is 3 + 3 × 2 + 8 = 17, cut to the last cell if the list is shorter.
    const Case cases[] = {
        // Grid: 3 × rows in view + 8 cells from one row above the first visible row.
        {false, 0, 464, 100, {0, 14}},
        {false, 159, 464, 100, {0, 14}},
        {false, 320, 464, 100, {3, 17}},
        {false, 1000, 464, 100, {15, 29}},
        {false, 0, 464, 5, {0, 4}},
        {false, 0, 464, 0, {0, -1}},
        // Bouncing above the top keeps the first row.
        {false, -300, 464, 100, {0, 14}},
        // Friend list: one panel above to one beyond the view.
        {true, 0, 464, 50, {0, 3}},
        {true, 383, 464, 50, {0, 3}},
        {true, 384, 464, 50, {1, 4}},
        {true, 2000, 464, 50, {9, 12}},
        {true, 2000, 464, 11, {9, 10}},
        {true, 0, 464, 0, {0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuCharaGridLayout::window(c.friendList, c.scrolled, c.viewHeight, c.count),
                  c.window)
            << c.friendList << " " << c.scrolled << " " << c.count;
}

TEST(MenuCharaGridLayoutTest, CellsStandThreeARowOrOneARowFromTheTop) {
    struct Case {
        bool friendList;
        int index;
        engine::Vec2 position;
    };
    // Index 4 is column 1 of row 1: x is 180 + 172 = 352 and y is 1000 - 96 - 160 = 744.
    const Case cases[] = {
        {false, 0, {180, 1000 - 96}}, {false, 1, {352, 1000 - 96}},
        {false, 2, {524, 1000 - 96}}, {false, 4, {352, 1000 - 96 - 160}},
        {true, 0, {344, 1000 - 96}},  {true, 2, {344, 1000 - 96 - 384}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuCharaGridLayout::cellPosition(c.friendList, c.index, 1000, 96), c.position)
            << c.friendList << " " << c.index;
}

TEST(MenuCharaGridLayoutTest, BlinkHoldsTheEndsAndStepsByFourBetween) {
    // These live outside the loop because each step continues from the state the previous one
    // left.
    int32_t opacity = 255;
    int32_t direction = 1;
    int32_t hold = 30;
    std::vector<int32_t> frames;
    for (int frame = 0; frame < 200; ++frame) {
        MenuCharaGridLayout::stepBlink(opacity, direction, 4, hold);
        frames.push_back(opacity);
    }
    // The first step would pass 255, so the value stays for one frame and the direction turns.
    std::vector<int32_t> expected = {255};
    for (int v = 251; v >= 3; v -= 4)
        expected.push_back(v);
    // From 3 the next step would go below zero, so it is clamped to 0 and held for 30 frames.
    expected.insert(expected.end(), 30, 0);
    for (int v = 4; v <= 252; v += 4)
        expected.push_back(v);
    // Rising from 0 gives multiples of 4, so the top is now 252. As 256 would be too high, 252
    // repeats once before the fall.
    expected.push_back(252);
    for (int v = 248; v >= 0 && expected.size() < frames.size(); v -= 4)
        expected.push_back(v);
    expected.resize(frames.size(), 0);
    EXPECT_EQ(frames, expected);
}

}  // namespace
