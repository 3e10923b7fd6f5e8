/*
 * Checks the sort and filter settings of the chara lists: an active sort key, three custom
 * priorities, a priority flag and fourteen filters. They are kept in UserData's local data under
 * keys ending in _chara or _friend, and the mode flags, set before loadData, choose between the
 * two sets. Loading replaces values that the mode cannot sort by, and saving writes the whole set
 * back. The tests store raw numbers, load an object through loaded() and compare the outcome;
 * getData then gives the key and order for one sorting step.
 */
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/chara_view/MenuCharaSortData.h"
#include "support/PlayerDataTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Order = MenuCharaSortData::Order;
using Priority = MenuCharaSortData::Priority;
using Type = MenuCharaSortData::Type;

// Friend reads the _friend keys. Chara and PictureBook share the _chara keys, and the picture book
// then sets its own active type.
enum class Mode { Chara, Friend, PictureBook };

// Takes a non-const reference because getCustomData returns the stored priority itself, which
// tests also assign through. The copies returned here do not follow later changes.
std::vector<Priority> prioritiesOf(MenuCharaSortData& data) {
    return {data.getCustomData(0), data.getCustomData(1), data.getCustomData(2)};
}

// The fourteen filters: five elements, then nine tribes.
std::vector<bool> filtersOf(const MenuCharaSortData& data) {
    // Both enums are counted from 1; 0 names no element and no tribe.
    std::vector<bool> filters;
    for (int e = 1; e <= 5; ++e)
        filters.push_back(data.getElementFilter(static_cast<Element>(e)));
    for (int t = 1; t <= 9; ++t)
        filters.push_back(data.getTribeFilter(static_cast<Tribe>(t)));
    return filters;
}

class MenuCharaSortDataTest : public PlayerDataTest {
protected:
    static MenuCharaSortData loaded(Mode mode) {
        MenuCharaSortData data;
        // Both flags are set before loadData, which picks the key set and the defaults by them.
        // Set later, they would come too late for Friend to read its own keys.
        data.setFriendMode(mode == Mode::Friend);
        data.setPictureBookMode(mode == Mode::PictureBook);
        data.loadData();
        return data;
    }
    static UserData& settings() { return UserData::getInstance(); }
};

TEST_F(MenuCharaSortDataTest, NothingStoredLoadsTheListDefaults) {
    const struct {
        Mode mode;
        Type defaultType;
    } cases[] = {{Mode::Chara, Type::CharaOrder},
                 {Mode::Friend, Type::Entry},
                 {Mode::PictureBook, Type::CharaOrder}};
    for (const auto& c : cases) {
        MenuCharaSortData data = loaded(c.mode);
        EXPECT_EQ(data.getType(), c.defaultType);
        EXPECT_FALSE(data.getPriorityFlag());
        EXPECT_EQ(prioritiesOf(data), (std::vector<Priority>{{c.defaultType, Order::Ascending},
                                                             {Type::None, Order::Ascending},
                                                             {Type::None, Order::Ascending}}));
        EXPECT_EQ(filtersOf(data), std::vector<bool>(14, true));
    }
}

