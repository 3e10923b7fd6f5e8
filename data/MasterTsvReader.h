#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class MasterTsvReader;

// One data row of a master file, read by column name. A name the header lacks reads the first
// column; a cell past the end of a short row reads as "" (0, 0.0). Valid only while its reader
// lives: loaders read it at once and keep nothing of it.
class MasterTsvRow {
public:
    MasterTsvRow(const MasterTsvReader& reader, uint32_t firstCell, uint32_t cellCount)
        : mReader(&reader), mFirstCell(firstCell), mCellCount(cellCount) {}

    std::string getString(const std::string& name) const;
    // Leading blanks, a sign and the digits up to the first other character, like atoi (clamped
    // to the int32 range); no digits gives 0.
    int32_t getInt(const std::string& name) const;
    // The decimal number the cell begins with, like atof; none gives 0.0.
    float getFloat(const std::string& name) const;
    bool hasColumn(const std::string& name) const;

    // For loaders that take the column map and the cells.
    const std::map<std::string, int>& getColumns() const;
    size_t getCellCount() const { return mCellCount; }
    // The cell at a 0-based position, "" at or after the end of the row.
    std::string getCell(size_t position) const { return std::string(cellAt(position)); }
    std::vector<std::string> getCells() const;

private:
    std::string_view cellAt(size_t position) const;
    std::string_view cellOf(const std::string& name) const;

    const MasterTsvReader* mReader;
    uint32_t mFirstCell;
    uint32_t mCellCount;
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
    bool hasColumn(const std::string& name) const { return mColumns.count(name) > 0; }
    const std::map<std::string, int>& getColumns() const { return mColumns; }
    // The data rows of at least minimumCells cells, in file order.
    std::vector<MasterTsvRow> getRows(size_t minimumCells) const;

private:
    friend class MasterTsvRow;

    struct Span {
        uint32_t begin;
        uint32_t length;
    };
    struct RowSpan {
        uint32_t firstCell;
        uint32_t cellCount;
    };

    explicit MasterTsvReader(std::string text);
    void readLines();
    // Appends the cells of one trimmed line and returns how many there were.
    uint32_t splitLine(size_t begin, size_t end);

    std::string mText;
    std::map<std::string, int> mColumns;
    std::vector<Span> mCells;
    std::vector<RowSpan> mRows;
};
