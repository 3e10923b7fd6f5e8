/*
 * Checks how the chara grid turns records into sorted, marked entries, using a fake source for the
 * player's state. A test fills the source, sets the mode and the sort settings, then has Grid
 * build one record's sort data or the whole list and reads back indices and owners. The source has
 * to be filled first, since building the list reads it. The tests go from sort keys and their
 * comparison to whole orders, then to marks on entries, and end with the choice of helpers among
 * friends and guests.
 */
#include "menu/chara_view/MenuCharaGridSource.h"
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Order = MenuCharaSortData::Order;
using Owner = CharaOwnerType;
using Priority = MenuCharaSortData::Priority;
using SortData = MenuStateBase_CharaScrollView::SortData;
using Type = MenuCharaSortData::Type;
namespace Mode = CharaScrollViewMode;

// A fixed clock: helper() counts last plays back from it, so a case at 36000 s and one at 36001 s
// differ by exactly one second however long the test takes.
constexpr int64_t kNow = 1480561200;
// The player's own rank. helper() adds rankAbove to it, so -60 gives a friend of rank 40 and 54
// one of rank 154.
constexpr int32_t kMyRank = 100;

// Plain records, teams and selections in place of the player's state.
struct FakeSource : MenuCharaGridSource {
    // A record's position in its owner's vector is the index by which the tests name it, so
    // player, friend and guest indices overlap and an entry needs its owner as well.
    std::map<Owner, std::vector<MenuCharaGridRecord>> records;
    std::map<int32_t, std::vector<int32_t>> teams;
    int32_t selectedTeam = 0;
    std::vector<int32_t> guestNum;
    std::vector<int32_t> selection;

    int32_t getCharaCount(Owner owner) const override {
        const auto found = records.find(owner);
        return found == records.end() ? 0 : static_cast<int32_t>(found->second.size());
    }
    MenuCharaGridRecord getRecord(int32_t index, Owner owner) const override {
        // Both at() calls throw for an unknown owner or index, so a read past a list fails the
        // test instead of giving a junk record.
        return records.at(owner).at(index);
    }
    std::vector<int32_t> getTeamIDs() const override {
        std::vector<int32_t> teamIDs;
        for (const auto& team : teams)
            teamIDs.push_back(team.first);
        return teamIDs;
    }
    std::vector<int32_t> getTeamMembers(int32_t teamID) const override {
        const auto found = teams.find(teamID);
        return found == teams.end() ? std::vector<int32_t>() : found->second;
    }
    std::vector<int32_t> getSelectedTeamMembers() const override {
        return getTeamMembers(selectedTeam);
    }
    int32_t getUserRank() const override { return kMyRank; }
    int64_t getNow() const override { return kNow; }
    std::vector<int32_t> getGuestNum() const override { return guestNum; }
    std::vector<int32_t> getCharaMultipleSelectData() const override { return selection; }
};

// The grid's data side over a fake source, with its members in reach.
class Grid : public MenuStateBase_CharaScrollView {
public:
    Grid() {
        auto owned = std::make_unique<FakeSource>();
        // The test keeps a plain pointer to the source it hands over, to change records between
        // two runs. The pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards.
        source = owned.get();
        setGridSource(std::move(owned));
    }
    // (index, owner) of the entries in display order.
    std::vector<std::pair<int, Owner>> order() const {
        std::vector<std::pair<int, Owner>> entries;
        for (const CharaScrollViewData& entry : mCharaScrollViewData)
            entries.emplace_back(entry.mIndex, entry.mOwnerType);
        return entries;
    }
    std::vector<int> indices() const {
        std::vector<int> entries;
        for (const CharaScrollViewData& entry : mCharaScrollViewData)
            entries.push_back(entry.mIndex);
        return entries;
    }
    // Reads the chosen helpers as the grid keeps them before the display sort, so this can differ
    // from indices(): the reuse test sees 0, 1, 0 here while the guest leads the display.
    std::vector<int> helperIndices() const {
        std::vector<int> entries;
        for (const SortData& entry : mHelperSortData)
            entries.push_back(entry.mIndex);
        return entries;
    }
    // A friend list of that mode with the friend set's defaults.
    void friendMode(int mode) {
        mMode = mode;
        // Friend mode goes on before the reset, so that the reset reaches the friend set and not
        // the player's own.
        mSortData.setFriendMode(true);
        mSortData.resetCustomSettings();
    }
    // Without a filter the grid gets an empty std::function, which would throw if it were called;
    // no record is filtered out then.
    void generate(const std::function<bool(int)>& filter = nullptr) {
        generateCharaScrollViewData(filter);
    }
    // Builds the sort data of one record without making a list. The candidate flag is passed
    // straight in, so priority can be tested apart from teams and helpers.
    SortData sortDataOf(int index, Owner owner, bool candidate = false) {
        std::vector<SortData> out;
        generateSortData(index, owner, candidate, out);
        return out.at(0);
    }

