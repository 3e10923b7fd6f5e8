#pragma once

#include "engine/Value.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MasterTsvReader;

// One data row of a master file, read by column name. A name the header lacks reads the first
// column; a cell past the end of a short row reads as "" (0, 0.0). Valid only while its reader
// lives: loaders read it at once and keep nothing of it.
class MasterTsvRow {
public:
    MasterTsvRow(const MasterTsvReader& reader, uint32_t line) : mReader(&reader), mLine(line) {}

    std::string getString(std::string_view name) const { return std::string(cellOf(name)); }
    // Leading blanks, a sign and the digits up to the first other character, like atoi (clamped
    // to the int32 range); no digits gives 0.
    int32_t getInt(std::string_view name) const { return engine::textToInt(cellOf(name)); }
    // The decimal number the cell begins with, like atof; none gives 0.0.
    float getFloat(std::string_view name) const;
    bool hasColumn(std::string_view name) const;

    // For loaders that take the column map and the cells.
    const std::map<std::string, int>& getColumns() const;
    size_t getCellCount() const;
    // The cell at a 0-based position, "" at or after the end of the row.
    std::string getCell(size_t position) const;
    std::vector<std::string> getCells() const;

private:
    inline std::string_view cellOf(std::string_view name) const;

    const MasterTsvReader* mReader;
    uint32_t mLine;
};

// Reads one tab-separated master file whose first line names the columns. Each line is trimmed of
// spaces, tabs, CR and LF as a whole and split at every TAB; cells are not trimmed one by one.
// A missing or unreadable file reads as an empty one. Main thread; made and dropped within one
// loader call.
class MasterTsvReader {
public:
    // The file of a plain name ("chara_data.tsv") found through the engine's search paths.
    static MasterTsvReader open(const std::string& fileName);

    MasterTsvReader(const MasterTsvReader&) = delete;
    MasterTsvReader& operator=(const MasterTsvReader&) = delete;

    // Whether the header names the column (a repeated name keeps its later position).
    bool hasColumn(std::string_view name) const { return columnOf(name) >= 0; }
    const std::map<std::string, int>& getColumns() const { return mColumns; }
    // The data rows of at least minimumCells cells, in file order.
    std::vector<MasterTsvRow> getRows(size_t minimumCells) const;

private:
    friend class MasterTsvRow;

    static constexpr uint32_t kUnsplit = UINT32_MAX;

    struct Span {
        uint32_t begin;
        uint32_t length;
    };
    // A trimmed data line. Its cells are split on demand: a loader that looks for one record
    // reads one cell of every other row, found by scanning, so only rows read twice are split.
    struct Line {
        uint32_t begin;
        uint32_t end;
        uint32_t firstCell = kUnsplit;
        uint32_t cellCount = 0;
        bool read = false;
    };

    explicit MasterTsvReader(std::string text);
    void readLines();
    // The position of the named column, -1 when the header lacks it. A name asked for before is
    // found in its home slot inline; lookUpColumn() does the rest.
    int columnOf(std::string_view name) const {
        const KnownName& known = mKnownNames[homeSlot(name.data())];
        if (known.text == name.data() && sameText(known.column, name))
            return known.position;
        return lookUpColumn(name);
    }
    int lookUpColumn(std::string_view name) const;
    // Where the cell at position begins, found by scanning; null past the end of the line.
    const char* findCell(const Line& line, size_t position) const;
    bool hasCells(const Line& line, size_t minimumCells) const;
    // A cell of a split line inline; readUnsplitCell() for the first reads of a line.
    std::string_view cellAt(uint32_t lineIndex, size_t position) const {
        const Line& line = mLines[lineIndex];
        if (line.firstCell == kUnsplit)
            return readUnsplitCell(lineIndex, position);
        if (position >= line.cellCount)
            return {};
        const Span& span = mCells[line.firstCell + position];
        return std::string_view(mText.data() + span.begin, span.length);
    }
    std::string_view readUnsplitCell(uint32_t lineIndex, size_t position) const;
    const Line& splitLine(uint32_t line) const;
    // Appends the cells of the trimmed text [begin, end) to mCells.
    void splitCells(size_t begin, size_t end) const;

    // A name a loader asked for, by where its text lies: loaders pass the same texts for every
    // row, so each is looked up once per file (until half the slots are taken; then all are
    // forgotten). The text is compared too, since a temporary
    // name may lie where another one lay before.
    struct KnownName {
        const char* text = nullptr;
        std::string_view column;
        int position = -1;
    };
    static constexpr size_t kKnownNameSlots = 256;

    static size_t homeSlot(const char* text) {
        static_assert(kKnownNameSlots == 256, "the home slot is the top eight bits of the hash");
        return (reinterpret_cast<uintptr_t>(text) * 0x9E3779B97F4A7C15u) >> 56;
    }
    // Whether two texts are equal; column names (4 to 16 bytes as a rule) are compared without a
    // call.
    static bool sameText(std::string_view a, std::string_view b) {
        const size_t size = a.size();
        if (size != b.size())
            return false;
        if (size >= 8 && size <= 16)
            return sameEnds<uint64_t>(a.data(), b.data(), size);
        if (size >= 4 && size < 8)
            return sameEnds<uint32_t>(a.data(), b.data(), size);
        return a == b;
    }
    // Loads of the first and the last width bytes of two texts of one size, which together cover
    // every byte when size <= 2 * width.
    template <class Word>
    static bool sameEnds(const char* a, const char* b, size_t size) {
        Word headA, headB, tailA, tailB;
        std::memcpy(&headA, a, sizeof(Word));
        std::memcpy(&headB, b, sizeof(Word));
        std::memcpy(&tailA, a + size - sizeof(Word), sizeof(Word));
        std::memcpy(&tailB, b + size - sizeof(Word), sizeof(Word));
        return headA == headB && tailA == tailB;
    }

    std::string mText;
    std::map<std::string, int> mColumns;
    // The names of mColumns, for look-ups without a temporary string.
    std::unordered_map<std::string_view, int> mColumnIndex;
    mutable KnownName mKnownNames[kKnownNameSlots];
    mutable size_t mKnownNameCount = 0;
    // Split state changes as rows are read.
    mutable std::vector<Line> mLines;
    mutable std::vector<Span> mCells;
};

std::string_view MasterTsvRow::cellOf(std::string_view name) const {
    const int column = mReader->columnOf(name);
    return mReader->cellAt(mLine, column < 0 ? 0 : static_cast<size_t>(column));
}
