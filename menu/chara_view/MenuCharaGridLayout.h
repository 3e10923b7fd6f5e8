#pragma once

#include "engine/Types.h"

#include <cstdint>
#include <utility>

// The geometry of the character lists: three icons a row in the box modes, one friend panel a
// row in the friend modes, with the insets above and below the cells and the window of cells
// that exists around the visible rows.
class MenuCharaGridLayout {
public:
    static constexpr float kGridCellHeight = 144;
    static constexpr float kGridGap = 16;
    static constexpr float kGridPitch = kGridCellHeight + kGridGap;
    static constexpr float kListCellHeight = 168;
    static constexpr float kListGap = 24;
    static constexpr float kListPitch = kListCellHeight + kListGap;
    // The picture book keeps the room of the count window below its last row.
    static constexpr float kPictureBookBottomInset = 74;

    // Whether the mode lists friend panels (Helpers, Friends or FriendRequests).
    static bool isFriendList(int32_t mode);
    // The first row starts 24 below the title bar's lower edge (a y in the contents node).
    static float topInset(float titleBarBottom);
    // 8, plus the count window's room unless Helpers or Friends, plus the selection panel's.
    static float bottomInset(int32_t mode);
    // The scroll content's height for count entries.
    static float contentHeight(int32_t mode, int count, float top, float bottom);
    // The same for the grid whatever the mode (the picture book): one empty row when count is 0.
    static float gridContentHeight(int count, float top, float bottom);
    // The entries [first, last] to build with the content scrolled scrolled points down from its
    // top and a view viewHeight high; empty (last < first) when there is nothing to build.
    static std::pair<int, int> window(bool friendList, float scrolled, float viewHeight, int count);
    // Where the cell of entry index stands (its middle-top anchor) in the content.
    static engine::Vec2 cellPosition(bool friendList, int index, float contentHeight, float top);

    // One frame of the markers' shared opacity: from 255 it stays 255 a frame, falls by the
    // step to 0, holds 0 for 30 frames, rises to the top, holds it a second frame and falls again.
    static void stepBlink(int32_t& opacity, int32_t& direction, int32_t step, int32_t& hold);
};
