// The picture book on the character grid: every catalogue character, unsorted, with its state.
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaGridLayout.h"
#include "menu/chara_view/MenuCharaGridSource.h"
#include "menu/chara_view/MenuCharaSpriteForPictureBook.h"

#include <cstdio>

namespace {

// A flag holds one state, so an obtained character is not also marked seen. The unlocked count
// therefore has to add the two.
constexpr int32_t kSeen = 1;
constexpr int32_t kObtained = 2;

// The flag of a chara ID; one the data lacks reads as unknown.
int32_t flagOf(const std::map<int32_t, int32_t>& book, int32_t charaID) {
    const auto found = book.find(charaID);
    return found != book.end() ? found->second : 0;
}

}  // namespace

// The steps build on each other: records first, then the entries made from them, then the content
// height from the entry count, and last the scroll view, which builds its first cells from all of
// these.
void MenuStateBase_CharaScrollView::setCharaScrollViewForPictureBook(
    int mode, const std::function<bool(int)>& filter) {
    mSortData.setPictureBookMode(true);
    mSortData.loadData();
    mMode = mode;
    mFilter = filter;
    mPictureBook = true;

    // A local copy, so the record range and the counts at the end come from the same state of the
    // book.
    const std::map<int32_t, int32_t> book = UserData::getInstance().getPictureBookData();
    // The last entry of the data is counted but gets no record.
    const int32_t last = static_cast<int32_t>(book.size()) - 1;
    std::map<int32_t, CharaData*> records;
    std::vector<int32_t> ids;
    // IDs are taken as running from 1 without gaps; the book's own keys are not consulted. A book
    // of 301 entries gives records 1 to 300, and an empty one gives last = -1 and no records.
    for (int32_t id = 1; id <= last; ++id) {
        records[id] = CharaData::create(id);
        ids.push_back(id);
    }
    CharaDataLoader::load(ids, [&records](int32_t charaID, const MasterTsvRow& row) {
        // Looked up with find because operator[] would insert a null record for an ID that was not
        // asked for, and that null would then reach mPictureBookCharas.
        const auto found = records.find(charaID);
        if (found != records.end())
            found->second->load(row);
    });
    mPictureBookCharas.clear();
    // The map yields ascending IDs, so the record of chara ID n lands at position n - 1. The sort
    // records and the cells rely on this.
    for (const auto& [id, record] : records)
        mPictureBookCharas.pushBack(record);

    generateCharaScrollViewDataForPictureBook(filter);
    const int count = static_cast<int>(mCharaScrollViewData.size());

    // Both the inset and the content height must be set before addScrollView, since the cells it
    // builds take their positions from them.
    mTopInset = MenuCharaGridLayout::topInset(titleBarBox().getMinY());
    const float bottom = MenuCharaGridLayout::kPictureBookBottomInset;
    mContentHeight = MenuCharaGridLayout::gridContentHeight(count, mTopInset, bottom);
    const float height = contents()->getContentSize().height;
    addScrollView(bottom);

    GameManager& manager = GameManager::getInstance();
    const MenuState state = mMenuScene->getState();
    engine::logDebug("mFirstContainerPosY%.f",
                manager.getFirstContainerPos(state).value_or(engine::Vec2::ZERO).y);
    engine::logDebug("mFirstOffsetY%.f", manager.getFirstOffset(state).value_or(engine::Vec2::ZERO).y);

    int seen = 0;
    int obtained = 0;
    // With five flags of 1 and three of 2 the text shows 3 obtained and 8 unlocked. Other flag
    // values count in neither figure.
    for (const auto& [id, flag] : book) {
        if (flag == kSeen)
            ++seen;
        if (flag == kObtained)
            ++obtained;
    }
    engine::logDebug("図鑑データのサイズ:%d", static_cast<int>(book.size()));
    engine::logDebug("flag=2の数をカウントした値:%d", obtained);
    char text[64];
    std::snprintf(text, sizeof text, "入手数 %d / 図鑑解放数 %d", obtained, seen + obtained);
    // The y is negative: a contents height of 800 gives -786, which is 14 above a lower edge at
    // -800.
    if (engine::Node* frame =
            addCountWindow(engine::Size(342, 52), engine::Vec2(328, 14 - height), text, 22))
        frame->setCascadeColorEnabled(true);
}