TEST_F(MenuCharaSortDataTest, LoadReadsTheSetOfItsModeAndReplacesWhatTheModeCannotSort) {
    struct Case {
        const char* name;
        Mode mode;
        std::function<void(UserData&)> store;
        Type type;
        std::vector<Priority> priorities;
    };
    const Case cases[] = {
        {"character set as stored",
         Mode::Chara,
         [](UserData& s) {
             s.setInt("sort_type_chara", 9);
             s.setInt("priority_1_type_chara", 5);
             // The flag is read the other way round from its key: true loads as Descending, false
             // or a missing flag as Ascending. Saving writes it the same way, so a round trip
             // keeps the order.
             s.setBool("priority_1_is_ascending_chara", true);
             s.setInt("priority_2_type_chara", 9);
             s.setInt("priority_3_type_chara", 5);
             s.setBool("priority_3_is_ascending_chara", false);
         },
         Type::Obtained,
         {{Type::Rarity, Order::Descending},
          {Type::Obtained, Order::Ascending},
          {Type::Rarity, Order::Ascending}}},
        {"friend set ignores the character set",
         Mode::Friend,
         [](UserData& s) { s.setInt("sort_type_chara", 1); },
         Type::Entry,
         {{Type::Entry, Order::Ascending},
          {Type::None, Order::Ascending},
          {Type::None, Order::Ascending}}},
        {"friend list knows no order obtained",
         Mode::Friend,
         [](UserData& s) {
             // 9 is Obtained, which the friend list replaces by Entry both as active type and as
             // priority. The Descending order stored with it is kept, and 13, Login, passes.
             s.setInt("sort_type_friend", 9);
             s.setInt("priority_1_type_friend", 9);
             s.setBool("priority_1_is_ascending_friend", true);
             s.setInt("priority_3_type_friend", 13);
         },
         Type::Entry,
         {{Type::Entry, Order::Descending},
          {Type::None, Order::Ascending},
          {Type::Login, Order::Ascending}}},
        {"picture book sorts by chara order, priorities kept",
         Mode::PictureBook,
         [](UserData& s) {
             // As the active type 9 gives way to CharaOrder, but the same 9 as a priority stays.
             s.setInt("sort_type_chara", 9);
             s.setInt("priority_2_type_chara", 9);
         },
         Type::CharaOrder,
         {{Type::CharaOrder, Order::Ascending},
          {Type::Obtained, Order::Ascending},
          {Type::None, Order::Ascending}}},
        {"values naming no key",
         Mode::Chara,
         [](UserData& s) {
             // 16 names no type. 12, Custom, is valid as the active type only, so as a priority it
             // falls back like -1: the first priority to the default type, the others to None.
             s.setInt("sort_type_chara", 16);
             s.setInt("priority_1_type_chara", 12);
             s.setInt("priority_2_type_chara", -1);
             s.setInt("priority_3_type_chara", 12);
         },
         Type::CharaOrder,
         {{Type::CharaOrder, Order::Ascending},
          {Type::None, Order::Ascending},
          {Type::None, Order::Ascending}}},
        {"None and Custom as active keys",
         Mode::Friend,
         [](UserData& s) {
             // Custom and None are values in their own right here. A stored 0 keeps the first
             // priority at None, whereas a missing one would give Entry.
             s.setInt("sort_type_friend", 12);
             s.setInt("priority_1_type_friend", 0);
         },
         Type::Custom,
         {{Type::None, Order::Ascending},
          {Type::None, Order::Ascending},
          {Type::None, Order::Ascending}}},
        {"values of another kind read as 0 and false",
         Mode::Chara,
         [](UserData& s) {
             // A value of the wrong kind is not the same as a missing one: the string "1" reads as
             // 0 and gives None, not the default CharaOrder. The integer 1 under a flag reads as
             // false, hence Ascending.
             s.setString("sort_type_chara", "1");
             s.setInt("priority_1_is_ascending_chara", 1);
         },
         Type::None,
         {{Type::CharaOrder, Order::Ascending},
          {Type::None, Order::Ascending},
          {Type::None, Order::Ascending}}},
    };
    for (const Case& c : cases) {
        // UserData is a singleton, so each case must start from fresh settings or it would see the
        // keys of the one before.
        settings().initLocalData();
        c.store(settings());
        MenuCharaSortData data = loaded(c.mode);
        EXPECT_EQ(data.getType(), c.type) << c.name;
        EXPECT_EQ(prioritiesOf(data), c.priorities) << c.name;
    }
}

