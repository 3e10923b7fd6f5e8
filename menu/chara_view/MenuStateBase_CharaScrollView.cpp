/*
 * Turns character records into the ordered entries that the list's view draws.
 * generateCharaScrollViewData() collects records for the current mode, either friends and helpers
 * or the player's box, lets generateSortData() turn them into flags and keys, sorts them with
 * compareSortData() and then writes the entries and the map from record to position. The mode, the
 * sort settings and the grid source must be in place before it runs. The helper choice is stored
 * before sorting, so a later run can sort the same helpers again instead of choosing new ones.
 */
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

#include "data/CharaData.h"
#include "menu/chara_view/MenuCharaGridSource.h"
#include "menu/chara_view/MenuCharaPlayerGridSource.h"

#include <algorithm>
#include <utility>

namespace {

using Order = MenuCharaSortData::Order;
using Type = MenuCharaSortData::Type;

// Friends who played within this many seconds can help.
constexpr int64_t kHelperWindow = 36000;
// Each rank a friend stands above the player shortens that window by this much, down to the
// shortest window.
constexpr int64_t kSecondsPerRank = 600;
// Leaves a shortest window of 3600 seconds, reached at 54 ranks above the player.
constexpr int64_t kLongestShortening = 32400;
// A friend this many ranks below the player helps only within the short window.
constexpr int32_t kFarBelowRanks = 60;
constexpr int64_t kFarBelowWindow = 600;
// Guests and Login keys of records without a last play sort after every friend.
constexpr int32_t kGuestEntryOffset = 10000;
constexpr int32_t kNoLoginOffset = 36100;

// The value a record has for a key.
int32_t keyOf(Type type, const MenuCharaGridRecord& record, int index, CharaOwnerType owner) {
    switch (type) {
        case Type::Level:
            return record.level;
        case Type::ElementOrder:
            return record.element;
        case Type::TribeOrder:
            return record.tribe;
        case Type::Cursor:
            return record.cursorCount;
        case Type::Rarity:
            return record.rarity;
        case Type::HP:
            return record.hp;
        case Type::ST:
            return record.st;
        case Type::Cost:
            return record.cost;
        case Type::Obtained:
            return record.uniqueID;
        case Type::UserRank:
            return record.jsonUserRank;
        case Type::Entry:
            // The offset keeps guest keys above those of friends as long as friend positions stay
            // below 10000.
            return owner == CharaOwnerType::Guest ? index + kGuestEntryOffset : index;
        case Type::Login:
            return owner == CharaOwnerType::Friend ? record.lastPlay : index + kNoLoginOffset;
        case Type::Favorite:
            if (owner == CharaOwnerType::Guest)
                return index + kNoLoginOffset + record.jsonCharaID;
            // Locked records get the smaller key, so ascending order puts them first.
            return record.locked ? 0 : 1;
        case Type::None:
        case Type::Custom:
        case Type::CharaOrder:
            break;
    }
    // Reached by the types without a key of their own, which sort by character ID.
    return record.charaID;
}

}  // namespace

// gridSource() dereferences the pointer, so a source without a scene stands in until init()
// succeeds.
MenuStateBase_CharaScrollView::MenuStateBase_CharaScrollView()
    : mGridSource(std::make_unique<MenuCharaPlayerGridSource>(nullptr)) {}

// Callbacks left on nodes hold their own copy of the shared flag, so they can still read it after
// this object is gone.
MenuStateBase_CharaScrollView::~MenuStateBase_CharaScrollView() {
    *mAlive = false;
}

bool MenuStateBase_CharaScrollView::init(MenuScene* scene) {
    if (!MenuStateBase_ScrollView::init(scene))
        return false;
    mGridSource = std::make_unique<MenuCharaPlayerGridSource>(scene);
    return true;
}

// Destroys the previous source, so references obtained from gridSource() end here. init() installs
// its own source, so a replacement has to be set after it.
void MenuStateBase_CharaScrollView::setGridSource(std::unique_ptr<MenuCharaGridSource> source) {
    mGridSource = std::move(source);
}