void MenuStateBase_CharaScrollView::generateCharaScrollViewDataForPictureBook(
    const std::function<bool(int)>&) {
    const int32_t entries =
        static_cast<int32_t>(UserData::getInstance().getPictureBookData().size());
    engine::logDebug("図鑑のサイズ:%d", entries);
    std::vector<SortData> list;
    // Runs over the loaded records, not over the book's size, which is one larger after the setup
    // above; the size is only logged.
    for (int32_t id = 1; id <= static_cast<int32_t>(mPictureBookCharas.size()); ++id)
        generateSortDataForPictureBook(id, CharaOwnerType::Player, true, list);
    mCharaScrollViewData.clear();
    mDataPositions.clear();
    for (const SortData& entry : list) {
        // Entries keep the ID order, so chara ID 1 maps to position 0. Both containers are cleared
        // together because these positions index mCharaScrollViewData.
        mDataPositions[entry.mIndex][entry.mOwnerType] =
            static_cast<int32_t>(mCharaScrollViewData.size());
        mCharaScrollViewData.push_back({entry.mIndex, entry.mOwnerType, false, 0});
    }
    mCellCount = static_cast<int32_t>(mCharaScrollViewData.size());
}

// index is a 1-based chara ID and must lie within the loaded records, because index - 1 is used as
// the position.
void MenuStateBase_CharaScrollView::generateSortDataForPictureBook(int index, CharaOwnerType owner,
                                                                   bool priorityCandidate,
                                                                   std::vector<SortData>& out) {
    const CharaData* record = mPictureBookCharas.at(static_cast<size_t>(index - 1));
    SortData sort;
    sort.mIndex = index;
    sort.mOwnerType = owner;
    sort.mPriority = mSortData.getType() == MenuCharaSortData::Type::Custom &&
                     mSortData.getPriorityFlag() && priorityCandidate;
    sort.mElementMatch = mSortData.getElementFilter(record->getElement());
    sort.mTribeMatch = mSortData.getTribeFilter(record->getTribe());
    // The ID is the sole key, so compareSortData would keep ID order among records whose priority
    // and filter flags are equal.
    sort.mKeys.push_back(record->getCharaID());
    sort.mOrders.push_back(MenuCharaSortData::Order::Ascending);
    out.push_back(std::move(sort));
}

void MenuStateBase_CharaScrollView::buildPictureBookCell(int index) {
    // index is the display position while the entry's mIndex is the chara ID: position 0 holds ID
    // 1. An ID outside the loaded records leaves the place empty.
    const CharaScrollViewData& entry = mCharaScrollViewData[static_cast<size_t>(index)];
    const int32_t charaID = entry.mIndex;
    if (charaID < 1 || charaID > static_cast<int32_t>(mPictureBookCharas.size()))
        return;
    // Read anew for each cell built, so a cell built again after scrolling shows the book's
    // current flag.
    const int32_t flag = flagOf(UserData::getInstance().getPictureBookData(), charaID);
    CharaData* record = mPictureBookCharas.at(static_cast<size_t>(charaID - 1));
    MenuCharaSpriteForPictureBook* icon = MenuCharaSpriteForPictureBook::create(record, flag);
    if (icon == nullptr)
        return;
    icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    icon->setPosition(MenuCharaGridLayout::cellPosition(false, index, mContentHeight, mTopInset));
    // The tag is the entry's position, not its chara ID.
    icon->setTag(index);
    scrollContent()->addChild(icon);
}
