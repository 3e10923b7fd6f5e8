/*
 * Works out heights, insets, visible ranges and cell positions for the character lists, and steps
 * the blink of their markers. It keeps no state of its own. The insets go into the content height,
 * and that height with the same top inset goes into cellPosition, which measures down from the
 * content's upper edge; a different top there would shift the cells against the scroll range.
 */
#include "menu/chara_view/MenuCharaGridLayout.h"

#include "menu/chara_view/CharaScrollViewMode.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTopGap = 24;
constexpr float kBottomMargin = 8;
constexpr float kCountWindowRoom = 66;
constexpr float kSelectionPanelRoom = 144;
constexpr float kGridFirstX = 180;
constexpr float kGridColumnPitch = 172;
constexpr float kListX = 344;
constexpr int kColumns = 3;
constexpr int kGridExtraCells = 8;
// The blink holds 0 this many frames.
constexpr int32_t kBlinkHoldFrames = 29;

}  // namespace

bool MenuCharaGridLayout::isFriendList(int32_t mode) {
    return (mode & CharaScrollViewMode::FriendModes) != 0;
}

float MenuCharaGridLayout::topInset(float titleBarBottom) {
    return kTopGap - titleBarBottom;
}

// A box mode with MultipleSelect gives 8 + 66 + 144 = 218, while Helpers alone gives 8.
float MenuCharaGridLayout::bottomInset(int32_t mode) {
    float bottom = kBottomMargin;
    if ((mode & (CharaScrollViewMode::Helpers | CharaScrollViewMode::Friends)) == 0)
        bottom += kCountWindowRoom;
    if ((mode & CharaScrollViewMode::MultipleSelect) != 0)
        bottom += kSelectionPanelRoom;
    return bottom;
}

float MenuCharaGridLayout::contentHeight(int32_t mode, int count, float top, float bottom) {
    if (!isFriendList(mode))
        return gridContentHeight(count, top, bottom);
    // Gaps lie only between panels: 3 entries take 3 * 168 + 2 * 24 = 552 plus the insets, and no
    // entry leaves just the insets.
    return count * kListCellHeight + std::max(count - 1, 0) * kListGap + top + bottom;
}

float MenuCharaGridLayout::gridContentHeight(int count, float top, float bottom) {
    // Truncating toward zero: one row for no entry.
    const int rows = (count - 1) / kColumns + 1;
    return rows * kGridCellHeight + (rows - 1) * kGridGap + top + bottom;
}

std::pair<int, int> MenuCharaGridLayout::window(bool friendList, float scrolled, float viewHeight,
                                                int count) {
    int first = 0;
    int size = 0;
    if (friendList) {
        first = std::max(static_cast<int>(std::trunc(std::trunc(scrolled) / kListPitch - 1)), 0);
        size = static_cast<int>(viewHeight / kListPitch) + 1;
    } else {
        first = std::max(kColumns * (static_cast<int>(scrolled / kGridPitch) - 1), 0);
        size = kColumns * static_cast<int>(viewHeight / kGridPitch) + kGridExtraCells;
    }
    // The entry at first + size is included too. A grid scrolled by 500 in a view 800 high gives
    // first = 3 * (3 - 1) = 6 and size = 3 * 5 + 8 = 23, so last is 29: eight whole rows, starting
    // one row above the first visible one. With count 0, last is -1.
    return {first, std::min(first + size, count - 1)};
}

engine::Vec2 MenuCharaGridLayout::cellPosition(bool friendList, int index, float contentHeight,
                                               float top) {
    if (friendList)
        return engine::Vec2(kListX, contentHeight - top - index * kListPitch);
    return engine::Vec2(kGridFirstX + kGridColumnPitch * (index % kColumns),
                        contentHeight - top - (index / kColumns) * kGridPitch);
}

void MenuCharaGridLayout::stepBlink(int32_t& opacity, int32_t& direction, int32_t step,
                                    int32_t& hold) {
    if (opacity > 0 || hold > kBlinkHoldFrames) {
        opacity = std::max(opacity + step * direction, 0);
    } else {
        ++hold;
        opacity = 0;
    }
    // Turning at the top takes back the overshoot: with step 5, 255 goes to 260 and returns to 255
    // with direction -1. At the bottom the turn waits until hold reaches 30, and that same frame
    // already yields 5. Opacity, direction and hold must therefore carry over from frame to frame.
    if (opacity > 255 || (opacity < 1 && hold > kBlinkHoldFrames)) {
        direction = -direction;
        opacity += step * direction;
        hold = 0;
    }
}