TEST_F(MenuCharaSortDataTest, FilterFlagHoldsElementsInTheLowBitsAndTribesAbove) {
    // Element e is bit e - 1 and tribe t is bit t + 4. In the third case 0x20 is bit 5, tribe 1,
    // 0x2000 is bit 13, tribe 9, and 0x1 is element 1.
    const struct {
        int stored;
        std::vector<bool> filters;
    } cases[] = {
        {0, std::vector<bool>(14, false)},
        {31, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x20 | 0x2000 | 0x1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
        // Bits 14 and up mean nothing.
        {0x4000, std::vector<bool>(14, false)},
        {0x7FFFFFFF, std::vector<bool>(14, true)},
    };
    for (const auto& c : cases) {
        settings().setInt("filter_flag_friend", c.stored);
        EXPECT_EQ(filtersOf(loaded(Mode::Friend)), c.filters) << c.stored;
    }
}

TEST_F(MenuCharaSortDataTest, SaveWritesEveryKeyOfItsSetAndStoresTheSettings) {
    // Starting with bits above 13 set shows that they are dropped on saving: the expected value is
    // 0x3FFF without 0x2 for element 2 and 0x2000 for tribe 9, which is 0x1FFD.
    settings().setInt("filter_flag_chara", 0x7FFFFFFF);
    MenuCharaSortData data = loaded(Mode::Chara);
    data.setType(Type::Custom);
    data.setPriorityFlag(true);
    data.getCustomData(0) = Priority(Type::Level, Order::Descending);
    data.getCustomData(1) = Priority(Type::Login, Order::Ascending);
    data.getCustomData(2) = Priority(Type::Level, Order::Descending);
    data.setElementFilter(static_cast<Element>(2), false);
    data.setTribeFilter(static_cast<Tribe>(9), false);
    data.saveData();

    // The local variable hides the fixture's stored(), so the call needs this->.
    const json11::Json stored = parse(this->stored("local_json"));
    // json11 keeps object keys sorted, so comparing the dumps also catches a key too many or too
    // few.
    EXPECT_EQ(stored.dump(), json11::Json(json11::Json::object{
                                              {"filter_flag_chara", 0x3FFF & ~0x2 & ~0x2000},
                                              {"priority_1_is_ascending_chara", true},
                                              {"priority_1_type_chara", 1},
                                              {"priority_2_is_ascending_chara", false},
                                              {"priority_2_type_chara", 13},
                                              {"priority_3_is_ascending_chara", true},
                                              {"priority_3_type_chara", 1},
                                              {"priority_flag_chara", true},
                                              {"sort_type_chara", 12},
                                          })
                                 .dump());

    // What was saved reads back the same.
    settings().loadLocalData();
    MenuCharaSortData again = loaded(Mode::Chara);
    EXPECT_EQ(again.getType(), Type::Custom);
    EXPECT_TRUE(again.getPriorityFlag());
    EXPECT_EQ(prioritiesOf(again), prioritiesOf(data));
    EXPECT_EQ(filtersOf(again), filtersOf(data));
}

TEST_F(MenuCharaSortDataTest, FriendListSavesObtainedAsItIsThenSortsByEntry) {
    MenuCharaSortData data = loaded(Mode::Friend);
    data.setType(Type::Obtained);
    data.saveData();
    // The stored settings get the raw 9; only afterwards does saveData turn the object's own type
    // into Entry. The next load makes the same replacement.
    EXPECT_EQ(parse(stored("local_json"))["sort_type_friend"].int_value(), 9);
    EXPECT_EQ(data.getType(), Type::Entry);
    EXPECT_EQ(loaded(Mode::Friend).getType(), Type::Entry);

    // Outside friend mode Obtained stays.
    MenuCharaSortData chara = loaded(Mode::Chara);
    chara.setType(Type::Obtained);
    chara.saveData();
    EXPECT_EQ(chara.getType(), Type::Obtained);
}

TEST_F(MenuCharaSortDataTest, GetDataGivesTheActiveKeyWithItsFixedOrderAtEveryStep) {
    // A type other than Custom sorts by itself at each of the three steps, in an order fixed by
    // type: Level runs Descending, Cost Ascending. Numbers that name no type give None.
    const struct {
        Type type;
        Priority expected;
    } cases[] = {
        {Type::None, {Type::None, Order::Ascending}},
        {Type::Level, {Type::Level, Order::Descending}},
        {Type::ElementOrder, {Type::ElementOrder, Order::Ascending}},
        {Type::TribeOrder, {Type::TribeOrder, Order::Ascending}},
        {Type::Cursor, {Type::Cursor, Order::Descending}},
        {Type::Rarity, {Type::Rarity, Order::Descending}},
        {Type::HP, {Type::HP, Order::Descending}},
        {Type::ST, {Type::ST, Order::Descending}},
        {Type::Cost, {Type::Cost, Order::Ascending}},
        {Type::Obtained, {Type::Obtained, Order::Ascending}},
        {Type::UserRank, {Type::UserRank, Order::Descending}},
        {Type::Entry, {Type::Entry, Order::Ascending}},
        {Type::Login, {Type::Login, Order::Descending}},
        {Type::Favorite, {Type::Favorite, Order::Ascending}},
        {Type::CharaOrder, {Type::CharaOrder, Order::Ascending}},
        {static_cast<Type>(16), {Type::None, Order::Ascending}},
        {static_cast<Type>(-1), {Type::None, Order::Ascending}},
    };
    MenuCharaSortData data;
    for (const auto& c : cases) {
        data.setType(c.type);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(data.getData(i), c.expected) << static_cast<int>(c.type) << " step " << i;
    }

    // With Custom the step index matters: getData now returns that priority with its own order, so
    // HP can run Ascending here although it is Descending as an active type. Step 0 is the default
    // of an object that was never loaded.
    data.setType(Type::Custom);
    data.getCustomData(1) = Priority(Type::HP, Order::Ascending);
    EXPECT_EQ(data.getData(0), Priority(Type::CharaOrder, Order::Ascending));
    EXPECT_EQ(data.getData(1), Priority(Type::HP, Order::Ascending));
    EXPECT_EQ(data.getData(2), Priority(Type::None, Order::Ascending));
}

TEST_F(MenuCharaSortDataTest, ResetsAndCheckKeepWhatTheyDoNotConcern) {
    MenuCharaSortData data;
    data.setFriendMode(true);
    data.setType(Type::HP);
    data.setPriorityFlag(true);
    data.getCustomData(0) = Priority(Type::Obtained, Order::Descending);
    data.getCustomData(1) = Priority(Type::Obtained, Order::Ascending);
    data.getCustomData(2) = Priority(Type::Level, Order::Descending);
    data.setElementFilter(static_cast<Element>(1), false);

    // In friend mode the check exchanges Obtained for Entry and keeps each order, even where two
    // priorities end up with the same key. The active type HP and the third priority are left
    // alone.
    data.checkCustomSettings();
    EXPECT_EQ(data.getType(), Type::HP);
    EXPECT_EQ(prioritiesOf(data), (std::vector<Priority>{{Type::Entry, Order::Descending},
                                                         {Type::Entry, Order::Ascending},
                                                         {Type::Level, Order::Descending}}));

    data.resetCustomSettings();
    EXPECT_EQ(data.getType(), Type::Entry);
    EXPECT_FALSE(data.getPriorityFlag());
    EXPECT_EQ(prioritiesOf(data), (std::vector<Priority>{{Type::Entry, Order::Ascending},
                                                         {Type::None, Order::Ascending},
                                                         {Type::None, Order::Ascending}}));
    // The custom reset does not touch the filters; they have a reset of their own.
    EXPECT_FALSE(data.getElementFilter(static_cast<Element>(1)));
    data.resetFilterSettings();
    EXPECT_EQ(filtersOf(data), std::vector<bool>(14, true));

    // Outside friend mode the check leaves Obtained.
    MenuCharaSortData chara;
    chara.getCustomData(0) = Priority(Type::Obtained, Order::Ascending);
    chara.checkCustomSettings();
    EXPECT_EQ(chara.getCustomData(0).getType(), Type::Obtained);
}

TEST_F(MenuCharaSortDataTest, ValuesOutsideTheElementsAndTribesHaveNoFilter) {
    MenuCharaSortData data;
    // The bounds matter because elements and tribes share one flag word: element 6 would land on
    // bit 5, tribe 1, and tribe 0 on bit 4, element 5. Both bits are on by default, so an
    // unchecked read would return true.
    for (const int value : {0, 6, -1}) {
        data.setElementFilter(static_cast<Element>(value), true);
        EXPECT_FALSE(data.getElementFilter(static_cast<Element>(value))) << value;
    }
    for (const int value : {0, 10}) {
        data.setTribeFilter(static_cast<Tribe>(value), true);
        EXPECT_FALSE(data.getTribeFilter(static_cast<Tribe>(value))) << value;
    }
    EXPECT_EQ(filtersOf(data), std::vector<bool>(14, true));
}

TEST_F(MenuCharaSortDataTest, LabelsComeFromTheTextTableOrAreLiterals) {
    // ElementOrder takes its text from the key ending in tribe and TribeOrder from the one ending
    // in type. Login, Favorite and CharaOrder have no row here and still give text, while Cost
    // gives an empty one.
    writeMaster("localize_ja.txt",
                "\"menu/sprite/button_text_tribe\" = \"属性\";\n"
                "\"menu/sprite/button_text_type\" = \"種族\";\n"
                "\"menu/sprite/button_text_level\" = \"レベル\";\n");
    vlt::LocalizeString::getInstance()->load();
    const struct {
        Type type;
        std::string label;
    } cases[] = {
        {Type::ElementOrder, "属性"},
        {Type::TribeOrder, "種族"},
        {Type::Level, "レベル"},
        {Type::Login, "ログイン"},
        {Type::Favorite, "お気に入り"},
        {Type::CharaOrder, "キャラ順"},
        {Type::Cost, ""},
        {static_cast<Type>(16), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuCharaSortData::getLabel(c.type), c.label) << static_cast<int>(c.type);
}

}  // namespace
