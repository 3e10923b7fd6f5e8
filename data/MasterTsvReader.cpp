#include "data/MasterTsvReader.h"

#include "engine/FileUtils.h"
#include "engine/Value.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool isLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Decimals as strtof reads them; integers go through engine::textToInt.
float cellToFloat(std::string_view cell) {
    const std::string text(cell);
    return std::strtof(text.c_str(), nullptr);
}

}  // namespace

std::string MasterTsvRow::getString(const std::string& name) const {
    return std::string(cellOf(name));
}

int32_t MasterTsvRow::getInt(const std::string& name) const {
    return engine::textToInt(cellOf(name));
}

float MasterTsvRow::getFloat(const std::string& name) const {
    return cellToFloat(cellOf(name));
}

bool MasterTsvRow::hasColumn(const std::string& name) const {
    return mReader->hasColumn(name);
}

const std::map<std::string, int>& MasterTsvRow::getColumns() const {
    return mReader->getColumns();
}

std::vector<std::string> MasterTsvRow::getCells() const {
    std::vector<std::string> cells;
    cells.reserve(mCellCount);
    for (size_t position = 0; position < mCellCount; ++position)
        cells.push_back(getCell(position));
    return cells;
}

std::string_view MasterTsvRow::cellAt(size_t position) const {
    if (position >= mCellCount)
        return {};
    const MasterTsvReader::Span& span = mReader->mCells[mFirstCell + position];
    return std::string_view(mReader->mText.data() + span.begin, span.length);
}

std::string_view MasterTsvRow::cellOf(const std::string& name) const {
    const auto column = mReader->mColumns.find(name);
    return cellAt(column == mReader->mColumns.end() ? 0 : static_cast<size_t>(column->second));
}

MasterTsvReader MasterTsvReader::open(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return MasterTsvReader(files->getStringFromFile(files->fullPathForFilename(fileName)));
}

MasterTsvReader::MasterTsvReader(std::string text) : mText(std::move(text)) {
    readLines();
}

void MasterTsvReader::readLines() {
    const char* data = mText.data();
    const size_t size = mText.size();
    // One pass over the bytes for the sizes saves regrowing the cell list many times.
    const size_t feeds = static_cast<size_t>(std::count(mText.begin(), mText.end(), '\n'));
    mCells.reserve(static_cast<size_t>(std::count(mText.begin(), mText.end(), '\t')) + feeds + 1);
    mRows.reserve(feeds + 1);
    bool header = true;
    for (size_t begin = 0; begin < size;) {
        const void* feed = std::memchr(data + begin, '\n', size - begin);
        const size_t end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - data) : size;
        const size_t next = end + 1;
        // Trim the whole line; the cells inside keep their blanks.
        size_t first = begin;
        size_t last = end;
        while (first < last && isLineBlank(data[first]))
            ++first;
        while (last > first && isLineBlank(data[last - 1]))
            --last;

        const uint32_t firstCell = static_cast<uint32_t>(mCells.size());
        const uint32_t cellCount = splitLine(first, last);
        if (header) {
            for (uint32_t i = 0; i < cellCount; ++i) {
                const Span& span = mCells[firstCell + i];
                mColumns[std::string(data + span.begin, span.length)] = static_cast<int>(i);
            }
            mCells.clear();
            header = false;
        } else {
            mRows.push_back(RowSpan{firstCell, cellCount});
        }
        begin = next;
    }
}

uint32_t MasterTsvReader::splitLine(size_t begin, size_t end) {
    if (begin == end)
        return 0;
    const char* data = mText.data();
    uint32_t count = 0;
    for (size_t cellBegin = begin;; ++count) {
        const void* tab = std::memchr(data + cellBegin, '\t', end - cellBegin);
        const size_t cellEnd =
            tab ? static_cast<size_t>(static_cast<const char*>(tab) - data) : end;
        mCells.push_back(
            Span{static_cast<uint32_t>(cellBegin), static_cast<uint32_t>(cellEnd - cellBegin)});
        if (!tab)
            return count + 1;
        cellBegin = cellEnd + 1;
    }
}

std::vector<MasterTsvRow> MasterTsvReader::getRows(size_t minimumCells) const {
    std::vector<MasterTsvRow> rows;
    rows.reserve(mRows.size());
    for (const RowSpan& row : mRows) {
        if (row.cellCount >= minimumCells)
            rows.emplace_back(*this, row.firstCell, row.cellCount);
    }
    return rows;
}
