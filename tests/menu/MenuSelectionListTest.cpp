/*
 * Checks the static functions of MenuSelectionList, which work on two values the caller owns: a
 * list of cells, and a selection of box indices in the order they were picked. A tap changes both
 * together, so the tests compare both after a run of taps. The rule throughout is that a picked
 * cell carries its place in the selection, counted from 1, and an unpicked one carries 0.
 */
#include <gtest/gtest.h>

#include "menu/MenuSelectionList.h"

#include <vector>

namespace {

using Cell = MenuSelectionList::Cell;
using Tap = MenuSelectionList::Tap;

// Cells for box indices 0 to count - 1, all pickable but those listed.
std::vector<Cell> cells(int count, const std::vector<int>& notPickable = {}) {
    std::vector<Cell> out;
    for (int i = 0; i < count; ++i) {
        Cell cell;
        cell.index = i;
        cell.pickable = true;
        for (int n : notPickable)
            cell.pickable = cell.pickable && n != i;
        out.push_back(cell);
    }
    return out;
}

// Reads the numbers in cell order, not in pick order, so one comparison covers the whole list.
std::vector<int32_t> numbers(const std::vector<Cell>& list) {
    std::vector<int32_t> out;
    for (const Cell& cell : list)
        out.push_back(cell.number);
    return out;
}

TEST(MenuSelectionListTest, PicksInOrderAndRefusesWhatCannotBePicked) {
    std::vector<Cell> list = cells(4, {1});
    std::vector<int32_t> selection;
    EXPECT_EQ(MenuSelectionList::tap(selection, list, 3), Tap::Picked);
    EXPECT_EQ(MenuSelectionList::tap(selection, list, 0), Tap::Picked);
    EXPECT_EQ(MenuSelectionList::tap(selection, list, 1), Tap::Refused);
    EXPECT_EQ(selection, (std::vector<int32_t>{3, 0}));
    // Cell 3 was picked first and cell 0 second, which gives 1 and 2 at those positions. The
    // refused cell 1 keeps 0.
    EXPECT_EQ(numbers(list), (std::vector<int32_t>{2, 0, 0, 1}));
}

TEST(MenuSelectionListTest, UnpickRenumbersTheRest) {
    std::vector<Cell> list = cells(5);
    std::vector<int32_t> selection;
    // In these lists a cell's position equals its box index, so the picks 4, 2, 0, 3 get the
    // numbers 1 to 4.
    for (size_t position : {4u, 2u, 0u, 3u})
        MenuSelectionList::tap(selection, list, position);
    // Number 2 of 4 goes: 3 becomes 2 and 4 becomes 3.
    EXPECT_EQ(MenuSelectionList::tap(selection, list, 2), Tap::Unpicked);
    EXPECT_EQ(selection, (std::vector<int32_t>{4, 0, 3}));
    EXPECT_EQ(numbers(list), (std::vector<int32_t>{2, 0, 0, 3, 1}));
}

TEST(MenuSelectionListTest, TenPicksGreyTheRestUntilOneIsUnpicked) {
    std::vector<Cell> list = cells(12);
    std::vector<int32_t> selection;
    for (size_t position = 0; position < 10; ++position)
        ASSERT_EQ(MenuSelectionList::tap(selection, list, position), Tap::Picked);
    // White depends on the cell and on how many are picked: at ten picks even a pickable, unpicked
    // cell is no longer white.
    EXPECT_FALSE(MenuSelectionList::isWhite(list[10], selection.size()));
    EXPECT_EQ(MenuSelectionList::tap(selection, list, 10), Tap::Refused);
    EXPECT_EQ(selection.size(), 10u);

    EXPECT_EQ(MenuSelectionList::tap(selection, list, 0), Tap::Unpicked);
    EXPECT_TRUE(MenuSelectionList::isWhite(list[10], selection.size()));
    EXPECT_TRUE(MenuSelectionList::isWhite(list[0], selection.size()));
    // Cell 1 is still picked, so the room for one more does not make it white.
    EXPECT_FALSE(MenuSelectionList::isWhite(list[1], selection.size()));
    EXPECT_EQ(MenuSelectionList::tap(selection, list, 10), Tap::Picked);
    // Nine picks are left after the unpick, so the new one goes to the end as number 10 and does
    // not inherit the 1 that cell 0 had.
    EXPECT_EQ(list[10].number, 10);
}

TEST(MenuSelectionListTest, RebuildKeepsTheOrderAndDropsWhatCannotBePickedAnyMore) {
    struct Case {
        const char* what;
        std::vector<int32_t> previous;
        std::vector<int> notPickable;
        std::vector<int32_t> selection;
    };
    const Case cases[] = {
        {"same order", {2, 0, 3}, {}, {2, 0, 3}},
        {"locked since", {2, 0, 3}, {0}, {2, 3}},
        {"gone from the box", {5, 1}, {}, {1}},
        {"repeated", {1, 1, 2}, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        // The box holds indices 0 to 3, so the 5 in "gone from the box" matches no cell.
        std::vector<Cell> list = cells(4, c.notPickable);
        list[1].number = 7;  // a stale number is replaced
        const std::vector<int32_t> selection = MenuSelectionList::rebuild(c.previous, list);
        EXPECT_EQ(selection, c.selection) << c.what;
        for (const Cell& cell : list) {
            // The expected number follows from the returned selection, which ties the two results
            // together. With {2, 0, 3} and cell 0 locked the selection is {2, 3}, so cell 3 moves
            // from number 3 to 2.
            int32_t expected = 0;
            for (size_t k = 0; k < selection.size(); ++k) {
                if (selection[k] == cell.index)
                    expected = static_cast<int32_t>(k) + 1;
            }
            EXPECT_EQ(cell.number, expected) << c.what << " cell " << cell.index;
        }
    }
}

TEST(MenuSelectionListTest, ResetUnpicksEverything) {
    std::vector<Cell> list = cells(3);
    std::vector<int32_t> selection;
    MenuSelectionList::tap(selection, list, 1);
    MenuSelectionList::reset(selection, list);
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(numbers(list), (std::vector<int32_t>{0, 0, 0}));
}

}  // namespace
