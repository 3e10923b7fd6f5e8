#pragma once

#include <cstdint>

// A cell of a 3×3 grid: x is the column, y the row, both 0 to 2. Its index x + 3y runs row by
// row: row 0 holds indices 0, 1, 2, row 2 holds 6, 7, 8. A plain value; + does not bound.
struct CellPosition {
    int32_t x = 0;
    int32_t y = 0;

    CellPosition() = default;
    CellPosition(int32_t column, int32_t row) : x(column), y(row) {}
    explicit CellPosition(int32_t index) : x(index % 3), y(index / 3) {}

    int32_t getIndex() const { return getIndex(x, y); }
    static int32_t getIndex(int32_t column, int32_t row) { return column + 3 * row; }

    bool operator==(const CellPosition& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CellPosition& other) const { return !(*this == other); }
    CellPosition operator+(const CellPosition& other) const {
        return CellPosition(x + other.x, y + other.y);
    }
};
