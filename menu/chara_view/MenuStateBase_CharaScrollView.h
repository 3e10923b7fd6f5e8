#pragma once

#include "data/CharaOwnerType.h"
#include "engine/Vector.h"
#include "menu/MenuStateBase_ScrollView.h"
#include "menu/chara_view/CharaScrollViewMode.h"
#include "menu/chara_view/MenuCharaSortData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CharaData;
class MenuCharaGridSource;

// The base of every scrolling list of characters (the box, the team pick, power-up, evolution,
// sale, the picture book, the friend lists and the helper choice). Its data side chooses the
// records a list holds for its mode (CharaScrollViewMode), turns each into sort keys from the
// list's sort settings, orders them with a stable sort and records the per-entry flags the view
// draws. It reads the player's data through a grid source, the player's own by default.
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

    // Rebuilds the entries, their positions and the count (and the team cost and the helper
    // list where the mode uses them) from the player's data, the mode and the sort settings.
    // filter(index) decides which player records are listed (empty: all); friend modes ignore it.
    void generateCharaScrollViewData(const std::function<bool(int)>& filter);
    // Appends the sortable record of one character to out.
    void generateSortData(int index, CharaOwnerType owner, bool priorityCandidate,
                          std::vector<SortData>& out);
    // Whether a comes before b: preferred first, then passing the element filter, then the tribe
    // filter, then key by key in each key's order; false when all are equal.
    static bool compareSortData(const SortData& a, const SortData& b);

protected:
    MenuStateBase_CharaScrollView();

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
    // The friends, the guests and their copies of the helper choice, before sorting.
    std::vector<SortData> chooseHelpers();
    // Whether a friend may be taken along as a helper now.
    bool isEligibleHelper(int index) const;

    std::unique_ptr<MenuCharaGridSource> mGridSource;
};