    using MenuStateBase_CharaScrollView::mCellCount;
    using MenuStateBase_CharaScrollView::mCharaScrollViewData;
    using MenuStateBase_CharaScrollView::mDataPositions;
    using MenuStateBase_CharaScrollView::mHelperSortData;
    using MenuStateBase_CharaScrollView::mMode;
    using MenuStateBase_CharaScrollView::mReuseHelperSortData;
    using MenuStateBase_CharaScrollView::mSortData;
    using MenuStateBase_CharaScrollView::mTeamCost;

    FakeSource* source = nullptr;
};

MenuCharaGridRecord chara(int charaID, int level = 1, int element = 1, int tribe = 1) {
    MenuCharaGridRecord record;
    record.charaID = charaID;
    record.level = level;
    record.element = element;
    record.tribe = tribe;
    return record;
}

// An accepted friend of the player's rank plus rankAbove who last played secondsAgo.
MenuCharaGridRecord helper(int charaID, int64_t secondsAgo, int rankAbove = 0) {
    MenuCharaGridRecord record = chara(charaID);
    record.accepted = true;
    record.lastPlay = static_cast<int32_t>(kNow - secondsAgo);
    record.userRank = kMyRank + rankAbove;
    return record;
}

// Puts the three priorities into the custom slots and makes Custom the active type. The vector has
// to hold at least three, or at() throws.
void setCustom(MenuCharaSortData& data, std::vector<Priority> priorities, bool flag = false) {
    data.setType(Type::Custom);
    data.setPriorityFlag(flag);
    for (int i = 0; i < 3; ++i)
        data.getCustomData(i) = priorities.at(i);
}

TEST(CharaGridSortData, EachTypeKeysTheRecordByItsOwnField) {
    // The fields hold different values, apart from the two chara IDs that are both 7, so a key
    // taken from the wrong field does not match.
    MenuCharaGridRecord record = chara(7, 33, 4, 6);
    record.uniqueID = 901;
    record.cursorCount = 3;
    record.rarity = 5;
    record.hp = 1200;
    record.st = 340;
    record.cost = 12;
    record.jsonUserRank = 88;
    record.jsonCharaID = 7;
    record.lastPlay = 1480000000;
    MenuCharaGridRecord locked = record;
    locked.locked = true;
    struct Case {
        Type type;
        Owner owner;
        int index;
        const MenuCharaGridRecord& record;
        int32_t key;
    };
    // Owners matter for some types. At index 2 Entry gives 2 for a player or friend but 10002 for
    // a guest, and Login gives a friend's last play where a player or guest gets 36102. Favorite
    // gives 0 for a locked record and 1 for an unlocked one, but 36109 for a guest even when
    // locked.
    const Case cases[] = {
        {Type::Level, Owner::Player, 2, record, 33},
        {Type::ElementOrder, Owner::Player, 2, record, 4},
        {Type::TribeOrder, Owner::Player, 2, record, 6},
        {Type::Cursor, Owner::Player, 2, record, 3},
        {Type::Rarity, Owner::Player, 2, record, 5},
        {Type::HP, Owner::Player, 2, record, 1200},
        {Type::ST, Owner::Player, 2, record, 340},
        {Type::Cost, Owner::Player, 2, record, 12},
        {Type::Obtained, Owner::Player, 2, record, 901},
        {Type::UserRank, Owner::Friend, 2, record, 88},
        {Type::Entry, Owner::Player, 2, record, 2},
        {Type::Entry, Owner::Friend, 2, record, 2},
        {Type::Entry, Owner::Guest, 2, record, 10002},
        {Type::Login, Owner::Friend, 2, record, 1480000000},
        {Type::Login, Owner::Player, 2, record, 36102},
        {Type::Login, Owner::Guest, 2, record, 36102},
        {Type::Favorite, Owner::Player, 2, locked, 0},
        {Type::Favorite, Owner::Friend, 2, record, 1},
        {Type::Favorite, Owner::Friend, 2, locked, 0},
        {Type::Favorite, Owner::Guest, 2, locked, 36109},
        {Type::CharaOrder, Owner::Player, 2, record, 7},
    };
    for (const Case& c : cases) {
        Grid grid;
        grid.source->records[c.owner] = {record, record, c.record};
        grid.mSortData.setType(c.type);
        const SortData sort = grid.sortDataOf(c.index, c.owner);
        // The expected direction comes from MenuCharaSortData itself: the test checks that the
        // grid uses it, not which direction a type has.
        const Order order = MenuCharaSortData::getFixedOrder(c.type);
        // The types in the table fill all three key slots with the same key, and the chara ID 7
        // follows in ascending order as the final tie-break.
        EXPECT_EQ(sort.mKeys, (std::vector<int32_t>{c.key, c.key, c.key, 7}))
            << static_cast<int>(c.type) << " of owner " << static_cast<int>(c.owner);
        EXPECT_EQ(sort.mOrders, (std::vector<Order>{order, order, order, Order::Ascending}));
        EXPECT_EQ(sort.mIndex, c.index);
        EXPECT_EQ(sort.mOwnerType, c.owner);
    }
}