void MenuStateBase_CharaScrollView::generateCharaScrollViewData(
    const std::function<bool(int)>& filter) {
    const MenuCharaGridSource& source = gridSource();
    std::map<int32_t, bool> inUse;
    std::vector<SortData> list;
    mTeamCost = 0;

    if ((mMode & CharaScrollViewMode::FriendModes) != 0) {
        const int32_t friendCount = source.getCharaCount(CharaOwnerType::Friend);
        // Accepted friends are collected before requests when the mode asks for both.
        for (const bool accepted : {true, false}) {
            const int32_t bit =
                accepted ? CharaScrollViewMode::Friends : CharaScrollViewMode::FriendRequests;
            if ((mMode & bit) == 0)
                continue;
            for (int i = 0; i < friendCount; ++i) {
                if (source.getRecord(i, CharaOwnerType::Friend).accepted == accepted)
                    generateSortData(i, CharaOwnerType::Friend, true, list);
            }
        }
        // The stored helpers serve only as index and owner pairs here: their keys are built anew
        // because the sort settings may have changed since.
        if (mReuseHelperSortData) {
            list.clear();
            for (const SortData& entry : mHelperSortData) {
                // A helper whose list has shrunk since the choice is left out.
                if (entry.mIndex < source.getCharaCount(entry.mOwnerType))
                    generateSortData(entry.mIndex, entry.mOwnerType, true, list);
            }
        } else if ((mMode & CharaScrollViewMode::Helpers) != 0) {
            list = chooseHelpers();
            // Stored before the sort below, so the choice itself does not depend on the sort
            // settings.
            mHelperSortData = list;
        }
    } else {
        const int32_t boxCount = source.getCharaCount(CharaOwnerType::Player);
        // Compared as a whole mode, not as a bit. The members of the selected team are marked and
        // their costs summed; the range test keeps positions without a record out of the sum.
        if (mMode == CharaScrollViewMode::TeamEditPick) {
            for (const int32_t index : source.getSelectedTeamMembers()) {
                inUse[index] = true;
                if (index >= 0 && index < boxCount)
                    mTeamCost += source.getRecord(index, CharaOwnerType::Player).cost;
            }
        } else if ((mMode & (CharaScrollViewMode::InUseAnyTeam |
                             CharaScrollViewMode::InUseAnyTeamForSelection)) != 0) {
            for (const int32_t teamID : source.getTeamIDs()) {
                for (const int32_t index : source.getTeamMembers(teamID))
                    inUse[index] = true;
            }
        }
        for (int i = 0; i < boxCount; ++i) {
            // The in-use mark doubles as the priority candidate, so a custom sort with its
            // priority flag set moves team members to the front. Without a team mode the map
            // yields false for all records.
            if (!filter || filter(i))
                generateSortData(i, CharaOwnerType::Player, inUse[i], list);
        }
    }

    std::stable_sort(list.begin(), list.end(), &compareSortData);

    mCharaScrollViewData.clear();
    mDataPositions.clear();
    for (const SortData& sorted : list) {
        const auto found = inUse.find(sorted.mIndex);
        const bool used = found != inUse.end() && found->second;
        // A guest listed several times has one slot here, which ends up holding the position of
        // its last copy.
        mDataPositions[sorted.mIndex][sorted.mOwnerType] =
            static_cast<int32_t>(mCharaScrollViewData.size());
        mCharaScrollViewData.push_back({sorted.mIndex, sorted.mOwnerType, used, 0});
    }
    if ((mMode & CharaScrollViewMode::MultipleSelect) != 0) {
        const std::vector<int32_t> selection = source.getCharaMultipleSelectData();
        // Numbers follow the place in the selection, not in the list: for a selection of 7 then 3,
        // record 3 gets 2. A chosen record that the filter left out is skipped but still uses up
        // its number.
        for (size_t k = 0; k < selection.size(); ++k) {
            const auto byIndex = mDataPositions.find(selection[k]);
            if (byIndex == mDataPositions.end())
                continue;
            const auto byOwner = byIndex->second.find(CharaOwnerType::Player);
            if (byOwner != byIndex->second.end())
                mCharaScrollViewData[byOwner->second].mSelectOrder = static_cast<int32_t>(k) + 1;
        }
    }
    // Added after the sort, so it stays last whatever the order. It has no entry in mDataPositions
    // but does count in mCellCount.
    if ((mMode & CharaScrollViewMode::BoxExtensionCell) != 0)
        mCharaScrollViewData.push_back({-1, CharaOwnerType::Player, false, 0});
    mCellCount = static_cast<int32_t>(mCharaScrollViewData.size());
}

// A friend of equal rank, or up to 59 ranks below, has the full 36000 seconds, limit included. One
// 10 ranks above must have played less than 36000 - 6000 = 30000 seconds ago, and one 60 or more
// below less than 600.
bool MenuStateBase_CharaScrollView::isEligibleHelper(int index) const {
    const MenuCharaGridSource& source = gridSource();
    const MenuCharaGridRecord record = source.getRecord(index, CharaOwnerType::Friend);
    const int64_t sinceLastPlay = source.getNow() - record.lastPlay;
    if (!record.accepted || sinceLastPlay > kHelperWindow || record.accompanied)
        return false;
    const int64_t rankAbove =
        static_cast<int64_t>(record.userRank) - static_cast<int64_t>(source.getUserRank());
    if (rankAbove > 0)
        return sinceLastPlay <
               kHelperWindow - std::min(kSecondsPerRank * rankAbove, kLongestShortening);
    if (-rankAbove >= kFarBelowRanks)
        return sinceLastPlay < kFarBelowWindow;
    return true;
}

