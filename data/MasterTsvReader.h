#pragma once

#include <cstddef>
#include <cstdint>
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

    std::string getString(std::string_view name) const;
    // Leading blanks, a sign and the digits up to the first other character, like atoi (clamped
    // to the int32 range); no digits gives 0.
    int32_t getInt(std::string_view name) const;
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
    std::string_view cellOf(std::string_view name) const;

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
    // The position of the named column, -1 when the header lacks it.
    int columnOf(std::string_view name) const;
    // Where the cell at position begins, found by scanning; null past the end of the line.
    const char* findCell(const Line& line, size_t position) const;
    bool hasCells(const Line& line, size_t minimumCells) const;
    std::string_view cellAt(uint32_t line, size_t position) const;
    const Line& splitLine(uint32_t line) const;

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