TEST(CharaGridSortData, NoneEndsTheKeysWithTheCharaIDAndTheCharaIDComesLast) {
    struct Case {
        const char* name;
        std::function<void(MenuCharaSortData&)> arrange;
        std::vector<int32_t> keys;
        std::vector<Order> orders;
    };
    // The record has chara ID 7 and level 33. None cuts the keys short: with Level, None, HP the
    // keys are 33, then 7 in None's own descending order, then the closing 7, and HP is not
    // reached. Without a None the three keys stay and the closing ID makes four, even when
    // CharaOrder already gave it. The unknown type 40 is treated like None.
    const Case cases[] = {
        {"active None",
         [](MenuCharaSortData& d) { d.setType(Type::None); },
         {7, 7},
         {Order::Ascending, Order::Ascending}},
        {"custom, None second",
         [](MenuCharaSortData& d) {
             setCustom(d, {{Type::Level, Order::Ascending},
                           {Type::None, Order::Descending},
                           {Type::HP, Order::Descending}});
         },
         {33, 7, 7},
         {Order::Ascending, Order::Descending, Order::Ascending}},
        {"custom, all three",
         [](MenuCharaSortData& d) {
             setCustom(d, {{Type::CharaOrder, Order::Ascending},
                           {Type::Level, Order::Descending},
                           {Type::Level, Order::Descending}});
         },
         {7, 33, 33, 7},
         {Order::Ascending, Order::Descending, Order::Descending, Order::Ascending}},
        {"unknown active key",
         [](MenuCharaSortData& d) { d.setType(static_cast<Type>(40)); },
         {7, 7},
         {Order::Ascending, Order::Ascending}},
    };
    for (const Case& c : cases) {
        Grid grid;
        grid.source->records[Owner::Player] = {chara(7, 33)};
        c.arrange(grid.mSortData);
        const SortData sort = grid.sortDataOf(0, Owner::Player);
        EXPECT_EQ(sort.mKeys, c.keys) << c.name;
        EXPECT_EQ(sort.mOrders, c.orders) << c.name;
    }
}

