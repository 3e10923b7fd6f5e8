#pragma once

#include "engine/Types.h"
#include "menu/MenuStateBase.h"

#include <functional>

class MyScrollView;
namespace engine {
class Node;
struct Vec2;
}

// The base of every menu screen whose contents hold one vertical list (the scroll view, tag 1,
// in the contents node). It remembers the list's scroll position per screen number for the
// menu scene's life and puts it back when a screen of that number is shown again, draws the
// scroll bar (tag 2), and records the list cell under a touch that begins (mTouchedIndex), which
// any scroll movement clears, so that a screen can act on it when the touch ends.
class MenuStateBase_ScrollView : public MenuStateBase {
public:
    // Clears the touched cell and the built range.
    bool init(MenuScene* scene) override;
    // Claims the touch only when it lands on a built cell in the list's window, below the title
    // bar; a touch on the title bar over a cell scrolls that cell out from under the bar.
    bool onTouchBegan(engine::Touch* touch) override;
    // Remembers the list's scroll position under the screen's number.
    void afterFunc() override;

    // For a view whose container has its final height, before the view gets its did-scroll
    // callback: adds the track and slider (only when the list is taller than the view; else
    // the view stops bouncing), records the start values and restores the remembered offset,
    // kept within the list's range.
    void setScrollBar(MyScrollView* view, float x, float top, float bottom);
    // The same with the track placed lower by titleHeight.
    void setScrollBarWithTitle(MyScrollView* view, float x, float top, float bottom,
                               float titleHeight);

protected:
    MenuStateBase_ScrollView() = default;

    // The list's scroll view in the contents node, or null.
    MyScrollView* scrollView() const;
    // The list when it takes touches and point (world) lies within its window's height; else
    // null.
    MyScrollView* listUnder(const engine::Vec2& point) const;
    // For a touch at point on node in the list: when the point lies on the title bar, scrolls
    // the list, animated, until node's anchor comes to the bar's lower edge, and answers true.
    bool scrollFromUnderTitleBar(MyScrollView* view, engine::Node* node, const engine::Vec2& point);
    // The touched cell when the touch lies inside it; null when no cell is touched (or it is
    // gone) or the touch lies outside it.
    engine::Node* touchedCellUnder(engine::Touch* touch) const;
    // The press rule of a list: nothing is taken when the list's view does not take touches or
    // the touch lies outside it; otherwise hit(container, touch in container space) names the
    // cell hit (null: none). A cell hit on or above the title bar's lower edge lies partly under
    // the bar and is scrolled out from under it, the touch not taken; otherwise the touch is
    // taken, and the cell's tag becomes the touched cell, when accept(cell) holds.
    using CellHit =
        std::function<engine::Node*(engine::Node* container, const engine::Vec2& point)>;
    bool pressListCell(engine::Touch* touch, const CellHit& hit,
                       const std::function<bool(engine::Node* cell)>& accept);

    int mTouchedIndex = -1;
    int mFirstBuiltIndex = -1;
    int mLastBuiltIndex = -1;
};
