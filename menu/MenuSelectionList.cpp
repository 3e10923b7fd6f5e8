/*
 * Keeps two records of one choice in step: the selection vector holds box indices in pick order,
 * and a cell's number mirrors its place there. A pick appends and sets one number, while removal,
 * rebuild and reset derive all numbers afresh through renumber. The caller owns both vectors and
 * must pass a matching pair.
 */
#include "menu/MenuSelectionList.h"

#include <algorithm>
#include <cassert>

bool MenuSelectionList::isWhite(const Cell& cell, size_t selectedCount) {
    return cell.pickable && cell.number == 0 && selectedCount < kMaxCount;
}

MenuSelectionList::Tap MenuSelectionList::tap(std::vector<int32_t>& selection,
                                              std::vector<Cell>& cells, size_t position) {
    assert(position < cells.size());
    Cell& cell = cells[position];
    if (isWhite(cell, selection.size())) {
        selection.push_back(cell.index);
        cell.number = static_cast<int32_t>(selection.size());
        return Tap::Picked;
    }
    // A number of 0 wraps round to the largest size_t here, so the check below must come before
    // place is used.
    const auto place = static_cast<size_t>(cell.number) - 1;
    if (cell.number == 0 || place >= selection.size())
        return Tap::Refused;
    selection.erase(selection.begin() + static_cast<std::ptrdiff_t>(place));
    // Closes the gap: unpicking 4 from 7, 4, 9 leaves 7, 9, and the cell of 9 goes from 3 to 2.
    renumber(selection, cells);
    return Tap::Unpicked;
}

std::vector<int32_t> MenuSelectionList::rebuild(const std::vector<int32_t>& previous,
                                                std::vector<Cell>& cells) {
    std::vector<int32_t> selection;
    for (int32_t index : previous) {
        if (selection.size() == kMaxCount)
            break;
        if (std::find(selection.begin(), selection.end(), index) != selection.end())
            continue;
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [index](const Cell& c) { return c.index == index; });
        if (cell != cells.end() && cell->pickable)
            selection.push_back(index);
    }
    renumber(selection, cells);
    return selection;
}

void MenuSelectionList::renumber(const std::vector<int32_t>& selection, std::vector<Cell>& cells) {
    for (Cell& cell : cells) {
        const auto place = std::find(selection.begin(), selection.end(), cell.index);
        cell.number = place == selection.end() ? 0 : static_cast<int32_t>(place - selection.begin()) + 1;
    }
}

void MenuSelectionList::reset(std::vector<int32_t>& selection, std::vector<Cell>& cells) {
    selection.clear();
    renumber(selection, cells);
}