TEST(CharaGridSortData, PriorityNeedsCustomTheFlagAndACandidateAndFiltersMatchByRecord) {
    // The first row meets the three conditions for priority, and each row after it drops one: the
    // candidate, the flag, then the Custom type.
    const struct {
        Type type;
        bool flag;
        bool candidate;
        bool priority;
    } cases[] = {
        {Type::Custom, true, true, true},
        {Type::Custom, true, false, false},
        {Type::Custom, false, true, false},
        {Type::Level, true, true, false},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.source->records[Owner::Player] = {chara(1, 1, 2, 3)};
        grid.mSortData.setType(c.type);
        grid.mSortData.setPriorityFlag(c.flag);
        // The record has element 2 and tribe 3, so switching off element 2 breaks the element
        // match while the tribe match stands. The result is the same in the Level row as in the
        // Custom ones.
        grid.mSortData.setElementFilter(static_cast<Element>(2), false);
        const SortData sort = grid.sortDataOf(0, Owner::Player, c.candidate);
        EXPECT_EQ(sort.mPriority, c.priority);
        EXPECT_FALSE(sort.mElementMatch);
        EXPECT_TRUE(sort.mTribeMatch);
    }
}

SortData sorted(bool priority, bool element, bool tribe, std::vector<int32_t> keys,
                std::vector<Order> orders) {
    SortData sort;
    sort.mPriority = priority;
    sort.mElementMatch = element;
    sort.mTribeMatch = tribe;
    sort.mKeys = std::move(keys);
    sort.mOrders = std::move(orders);
    return sort;
}

TEST(CharaGridSortData, ComparisonTakesFlagsBeforeKeysAndEachKeyInItsOrder) {
    const auto asc = Order::Ascending;
    const auto desc = Order::Descending;
    // The first three rows set the deciding flag against everything that comes after it: the
    // priority row gives the other side both matches and the lower key, and still has the first
    // side win. In the ascending row the first key, 1 against 2, beats the second, 9 against 0.
    const struct {
        const char* name;
        SortData a;
        SortData b;
        bool aFirst;
        bool bFirst;
    } cases[] = {
        {"priority over every key", sorted(true, false, false, {9}, {asc}),
         sorted(false, true, true, {1}, {asc}), true, false},
        {"element before tribe", sorted(false, true, false, {9}, {asc}),
         sorted(false, false, true, {1}, {asc}), true, false},
        {"tribe before keys", sorted(false, true, true, {9}, {asc}),
         sorted(false, true, false, {1}, {asc}), true, false},
        {"ascending key", sorted(false, true, true, {1, 9}, {asc, asc}),
         sorted(false, true, true, {2, 0}, {asc, asc}), true, false},
        {"descending key", sorted(false, true, true, {1, 9}, {desc, asc}),
         sorted(false, true, true, {2, 0}, {desc, asc}), false, true},
        {"equal first key, second decides", sorted(false, true, true, {5, 3}, {desc, desc}),
         sorted(false, true, true, {5, 4}, {desc, desc}), false, true},
        {"all equal", sorted(false, true, true, {5, 3}, {asc, asc}),
         sorted(false, true, true, {5, 3}, {asc, asc}), false, false},
    };
    for (const auto& c : cases) {
        // Both directions are asked: equal entries have to give false twice, as a strict weak
        // ordering demands, or a standard sort may misbehave.
        EXPECT_EQ(MenuStateBase_CharaScrollView::compareSortData(c.a, c.b), c.aFirst) << c.name;
        EXPECT_EQ(MenuStateBase_CharaScrollView::compareSortData(c.b, c.a), c.bFirst) << c.name;
    }
}

TEST(CharaGridOrder, CustomKeysOrderTheBoxAndEqualRecordsKeepTheirIndexOrder) {
    Grid grid;
    grid.mMode = Mode::Box | Mode::InUseAnyTeam;
    grid.source->records[Owner::Player] = {chara(5, 10), chara(3, 1),  chara(5, 40),
                                           chara(3, 9),  chara(5, 10), chara(1, 1)};
    setCustom(grid.mSortData, {{Type::CharaOrder, Order::Ascending},
                               {Type::Level, Order::Descending},
                               {Type::None, Order::Ascending}});
    grid.generate();
    // Chara 1 is record 5; chara 3 gives record 3 (level 9) before 1 (level 1); chara 5 gives
    // record 2 (level 40), then 0 and 4, equal in both keys and so left in index order.
    EXPECT_EQ(grid.indices(), (std::vector<int>{5, 3, 1, 2, 0, 4}));

    grid.mSortData.setType(Type::Level);
    grid.generate();
    // By level from the highest: 40, then the two tens, then 9. Records 5 and 1 share level 1, so
    // their chara IDs 1 and 3 decide.
    EXPECT_EQ(grid.indices(), (std::vector<int>{2, 0, 4, 3, 5, 1}));
}

