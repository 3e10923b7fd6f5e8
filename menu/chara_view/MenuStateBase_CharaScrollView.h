#pragma once

#include "data/CharaOwnerType.h"
#include "engine/Types.h"
#include "engine/Vector.h"
#include "menu/MenuStateBase_ScrollView.h"
#include "menu/chara_view/CharaScrollViewMode.h"
#include "menu/chara_view/MenuCharaSortData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}
class CharaData;
class MenuCharaGridSource;
class MenuCharaSortButton;
class MyScrollView;

// The base of every scrolling list of characters (the box, the team pick, power-up, evolution,
// sale, the picture book, the friend lists and the helper choice). Its data side chooses the
// records a list holds for its mode (CharaScrollViewMode), turns each into sort keys from the
// list's sort settings, orders them with a stable sort and records the per-entry flags the view
// draws. It reads the player's data through a grid source, the player's own by default. Its view
// side shows the entries as a grid of icons (three a row) or a list of friend panels, building
// only the cells around the visible rows, with the icons' markers blinking together, the sort
// button (or, for friend requests, the button refusing them all) and the count window.
class MenuStateBase_CharaScrollView : public MenuStateBase_ScrollView {
public:
    // One displayed entry.
    struct CharaScrollViewData {
        // The record's position in its owner's list; -1 for the box-extension entry.
        int32_t mIndex = 0;
        CharaOwnerType mOwnerType = CharaOwnerType::Player;
        // The character stands in a team, as the mode counts it.
        bool mInUse = false;
        // 1-based place in the scene's multiple selection; 0 when not chosen.
        int32_t mSelectOrder = 0;
    };
    // One sortable record.
    struct SortData {
        int32_t mIndex = 0;
        CharaOwnerType mOwnerType = CharaOwnerType::Player;
        // Preferred by the custom sort's priority flag.
        bool mPriority = false;
        // The element and tribe filters of the record's element and tribe.
        bool mElementMatch = false;
        bool mTribeMatch = false;
        // Most significant first, each with its order.
        std::vector<int32_t> mKeys;
        std::vector<MenuCharaSortData::Order> mOrders;
    };

    // The most helpers a helper list holds, and the most friends among them.
    static constexpr int kMaxHelpers = 20;
    static constexpr int kMaxHelperFriends = 16;

    ~MenuStateBase_CharaScrollView() override;

    // The base's init, with the player's data as the grid source.
    bool init(MenuScene* scene) override;
    // Closes an open sort window (with the back sound) or goes back one screen.
    void goBack() override;
    // No cell is touched while a sort window is open.
    bool onTouchBegan(engine::Touch* touch) override;

    // Builds the list of the mode under the title bar (tag 3 of the contents node): the entries,
    // the scroll view with the cells around the visible rows, the markers' blink, the sort button
    // (or, for friend requests, the button refusing them all) and the count window.
    void setCharaScrollView(int mode, const std::function<bool(int)>& filter);
    // Builds the picture book: every catalogue character in chara ID order, unsorted, with its
    // picture-book state and the count of obtained and unlocked ones. The filter is not used.
    void setCharaScrollViewForPictureBook(int mode, const std::function<bool(int)>& filter);
    // One entry per record of mPictureBookCharas, in chara ID order.
    void generateCharaScrollViewDataForPictureBook(const std::function<bool(int)>& filter);
    // Appends the sortable record of chara ID index of the picture book.
    void generateSortDataForPictureBook(int index, CharaOwnerType owner, bool priorityCandidate,
                                        std::vector<SortData>& out);

    // Rebuilds the entries, their positions and the count (and the team cost and the helper
    // list where the mode uses them) from the player's data, the mode and the sort settings.
    // filter(index) decides which player records are listed (empty: all); friend modes ignore it.
    void generateCharaScrollViewData(const std::function<bool(int)>& filter);
    // Appends the sortable record of one character to out.
    void generateSortData(int index, CharaOwnerType owner, bool priorityCandidate,
                          std::vector<SortData>& out);
    // The record position of the entry at position in display order; -1 when there is none.
    int32_t entryIndexAt(int position) const {
        return position >= 0 && position < static_cast<int>(mCharaScrollViewData.size())
                   ? mCharaScrollViewData[static_cast<size_t>(position)].mIndex
                   : -1;
    }
    // Whether a comes before b: preferred first, then passing the element filter, then the tribe
    // filter, then key by key in each key's order; false when all are equal.
    static bool compareSortData(const SortData& a, const SortData& b);

protected:
    MenuStateBase_CharaScrollView();