// Friends come first and guests fill up behind them. With at most 16 eligible friends their list
// order is kept; beyond that the 16 most recent players remain, oldest of them first.
std::vector<MenuStateBase_CharaScrollView::SortData>
MenuStateBase_CharaScrollView::chooseHelpers() {
    const MenuCharaGridSource& source = gridSource();
    const int32_t friendCount = source.getCharaCount(CharaOwnerType::Friend);
    std::vector<int> eligible;
    for (int i = 0; i < friendCount; ++i) {
        if (isEligibleHelper(i))
            eligible.push_back(i);
    }
    if (friendCount > kMaxHelperFriends && static_cast<int>(eligible.size()) > kMaxHelperFriends) {
        // Oldest last play first, by exchanging each later earlier player into place; then the
        // most recent players are the last ones.
        std::vector<int32_t> lastPlay;
        for (const int index : eligible)
            lastPlay.push_back(source.getRecord(index, CharaOwnerType::Friend).lastPlay);
        for (size_t l = 0; l < eligible.size(); ++l) {
            for (size_t m = l + 1; m < eligible.size(); ++m) {
                if (lastPlay[m] < lastPlay[l]) {
                    // Both lists are exchanged together, so lastPlay[m] keeps describing
                    // eligible[m].
                    std::swap(lastPlay[l], lastPlay[m]);
                    std::swap(eligible[l], eligible[m]);
                }
            }
        }
        // With 20 eligible friends the first 4, who played longest ago, are dropped.
        eligible.erase(eligible.begin(), eligible.end() - kMaxHelperFriends);
    }

    std::vector<SortData> helpers;
    for (const int index : eligible)
        generateSortData(index, CharaOwnerType::Friend, true, helpers);
    std::vector<SortData> guests;
    for (int g = 0; g < source.getCharaCount(CharaOwnerType::Guest); ++g)
        generateSortData(g, CharaOwnerType::Guest, false, guests);
    // Each guest as often as the offered positions name it.
    const std::vector<int32_t> offered = source.getGuestNum();
    for (size_t n = 0; n < guests.size(); ++n) {
        // guests[n] is the guest at position n, so positions {0, 2, 2} add guest 0 once and guest
        // 2 twice.
        const auto copies = std::count(offered.begin(), offered.end(), static_cast<int32_t>(n));
        for (long copy = 0; copy < copies; ++copy)
            helpers.push_back(guests[n]);
    }
    // The cut falls on the guests at the end, since at most 16 friends stand before them.
    if (helpers.size() > static_cast<size_t>(kMaxHelpers))
        helpers.resize(kMaxHelpers);
    return helpers;
}

void MenuStateBase_CharaScrollView::generateSortData(int index, CharaOwnerType owner,
                                                     bool priorityCandidate,
                                                     std::vector<SortData>& out) {
    const MenuCharaGridRecord record = gridSource().getRecord(index, owner);
    SortData sort;
    sort.mIndex = index;
    sort.mOwnerType = owner;
    sort.mPriority =
        mSortData.getType() == Type::Custom && mSortData.getPriorityFlag() && priorityCandidate;
    sort.mElementMatch = mSortData.getElementFilter(static_cast<Element>(record.element));
    sort.mTribeMatch = mSortData.getTribeFilter(static_cast<Tribe>(record.tribe));
    // Keys and orders are pushed in pairs and must stay equally long, as compareSortData() reads
    // both with one index. A None priority ends the list early with the character ID in that
    // priority's order.
    for (int i = 0; i < MenuCharaSortData::kPriorityCount; ++i) {
        const MenuCharaSortData::Priority priority = mSortData.getData(i);
        sort.mOrders.push_back(priority.getOrder());
        if (priority.getType() == Type::None) {
            sort.mKeys.push_back(record.charaID);
            break;
        }
        sort.mKeys.push_back(keyOf(priority.getType(), record, index, owner));
    }
    // The last tie-breaker; records that still compare equal keep the order in which they were
    // collected.
    sort.mKeys.push_back(record.charaID);
    sort.mOrders.push_back(Order::Ascending);
    out.push_back(std::move(sort));
}

bool MenuStateBase_CharaScrollView::compareSortData(const SortData& a, const SortData& b) {
    for (const auto flag :
         {&SortData::mPriority, &SortData::mElementMatch, &SortData::mTribeMatch}) {
        if (a.*flag != b.*flag)
            return a.*flag;
    }
    for (size_t k = 0; k < a.mKeys.size() && k < b.mKeys.size(); ++k) {
        if (a.mKeys[k] == b.mKeys[k])
            continue;
        const bool smaller = a.mKeys[k] < b.mKeys[k];
        // Equal keys were skipped above, so "not smaller" means strictly greater here, which the
        // sort needs. With keys {5, 120} and {5, 80} and a descending second key, the first record
        // comes first.
        return a.mOrders[k] == Order::Descending ? !smaller : smaller;
    }
    return false;
}