TEST(CharaGridOrder, FiltersMoveTheMatchingRecordsFrontElementBeforeTribe) {
    Grid grid;
    grid.source->records[Owner::Player] = {chara(1, 1, 2, 1), chara(2, 1, 1, 2), chara(3, 1, 3, 1),
                                           chara(4, 1, 1, 1), chara(5, 1, 2, 2)};
    // This leaves element 1 on, which records 1 and 3 have; the other records here are of elements
    // 2 and 3.
    for (int e = 2; e <= 5; ++e)
        grid.mSortData.setElementFilter(static_cast<Element>(e), false);
    grid.generate();
    EXPECT_EQ(grid.indices(), (std::vector<int>{1, 3, 0, 2, 4}));

    grid.mSortData.setTribeFilter(static_cast<Tribe>(2), false);
    grid.generate();
    // Element 1 first (tribe 1 before tribe 2), then the others, tribe 1 first.
    EXPECT_EQ(grid.indices(), (std::vector<int>{3, 1, 0, 2, 4}));
    EXPECT_EQ(grid.mCellCount, 5) << "nothing is hidden";
}

TEST(CharaGridOrder, CharactersInUseComeFirstUnderTheCustomPriorityFlag) {
    // Teams numbered from 0, and from 1: every team's members count, whatever its ID.
    const std::map<int32_t, std::vector<int32_t>> teamLists[] = {{{0, {2}}, {1, {3}}},
                                                                 {{1, {2}}, {2, {3}}}};
    for (const auto& teams : teamLists) {
        Grid grid;
        grid.mMode = Mode::Box | Mode::InUseAnyTeam;
        grid.source->records[Owner::Player] = {chara(1), chara(2), chara(3), chara(4)};
        grid.source->teams = teams;
        // By chara ID alone the order would be 0, 1, 2, 3. The team members are records 2 and 3,
        // with the IDs 3 and 4, so it is the flag that brings them forward.
        setCustom(grid.mSortData,
                  {{Type::CharaOrder, Order::Ascending},
                   {Type::None, Order::Ascending},
                   {Type::None, Order::Ascending}},
                  true);
        grid.generate();
        EXPECT_EQ(grid.indices(), (std::vector<int>{2, 3, 0, 1})) << "first team " << teams.begin()->first;
    }
}

TEST(CharaGridEntries, InUseMarksFollowTheMode) {
    // Team 1, the selected one, holds records 1 and 2, and team 0 holds record 3. The pick marks
    // just the selected team and adds up its cost, 20 + 30 = 50; with InUseAnyTeam added it marks
    // both teams and reports 0. BoxExtensionCell adds a sixth entry, which is not in use.
    const struct {
        const char* name;
        int mode;
        std::vector<bool> inUse;
        int teamCost;
    } cases[] = {
        {"team-edit pick: the selected team only, with its cost",
         Mode::TeamEditPick,
         {false, true, true, false, false},
         50},
        {"box: every team",
         Mode::Box | Mode::InUseAnyTeam | Mode::BoxExtensionCell,
         {false, true, true, true, false, false},
         0},
        {"selection screens: every team", 0x38, {false, true, true, true, false}, 0},
        {"no in-use bit", Mode::MarkSelected, {false, false, false, false, false}, 0},
        {"0x14 with another bit is not the pick",
         Mode::TeamEditPick | Mode::InUseAnyTeam,
         {false, true, true, true, false},
         0},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.mMode = c.mode;
        std::vector<MenuCharaGridRecord> box;
        for (int i = 0; i < 5; ++i) {
            box.push_back(chara(i + 1));
            box.back().cost = 10 * (i + 1);
        }
        grid.source->records[Owner::Player] = box;
        grid.source->teams = {{0, {3}}, {1, {0 + 1, 2}}};
        grid.source->selectedTeam = 1;
        grid.generate();
        std::vector<bool> inUse;
        for (const auto& entry : grid.mCharaScrollViewData)
            inUse.push_back(entry.mInUse);
        EXPECT_EQ(inUse, c.inUse) << c.name;
        EXPECT_EQ(grid.mTeamCost, c.teamCost) << c.name;
    }
}

