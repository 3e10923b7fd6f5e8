/*
 * Checks planHistoryChange with a table: a history, an operation, a requested screen number and
 * the battle shop flag go in, and the operation to run, the screen to show, the new history and
 * the leave flag come out. A row reaches the single test body through GetParam, where its plain
 * numbers become MenuState values and the four results are compared. No scene or shared state is
 * involved, so the rows don't depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuHistoryChange.h"

namespace {

using History = std::vector<int>;

// Four inputs come first, then the four expected results. The rows fill the fields by position, so
// moving or inserting a field shifts the meaning of the values after it.
struct HistoryCase {
    const char* name;
    History before;
    MenuStateHistory operation;
    int number;
    bool battleShop;
    // Differs from the requested operation when the history is too short for it: Back 0 on {56}
    // becomes Reset to 1, or Push of 59 in the battle shop.
    MenuStateHistory expectedOperation;
    int expectedShown;
    History expectedAfter;
    bool expectedLeavesBattleShop;
};

// The casts are unchecked, which lets a row use a number whether or not MenuState names it.
std::vector<MenuState> states(const History& numbers) {
    std::vector<MenuState> result;
    for (int number : numbers)
        result.push_back(static_cast<MenuState>(number));
    return result;
}

class MenuHistoryChangeTest : public testing::TestWithParam<HistoryCase> {};

TEST_P(MenuHistoryChangeTest, GivesTheShownScreenAndTheNewHistory) {
    const HistoryCase& c = GetParam();
    const MenuHistoryChange change = planHistoryChange(
        states(c.before), c.operation, static_cast<MenuState>(c.number), c.battleShop);
    EXPECT_EQ(change.operation, c.expectedOperation);
    EXPECT_EQ(static_cast<int>(change.shown), c.expectedShown);
    EXPECT_EQ(change.history, states(c.expectedAfter));
    EXPECT_EQ(change.leavesBattleShop, c.expectedLeavesBattleShop);
}

constexpr MenuStateHistory Replace = MenuStateHistory::Replace;
constexpr MenuStateHistory Push = MenuStateHistory::Push;
constexpr MenuStateHistory Back = MenuStateHistory::Back;
constexpr MenuStateHistory Reset = MenuStateHistory::Reset;
constexpr MenuStateHistory Exit = MenuStateHistory::Exit;

// Back with a number first drops the last entry, then looks for the number in the rest and cuts
// behind it. {1, 9, 10, 9} with Back 9 becomes {1, 9, 10} and then {1, 9}. {1, 9, 10} with Back 10
// loses its only 10, so the history ends empty although 10 is still shown. The lambda at the end
// makes the row names the test names, so they have to be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, MenuHistoryChangeTest,
    testing::Values(
        HistoryCase{"ReplaceTakesTheLastPlace", {1, 2}, Replace, 3, false, Replace, 3, {1, 3},
                    false},
        HistoryCase{"ReplaceWithItselfKeepsTheLength", {1, 2, 3}, Replace, 3, false, Replace, 3,
                    {1, 2, 3}, false},
        HistoryCase{"ReplaceOnAnEmptyHistoryAppends", {}, Replace, 56, false, Replace, 56, {56},
                    false},
        HistoryCase{"PushAppends", {1}, Push, 56, false, Push, 56, {1, 56}, false},
        HistoryCase{"BackZeroShowsTheEntryBelow", {1, 9, 56}, Back, 0, false, Back, 9, {1, 9},
                    false},
        HistoryCase{"BackToAnEarlierEntryDropsWhatFollows", {1, 9, 10, 15}, Back, 9, false, Back,
                    9, {1, 9}, false},
        HistoryCase{"BackDropsAnEqualLastEntryFirst", {1, 9, 10, 9}, Back, 9, false, Back, 9,
                    {1, 9}, false},
        HistoryCase{"BackToANumberOnlyLastEmptiesTheHistory", {1, 9, 10}, Back, 10, false, Back,
                    10, {}, false},
        HistoryCase{"BackToAnAbsentNumberEmptiesTheHistory", {1, 9, 10}, Back, 26, false, Back,
                    26, {}, false},
        HistoryCase{"BackWithANumberOnAnEmptyHistoryShowsIt", {}, Back, 26, false, Back, 26, {},
                    false},
        HistoryCase{"ResetZeroGoesToTheFirstEntry", {1, 9, 10}, Reset, 0, false, Reset, 1, {1},
                    false},
        HistoryCase{"ResetToANumber", {1, 9, 10}, Reset, 25, false, Reset, 25, {25}, false},
        HistoryCase{"ExitKeepsTheHistory", {1, 78}, Exit, 0, false, Exit, 0, {1, 78}, false},
        HistoryCase{"OtherOperationKeepsTheHistory", {1, 9}, static_cast<MenuStateHistory>(7), 10,
                    false, static_cast<MenuStateHistory>(7), 10, {1, 9}, false},
        // Too short for the operation: the home screen, or the battle shop is left.
        HistoryCase{"BackZeroFromTheOnlyEntryGoesHome", {56}, Back, 0, false, Reset, 1, {1},
                    false},
        HistoryCase{"BackZeroOnAnEmptyHistoryGoesHome", {}, Back, 0, false, Reset, 1, {1}, false},
        HistoryCase{"ResetZeroOnAnEmptyHistoryGoesHome", {}, Reset, 0, false, Reset, 1, {1},
                    false},
        HistoryCase{"BackZeroFromTheOnlyEntryLeavesTheBattleShop", {56}, Back, 0, true, Push, 59,
                    {56, 59}, true},
        HistoryCase{"ResetZeroOnAnEmptyHistoryLeavesTheBattleShop", {}, Reset, 0, true, Push, 59,
                    {59}, true},
        HistoryCase{"BattleShopBacksAsAnyMenuWhileTheHistoryAllows", {56, 57}, Back, 0, true,
                    Back, 56, {56}, false}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

}  // namespace
