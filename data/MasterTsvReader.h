#pragma once

#include "engine/FileUtils.h"
#include "engine/Value.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MasterTsvReader;

// A column of one reader's header, looked up once so that a loader reads it from every row by its
// position. A name the header lacks stands for the first column, as it does when read by name, or
// for no cell at all (an empty one in every row) when looked up with getColumnOrEmpty().
class MasterTsvColumn {
public:
    MasterTsvColumn() = default;

    bool isInHeader() const { return mInHeader; }

private:
    friend class MasterTsvReader;
    friend class MasterTsvRow;

    static constexpr uint32_t kNoCell = UINT32_MAX;

    MasterTsvColumn(uint32_t position, bool inHeader) : mPosition(position), mInHeader(inHeader) {}

    uint32_t mPosition = kNoCell;
    bool mInHeader = false;
};

// One data row of a master file, read by column name or by a column looked up before. A name the
// header lacks reads the first column; a cell past the end of a short row reads as "" (0, 0.0).
// Valid only while its reader lives: loaders read it at once and keep nothing of it.
class MasterTsvRow {
public:
    MasterTsvRow(const MasterTsvReader& reader, uint32_t line) : mReader(&reader), mLine(line) {}

    std::string getString(std::string_view name) const { return std::string(cellOf(name)); }
    std::string getString(MasterTsvColumn column) const { return std::string(cellOf(column)); }
    // The cell's bytes, valid while the reader lives: for copying into a string a loader keeps.
    std::string_view getText(std::string_view name) const { return cellOf(name); }
    std::string_view getText(MasterTsvColumn column) const { return cellOf(column); }
    // Leading blanks, a sign and the digits up to the first other character, like atoi (clamped
    // to the int32 range); no digits gives 0.
    inline int32_t getInt(std::string_view name) const;
    inline int32_t getInt(MasterTsvColumn column) const;
    // The decimal number the cell begins with, like atof; none gives 0.0.
    float getFloat(std::string_view name) const;
    float getFloat(MasterTsvColumn column) const;
    bool hasColumn(std::string_view name) const;
    // The reader's set of columns of that type (see MasterTsvReader::getColumnSet).
    template <class Columns>
    const Columns& getColumnSet() const;

    // For loaders that take the column map and the cells.
    const std::map<std::string, int>& getColumns() const;
    size_t getCellCount() const;
    // The cell at a 0-based position, "" at or after the end of the row.
    std::string getCell(size_t position) const;
    std::vector<std::string> getCells() const;

private:
    inline std::string_view cellOf(std::string_view name) const;
    inline std::string_view cellOf(MasterTsvColumn column) const;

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
    // Leaves its buffers to the next reader of the thread.
    ~MasterTsvReader();

    // Whether the header names the column (a repeated name keeps its later position).
    bool hasColumn(std::string_view name) const { return columnOf(name) >= 0; }
    // The column of the name, for reading it from every row without looking the name up again.
    MasterTsvColumn getColumn(std::string_view name) const {
        const int position = columnOf(name);
        return position < 0 ? MasterTsvColumn(0, false)
                            : MasterTsvColumn(static_cast<uint32_t>(position), true);
    }
    // The column of the name, or, when the header lacks it, a column that reads as an empty cell
    // ("", 0, 0.0) in every row.
    MasterTsvColumn getColumnOrEmpty(std::string_view name) const {
        const int position = columnOf(name);
        return position < 0 ? MasterTsvColumn()
                            : MasterTsvColumn(static_cast<uint32_t>(position), true);
    }
    // The columns a loader reads from every row, looked up once per file: Columns(reader) is made
    // at the first call for that type and kept while the reader lives. A loader handed only a row
    // reaches it through MasterTsvRow::getColumnSet().
    template <class Columns>
    const Columns& getColumnSet() const;
    const std::map<std::string, int>& getColumns() const { return mColumns; }

    class Rows;
    // The data rows of at least minimumCells cells, in file order, found one after the other as
    // a loop steps through them.
    inline Rows rows(size_t minimumCells) const;
    // The same rows, listed.
    std::vector<MasterTsvRow> getRows(size_t minimumCells) const;

private:
    friend class MasterTsvRow;

    static constexpr uint32_t kUnsplit = UINT32_MAX;

