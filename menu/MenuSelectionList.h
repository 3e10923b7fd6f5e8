#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The multiple selection of the power-up materials and the sale: box indices (owner type 0) in
// selection order, at most kMaxCount, and the list's cells numbered by their place in it. The
// rules only; the screens show what they decide (grey cells, the number badges).
class MenuSelectionList {
public:
    static constexpr size_t kMaxCount = 10;

    // One cell of the list.
    struct Cell {
        int32_t index = 0;
        // Neither the base, nor in a team, nor locked.
        bool pickable = false;
        // 1-based place in the selection; 0 when not picked.
        int32_t number = 0;
    };
    enum class Tap { Picked, Refused, Unpicked };

    // Whether a cell shows white and takes a pick: pickable, not picked and fewer than
    // kMaxCount picked. Every other cell shows grey.
    static bool isWhite(const Cell& cell, size_t selectedCount);
    // The tap on cells[position]: a white cell is appended; a picked one is erased and the rest
    // renumbered; any other is refused and nothing changes.
    static Tap tap(std::vector<int32_t>& selection, std::vector<Cell>& cells, size_t position);
    // The earlier selection in its order, without the indices that have no pickable cell any
    // more and without repeats, and the cells numbered from it.
    static std::vector<int32_t> rebuild(const std::vector<int32_t>& previous,
                                        std::vector<Cell>& cells);
    // Every cell's number from its place in selection.
    static void renumber(const std::vector<int32_t>& selection, std::vector<Cell>& cells);
    // Nothing picked.
    static void reset(std::vector<int32_t>& selection, std::vector<Cell>& cells);
};
