#pragma once

#include "menu/MenuStateBase_ScrollView.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

// A ready-made list screen: a title bar over a list of equal cells in which only the cells of
// the visible window (and a small margin) exist. The screen's cell builder makes a cell for an
// index whenever it comes into the window, and cells leaving it are removed.
class MenuStateTemplate_ScrollView : public MenuStateBase_ScrollView {
public:
    // Makes cell index, tags it with the index and adds it to container with its top edge at
    // container height - topPadding - index × (cell height + gap). Called again each time the
    // cell comes back into the window.
    using CellBuilder = std::function<void(engine::Node* container, int index, float topPadding)>;

    using MenuStateBase_ScrollView::init;
    // Empties the contents node and adds the title bar; header and footer are the screen's.
    virtual bool init(MenuScene* scene, const std::string& title);

    // Builds the list of count cells below the title bar (which must be there), scrolled to the
    // remembered position, and keeps its window of cells as it scrolls.
    void setScrollView(int count, float cellHeight, float gap, const CellBuilder& builder);
    // The same with the bottom margin always 8 and the bar placed by setScrollBarWithTitle; the
    // title height is not used.
    void setScrollViewWithTitle(int count, float cellHeight, float gap, float titleHeight,
                                const CellBuilder& builder);

protected:
    MenuStateTemplate_ScrollView() = default;

private:
    struct Layout {
        int count;
        float step;
        float topPadding;
    };

    void buildList(int count, float cellHeight, float gap, bool giftBoxMargin, bool withTitle,
                   const CellBuilder& builder);
    // The first and last index of the window at the view's offset.
    static std::pair<int, int> windowOf(const MyScrollView* view, const Layout& layout);
    // Removes the cells leaving the window and builds those entering it.
    void updateWindow(MyScrollView* view, const Layout& layout, const CellBuilder& builder);
};