TEST(CharaGridEntries, FriendListsMarkNothingAndListByAcceptance) {
    const struct {
        int mode;
        std::vector<int> indices;
    } cases[] = {
        {Mode::Friends, {0, 2}},
        {Mode::FriendRequests, {1, 3}},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.friendMode(c.mode);
        grid.source->records[Owner::Friend] = {helper(1, 10), chara(2), helper(3, 10), chara(4)};
        // Team members are the player's records. They share their indices 0 to 3 with the friends,
        // which must not be marked in use for that.
        grid.source->teams = {{0, {0, 1, 2, 3}}};
        // The screen's filter does not apply to friends.
        grid.generate([](int) { return false; });
        EXPECT_EQ(grid.indices(), c.indices);
        for (const auto& entry : grid.mCharaScrollViewData) {
            EXPECT_FALSE(entry.mInUse);
            EXPECT_EQ(entry.mOwnerType, Owner::Friend);
        }
    }
}

TEST(CharaGridEntries, FilterSelectionOrderAndBoxExtensionEntry) {
    Grid grid;
    grid.mMode = 0x38 | Mode::BoxExtensionCell;
    grid.source->records[Owner::Player] = {chara(1), chara(2), chara(3), chara(4), chara(5)};
    // Record 2 is not listed and 99 does not exist: both get no place in the order.
    grid.source->selection = {4, 2, 99, 0};
    grid.generate([](int index) { return index != 2; });
    EXPECT_EQ(grid.indices(), (std::vector<int>{0, 1, 3, 4, -1}));
    std::vector<int> orders;
    for (const auto& entry : grid.mCharaScrollViewData)
        orders.push_back(entry.mSelectOrder);
    // A place is the position in the selection plus one, and dropped picks leave gaps: record 4 is
    // first, 2 and 99 would be second and third, so record 0 keeps place 4. Entries not picked,
    // like the extension, have 0.
    EXPECT_EQ(orders, (std::vector<int>{4, 0, 0, 1, 0}));
    EXPECT_EQ(grid.mCellCount, 5);
    // mDataPositions leads from a record index and owner to the place in the list: record 4 sits
    // at 3 because record 2 was filtered out.
    EXPECT_EQ(grid.mDataPositions.at(4).at(Owner::Player), 3);

    // Without the bit nobody has a place.
    grid.mMode = Mode::Box | Mode::InUseAnyTeam;
    grid.generate();
    for (const auto& entry : grid.mCharaScrollViewData)
        EXPECT_EQ(entry.mSelectOrder, 0);
}

TEST(CharaGridEntries, EmptyBoxHoldsOnlyTheBoxExtensionEntry) {
    Grid grid;
    grid.mMode = Mode::Box | Mode::InUseAnyTeam | Mode::BoxExtensionCell;
    grid.generate();
    EXPECT_EQ(grid.indices(), std::vector<int>{-1});
    EXPECT_EQ(grid.mCellCount, 1);
    // Without the bit, the extension entry of the first run has to be gone again, so a run cannot
    // build on the list before it.
    grid.mMode = Mode::Box;
    grid.generate();
    EXPECT_EQ(grid.mCellCount, 0);
}