    // A trimmed data line. Its first cell is read where it lies; the line is split at the first
    // read of any other cell, so a loader that looks for a few records reads the key of every
    // other row and splits only the rows it keeps. A split line has cellCount entries in
    // mCellStarts, where its cells begin, and one more, where a next cell would begin (one past
    // the line's end): each cell ends one byte before the start after it.
    struct Line {
        // Built in place, field by field: a copy of one built aside stalls on its parts.
        Line(size_t first, size_t last, size_t tab)
            : begin(static_cast<uint32_t>(first)),
              end(static_cast<uint32_t>(last)),
              firstTab(static_cast<uint32_t>(tab)) {}

        uint32_t begin;
        uint32_t end;
        uint32_t firstTab;  // end when the line has one cell
        uint32_t firstStart = kUnsplit;
        uint32_t cellCount = 0;
    };

    // The text is followed by kPadding bytes, so that sixteen bytes can be loaded at any of its
    // bytes.
    static constexpr size_t kPadding = 16;

    // What a closed reader leaves to the next one on its thread: a load opens its master files
    // one after the other, and fresh memory of a file's size costs a page fault for every page
    // touched. Buffers of more than kSpareLimit bytes are not kept.
    struct Buffers {
        engine::FileUtils::Bytes bytes;
        std::vector<Line> lines;
        std::unique_ptr<uint32_t[]> cellStarts;
        size_t cellStartCapacity = 0;
    };
    static constexpr size_t kSpareLimit = 8 << 20;
    static Buffers& spare();

    explicit MasterTsvReader(engine::FileUtils::Bytes bytes, Buffers buffers);
    // Finds every line, where it begins and ends trimmed and its first TAB; the first line names
    // the columns.
    void readLines();
    void addLine(size_t begin, size_t end);
    void readHeader(size_t first, size_t last);
    // The position of the named column, -1 when the header lacks it. A name asked for before is
    // found in its home slot inline; lookUpColumn() does the rest.
    int columnOf(std::string_view name) const {
        const KnownName* known = knownName(name);
        return known ? known->position : lookUpColumn(name);
    }
    // The position of the cell that reads for the name: the first for a column the header lacks.
    size_t cellPositionOf(std::string_view name) const {
        if (const KnownName* known = knownName(name))
            return static_cast<size_t>(known->position);
        const int column = lookUpColumn(name);
        return column < 0 ? 0 : static_cast<size_t>(column);
    }
    int lookUpColumn(std::string_view name) const;
    // The cell at position, found by scanning from the first TAB; no data (a null view) past the
    // end of the line.
    std::string_view findCell(const Line& line, size_t position) const;
    bool hasCells(const Line& line, size_t minimumCells) const {
        if (minimumCells <= 1)
            return minimumCells == 0 || line.begin < line.end;
        return line.firstTab < line.end && (minimumCells == 2 || hasCellsPast(line, minimumCells));
    }
    bool hasCellsPast(const Line& line, size_t minimumCells) const;
    // The first line from `line` on of at least minimumCells cells, or the line count.
    uint32_t nextRow(uint32_t line, size_t minimumCells) const {
        const uint32_t count = static_cast<uint32_t>(mLines.size());
        while (line < count && !hasCells(mLines[line], minimumCells))
            ++line;
        return line;
    }
    // The cell at position: the first at once, the others from the split line, no data (a null
    // view) past its end.
    std::string_view cellAt(uint32_t lineIndex, size_t position) const {
        const Line& line = mLines[lineIndex];
        if (position == 0)
            return std::string_view(mText.data() + line.begin, line.firstTab - line.begin);
        if (line.firstStart == kUnsplit)
            splitLine(lineIndex);
        if (position >= line.cellCount)
            return {};
        const uint32_t* start = mCellStarts.get() + line.firstStart + position;
        return std::string_view(mText.data() + start[0], start[1] - 1 - start[0]);
    }