    // The chrome of the list screens: the sub header and footer, the contents node cleared and
    // the title bar.
    void initListScreen(const std::string& title);

    // The selection-number badge "mui020001_%02d.png" at the bottom centre of a built cell, in
    // the list's content; it goes with the cell.
    void addOrderBadge(engine::Node* cell, int32_t number);
    // Removes every selection-number badge.
    void removeOrderBadges();
    // The built cell of entry position; null when it is not built.
    engine::Node* builtCell(int position) const;
    // The entry of the touched cell; null when none is touched (a scroll since the touch began
    // clears it).
    const CharaScrollViewData* touchedEntry() const {
        return mTouchedIndex >= 0 && mTouchedIndex < static_cast<int>(mCharaScrollViewData.size())
                   ? &mCharaScrollViewData[static_cast<size_t>(mTouchedIndex)]
                   : nullptr;
    }
    // Writes the touched cell's record index and owner type as the menu scene's selection; false
    // when no cell is touched.
    bool selectTouchedCell();

    // The data the grid is built from.
    const MenuCharaGridSource& gridSource() const { return *mGridSource; }
    void setGridSource(std::unique_ptr<MenuCharaGridSource> source);

    int32_t mMode = 0;
    std::vector<CharaScrollViewData> mCharaScrollViewData;
    // Record index, then owner, to the entry's position in mCharaScrollViewData.
    std::map<int32_t, std::map<CharaOwnerType, int32_t>> mDataPositions;
    MenuCharaSortData mSortData;
    int32_t mCellCount = 0;
    int32_t mBlinkOpacity = 0;
    int32_t mBlinkDirection = 0;
    int32_t mBlinkStep = 0;
    int32_t mBlinkHold = 0;
    int32_t mTeamCost = 0;
    bool mTeamCostAdjusted = false;
    // The helper list as chosen, before sorting.
    std::vector<SortData> mHelperSortData;
    // The next generation re-sorts mHelperSortData instead of choosing again.
    bool mReuseHelperSortData = false;
    bool mHasBoxExtensionCell = false;
    engine::Vector<CharaData*> mPictureBookCharas;

private:
    // The list's window of built cells: removes the cells that left [first, last] and builds
    // the ones that entered it.
    void updateCellWindow(int first, int last);
    void updateCellWindowFromOffset();
    // The scroll view (tag 1) over the whole contents node with a content of mContentHeight and
    // the scroll bar; builds the first window of cells and rebuilds it as the list scrolls.
    void addScrollView(float bottom);
    void buildCell(int index);
    void removeCell(int index);
    void buildBoxExtensionCell(int index);
    void buildPictureBookCell(int index);
    void addMarkers(engine::Node* icon, const CharaScrollViewData& entry, CharaData* record);
    void addMarker(engine::Node* icon, const std::vector<const char*>& keys, float fontSize,
                   float scaleX);
    // Copies the blink's opacity onto every marker label and new badge of the built cells.
    void showBlink();
    void addSortButton();
    void onSortButton();
    // Closes the sort window: the entries in the new order from the list's start position.
    void rebuildAfterSort();
    void addCountWindow();
    // A framed count of that size at position (its lower-left corner) in the contents node;
    // null when the frame picture is missing.
    engine::Node* addCountWindow(const engine::Size& size, const engine::Vec2& position,
                                 const std::string& text, float fontSize);
    // The friend requests' button that refuses every pending request, and its request.
    void addRefuseAllButton();
    void onRefuseAll();
    void sendRefuseAll();
    // The contents node, the scroll view and its content.
    engine::Node* contents() const;
    engine::Node* scrollContent() const;
    // The title bar's bounding box in the contents node.
    engine::Rect titleBarBox() const;

    // The friends, the guests and their copies of the helper choice, before sorting.
    std::vector<SortData> chooseHelpers();
    // Whether a friend may be taken along as a helper now.
    bool isEligibleHelper(int index) const;

    std::unique_ptr<MenuCharaGridSource> mGridSource;

    std::function<bool(int)> mFilter;
    bool mPictureBook = false;
    float mContentHeight = 0;
    float mTopInset = 0;
    // The content offset and the window right after the list was built.
    engine::Vec2 mFirstOffset;
    std::pair<int, int> mFirstWindow{0, -1};
    // A rebuild moves the offset itself; the window is then not updated from it.
    bool mRebuilding = false;
    MenuCharaSortButton* mSortButton = nullptr;
    // Nodes of a cell that live in the content beside it (the box-extension button and the
    // selection-order badge), by entry position.
    std::map<int, std::vector<engine::Node*>> mCellExtras;
    // Cleared when the screen goes, so that callbacks left on nodes do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