TEST(CharaGridHelpers, EligibilityByLastPlayRankAndFriendship) {
    struct Case {
        const char* name;
        int rankAbove;
        int64_t secondsAgo;
        bool eligible;
        bool accepted = true;
        bool accompanied = false;
    };
    // The last play window is 36000 s at the player's rank, end included. The bounds of 35400 s at
    // one rank above and 3600 s at 54, both excluded, fit 600 s less per rank: 36000 - 54 x 600 =
    // 3600. At 200 ranks above the bound is still 3600 s. Below the player, 59 ranks keep the full
    // window and 60 cut it to 600 s, excluded.
    const Case cases[] = {
        {"same rank at the window's end", 0, 36000, true},
        {"same rank past the window", 0, 36001, false},
        {"one rank above, 35400 s", 1, 35400, false},
        {"one rank above, 35399 s", 1, 35399, true},
        {"54 ranks above, 3599 s", 54, 3599, true},
        {"54 ranks above, 3600 s", 54, 3600, false},
        {"200 ranks above, 3599 s", 200, 3599, true},
        {"200 ranks above, 3600 s", 200, 3600, false},
        {"60 ranks below, 599 s", -60, 599, true},
        {"60 ranks below, 600 s", -60, 600, false},
        {"59 ranks below, 36000 s", -59, 36000, true},
        {"59 ranks below, 36001 s", -59, 36001, false},
        {"pending request", 0, 10, false, false},
        {"accompanied", 0, 10, false, true, true},
    };
    for (const Case& c : cases) {
        Grid grid;
        grid.mMode = Mode::Helpers;
        MenuCharaGridRecord record = helper(1, c.secondsAgo, c.rankAbove);
        record.accepted = c.accepted;
        record.accompanied = c.accompanied;
        grid.source->records[Owner::Friend] = {record};
        grid.generate();
        EXPECT_EQ(grid.mCellCount, c.eligible ? 1 : 0) << c.name;
    }
}