    // A cell's integer as engine::textToInt reads it. A cell of one to eight digits, the common
    // case, is read from one eight-byte load: every cell lies in the padded text.
    static int32_t cellToInt(std::string_view cell) {
        if (cell.size() - 1 < 8) {
            uint64_t word;
            std::memcpy(&word, cell.data(), sizeof word);
            // Digit values of the cell's bytes, shifted to the top with zeros below: "123" reads
            // as "00000123". A borrow or carry only moves up, into the bytes after the cell.
            const uint64_t digits = word - 0x3030303030303030u;
            const uint64_t notDigits =
                ((word + 0x4646464646464646u) | digits) & 0x8080808080808080u;
            const unsigned shift = 8 * static_cast<unsigned>(8 - cell.size());
            if ((notDigits << shift) == 0)
                return static_cast<int32_t>(eightDigitsValue(digits << shift));
        }
        return engine::textToInt(cell);
    }
    // The number written by eight digit values (0 to 9), the first in the lowest byte.
    static uint32_t eightDigitsValue(uint64_t digits) {
        digits = digits * 10 + (digits >> 8);  // pairs in bytes 0, 2, 4, 6
        return static_cast<uint32_t>(
            (((digits & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
             (((digits >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
            32);
    }
    const Line& splitLine(uint32_t line) const;
    // Room for count more cell starts.
    void reserveCellStarts(size_t count) const;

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

    // The name's slot when it is known there (only names the header has are).
    const KnownName* knownName(std::string_view name) const {
        const KnownName& known = mKnownNames[homeSlot(name.data())];
        return known.text == name.data() && sameText(known.column, name) ? &known : nullptr;
    }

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

    // One column set of each type asked for, by the address of its type's tag.
    template <class Columns>
    struct ColumnSetType {
        static constexpr char kTag = 0;
    };
    struct ColumnSet {
        const void* type;
        std::shared_ptr<const void> columns;
    };

    engine::FileUtils::Bytes mBytes;
    std::string_view mText;
    mutable std::vector<ColumnSet> mColumnSets;
    std::map<std::string, int> mColumns;
    // The names of mColumns, for look-ups without a temporary string.
    std::unordered_map<std::string_view, int> mColumnIndex;
    mutable KnownName mKnownNames[kKnownNameSlots];
    mutable size_t mKnownNameCount = 0;
    // Split state changes as rows are read.
    mutable std::vector<Line> mLines;
    mutable std::unique_ptr<uint32_t[]> mCellStarts;
    mutable size_t mCellStartCount = 0;
    mutable size_t mCellStartCapacity = 0;
};

int32_t MasterTsvRow::getInt(std::string_view name) const {
    return mReader->cellToInt(cellOf(name));
}

int32_t MasterTsvRow::getInt(MasterTsvColumn column) const {
    return mReader->cellToInt(cellOf(column));
}

std::string_view MasterTsvRow::cellOf(std::string_view name) const {
    return mReader->cellAt(mLine, mReader->cellPositionOf(name));
}

std::string_view MasterTsvRow::cellOf(MasterTsvColumn column) const {
    if (column.mPosition == MasterTsvColumn::kNoCell)
        return {};
    return mReader->cellAt(mLine, column.mPosition);
}

template <class Columns>
const Columns& MasterTsvRow::getColumnSet() const {
    return mReader->getColumnSet<Columns>();
}

template <class Columns>
const Columns& MasterTsvReader::getColumnSet() const {
    const void* type = &ColumnSetType<Columns>::kTag;
    for (const ColumnSet& set : mColumnSets) {
        if (set.type == type)
            return *static_cast<const Columns*>(set.columns.get());
    }
    auto columns = std::make_shared<const Columns>(*this);
    const Columns& made = *columns;
    mColumnSets.push_back(ColumnSet{type, std::move(columns)});
    return made;
}

// The rows of a reader that have enough cells, each found as the loop reaches it.
class MasterTsvReader::Rows {
public:
    class Iterator {
    public:
        MasterTsvRow operator*() const { return MasterTsvRow(*mReader, mLine); }
        Iterator& operator++() {
            mLine = mReader->nextRow(mLine + 1, mMinimumCells);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return mLine != other.mLine; }

    private:
        friend class Rows;

        Iterator(const MasterTsvReader& reader, uint32_t line, size_t minimumCells)
            : mReader(&reader), mLine(line), mMinimumCells(minimumCells) {}

        const MasterTsvReader* mReader;
        uint32_t mLine;
        size_t mMinimumCells;
    };

    Iterator begin() const {
        return Iterator(*mReader, mReader->nextRow(0, mMinimumCells), mMinimumCells);
    }
    Iterator end() const {
        return Iterator(*mReader, static_cast<uint32_t>(mReader->mLines.size()), mMinimumCells);
    }

private:
    friend class MasterTsvReader;

    Rows(const MasterTsvReader& reader, size_t minimumCells)
        : mReader(&reader), mMinimumCells(minimumCells) {}

    const MasterTsvReader* mReader;
    size_t mMinimumCells;
};

MasterTsvReader::Rows MasterTsvReader::rows(size_t minimumCells) const {
    return Rows(*this, minimumCells);
}