TEST(CharaGridHelpers, MoreThanSixteenEligibleKeepTheSixteenMostRecentOldestFirst) {
    const struct {
        int friends;
        std::vector<int> helpers;
    } cases[] = {
        // Index order while sixteen or fewer are eligible.
        {16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Index i last played (i * 7) mod 17 hundred seconds ago; index 12 (1600 s) longest
        // ago is left out, the others follow from the oldest last play.
        {17, {7, 2, 14, 9, 4, 16, 11, 6, 1, 13, 8, 3, 15, 10, 5, 0}},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.friendMode(Mode::Helpers);
        // 7 and 17 share no factor, so seventeen friends get seventeen different ages from 0 to
        // 1600 s. All lie inside the window, and no tie leaves the order open.
        for (int i = 0; i < c.friends; ++i)
            grid.source->records[Owner::Friend].push_back(helper(i + 1, 100 * ((i * 7) % 17)));
        grid.generate();
        EXPECT_EQ(grid.helperIndices(), c.helpers) << c.friends;
    }
}

TEST(CharaGridHelpers, ManyFriendRecordsWithSixteenEligibleKeepIndexOrder) {
    Grid grid;
    grid.mMode = Mode::Helpers;
    // The first four friends are past the 36000 s window. The others run from 1600 s ago at index
    // 4 to 100 s at index 19, which leaves exactly sixteen: the limit counts eligible friends, not
    // records.
    for (int i = 0; i < 20; ++i)
        grid.source->records[Owner::Friend].push_back(
            helper(i + 1, i < 4 ? 40000 : 100 * (20 - i)));
    grid.generate();
    EXPECT_EQ(grid.helperIndices(),
              (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST(CharaGridHelpers, GuestsFollowTheFriendsOncePerOfferAndTheListStopsAtTwenty) {
    // count is the whole list and tail its last entries. Sixteen friends at the most leave room
    // for four guests: 18 friends and 4 guests give 16 + 4 = 20, and with 16 friends and 5 guests
    // the 21st entry, guest 4, is dropped.
    const struct {
        const char* name;
        int friends;
        int guests;
        std::vector<int32_t> guestNum;
        std::vector<std::pair<int, Owner>> tail;
        int count;
    } cases[] = {
        {"offered guests only", 2, 3, {0, 2}, {{0, Owner::Guest}, {2, Owner::Guest}}, 4},
        {"a guest offered twice", 2, 3, {1, 1}, {{1, Owner::Guest}, {1, Owner::Guest}}, 4},
        {"offers out of order still list guests in order",
         1,
         3,
         {2, 0},
         {{0, Owner::Guest}, {2, Owner::Guest}},
         3},
        {"18 eligible friends and 4 guests",
         18,
         4,
         {0, 1, 2, 3},
         {{2, Owner::Guest}, {3, Owner::Guest}},
         20},
        {"16 friends and 5 guests: the last guest is cut",
         16,
         5,
         {0, 1, 2, 3, 4},
         {{2, Owner::Guest}, {3, Owner::Guest}},
         20},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.friendMode(Mode::Helpers);
        for (int i = 0; i < c.friends; ++i)
            grid.source->records[Owner::Friend].push_back(helper(i + 1, 100 + i));
        for (int g = 0; g < c.guests; ++g)
            grid.source->records[Owner::Guest].push_back(chara(50 + g));
        grid.source->guestNum = c.guestNum;
        grid.generate();
        const auto order = grid.order();
        // This has to stop the test on failure: with a list shorter than the tail, order.end() -
        // c.tail.size() would point before its start.
        ASSERT_EQ(static_cast<int>(order.size()), c.count) << c.name;
        const std::vector<std::pair<int, Owner>> tail(order.end() - c.tail.size(), order.end());
        EXPECT_EQ(tail, c.tail) << c.name;
        EXPECT_EQ(static_cast<int>(grid.mHelperSortData.size()), c.count) << c.name;
    }
}

TEST(CharaGridHelpers, LoginSortsFriendsNewestFirstThenGuestsFromTheLast) {
    Grid grid;
    grid.mMode = Mode::Helpers;
    grid.mSortData.setFriendMode(true);
    grid.mSortData.setType(Type::Login);
    grid.source->records[Owner::Friend] = {helper(1, 500), helper(2, 100), helper(3, 900)};
    grid.source->records[Owner::Guest] = {chara(4), chara(5), chara(6)};
    grid.source->guestNum = {0, 1, 2};
    grid.generate();
    // A friend's key is its last play, 1480561200 - 100 = 1480561100 for friend 1. A guest's is
    // small, 36102 at index 2 in the key test above, and rises with the index, so a descending
    // sort puts guests last and the highest index first among them.
    EXPECT_EQ(grid.order(), (std::vector<std::pair<int, Owner>>{{1, Owner::Friend},
                                                                {0, Owner::Friend},
                                                                {2, Owner::Friend},
                                                                {2, Owner::Guest},
                                                                {1, Owner::Guest},
                                                                {0, Owner::Guest}}));
}

TEST(CharaGridHelpers, ReusedListKeepsTheChoiceAndMakesEveryEntryACandidate) {
    Grid grid;
    grid.mMode = Mode::Helpers;
    grid.mSortData.setFriendMode(true);
    setCustom(grid.mSortData,
              {{Type::CharaOrder, Order::Descending},
               {Type::None, Order::Ascending},
               {Type::None, Order::Ascending}},
              true);
    grid.source->records[Owner::Friend] = {helper(1, 100), helper(2, 100)};
    grid.source->records[Owner::Guest] = {chara(9)};
    grid.source->guestNum = {0};
    grid.generate();
    // The flag puts friends before the guest, each group by chara ID from the highest.
    EXPECT_EQ(grid.order(), (std::vector<std::pair<int, Owner>>{
                                {1, Owner::Friend}, {0, Owner::Friend}, {0, Owner::Guest}}));

    // Time passes beyond the window; the re-sort keeps the helpers and the guest is a
    // candidate like the friends.
    for (auto& record : grid.source->records[Owner::Friend])
        record.lastPlay -= 40000;
    // With the friends last seen 40100 s ago and no guest on offer, a fresh choice would come out
    // empty. What the next run shows can come from the kept list alone.
    grid.source->guestNum.clear();
    grid.mReuseHelperSortData = true;
    grid.generate();
    EXPECT_EQ(grid.order(), (std::vector<std::pair<int, Owner>>{
                                {0, Owner::Guest}, {1, Owner::Friend}, {0, Owner::Friend}}));
    // The kept list stays in the order of the choice, friends 0 and 1 and then guest 0; sorting
    // orders the display and leaves it alone.
    EXPECT_EQ(grid.helperIndices(), (std::vector<int>{0, 1, 0}));

    // A guest list replaced by a shorter one since the choice: the guest no longer there is left
    // out rather than read past the list's end.
    grid.source->records[Owner::Guest].clear();
    // The reuse flag is still on. Reading guest 0 now would throw in the fake's getRecord(), so
    // the grid has to compare the kept index with the guest count first.
    grid.generate();
    EXPECT_EQ(grid.order(),
              (std::vector<std::pair<int, Owner>>{{1, Owner::Friend}, {0, Owner::Friend}}));
}

}  // namespace
