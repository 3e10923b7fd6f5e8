#include "data/MasterTsvReader.h"

#include "engine/FileUtils.h"
#include "engine/Value.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

bool isLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigitOrPoint(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// Decimals as strtof reads them (integers go through engine::textToInt). The plain forms, an
// optional sign and a decimal number, go through from_chars, which rounds as strtof does
// without a terminated copy; hexadecimal, infinities, NaN and numbers out of range go to strtof.
float cellToFloat(std::string_view cell) {
    if (cell.empty())
        return 0.0f;
    size_t start = 0;
    while (start < cell.size() &&
           (cell[start] == ' ' || (cell[start] >= '\t' && cell[start] <= '\r')))
        ++start;
    if (start < cell.size() && cell[start] == '+' && start + 1 < cell.size() &&
        isDigitOrPoint(cell[start + 1]))
        ++start;
    const size_t number = start < cell.size() && cell[start] == '-' ? start + 1 : start;
    if (number < cell.size() && isDigitOrPoint(cell[number])) {
        float value = 0;
        const char* last = cell.data() + cell.size();
        const std::from_chars_result read = std::from_chars(cell.data() + start, last, value);
        if (read.ec == std::errc() && (read.ptr == last || (*read.ptr != 'x' && *read.ptr != 'X')))
            return value;
    }
    char buffer[64];
    if (cell.size() < sizeof buffer) {
        std::memcpy(buffer, cell.data(), cell.size());
        buffer[cell.size()] = '\0';
        return std::strtof(buffer, nullptr);
    }
    const std::string text(cell);
    return std::strtof(text.c_str(), nullptr);
}

// The high bit of each byte of word that is a TAB, and no other bit.
uint64_t tabBits(uint64_t word) {
    constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
    constexpr uint64_t kTabs = 0x0909090909090909u;
    const uint64_t zeroIfTab = word ^ kTabs;
    // Adding 0x7F to the low seven bits carries into the high bit of every byte but a zero one.
    return ~(((zeroIfTab & kLowBits) + kLowBits) | zeroIfTab | kLowBits);
}

// The next TAB in [from, end), or end. Cells are short: eight bytes are tested at a time
// without a call.
const char* nextTab(const char* from, const char* end) {
    for (; end - from >= 8; from += 8) {
        uint64_t word;
        std::memcpy(&word, from, sizeof word);
        if (const uint64_t tabs = tabBits(word))
            return from + __builtin_ctzll(tabs) / 8;
    }
    while (from != end && *from != '\t')
        ++from;
    return from;
}

}  // namespace

float MasterTsvRow::getFloat(std::string_view name) const {
    return cellToFloat(cellOf(name));
}

bool MasterTsvRow::hasColumn(std::string_view name) const {
    return mReader->hasColumn(name);
}

const std::map<std::string, int>& MasterTsvRow::getColumns() const {
    return mReader->getColumns();
}

size_t MasterTsvRow::getCellCount() const {
    return mReader->splitLine(mLine).cellCount;
}

std::string MasterTsvRow::getCell(size_t position) const {
    return std::string(mReader->cellAt(mLine, position));
}

std::vector<std::string> MasterTsvRow::getCells() const {
    const size_t count = getCellCount();
    std::vector<std::string> cells;
    cells.reserve(count);
    for (size_t position = 0; position < count; ++position)
        cells.push_back(getCell(position));
    return cells;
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
    bool header = true;
    for (size_t begin = 0; begin < size;) {
        const void* feed = std::memchr(data + begin, '\n', size - begin);
        const size_t end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - data) : size;
        // Trim the whole line; the cells inside keep their blanks.
        size_t first = begin;
        size_t last = end;
        while (first < last && isLineBlank(data[first]))
            ++first;
        while (last > first && isLineBlank(data[last - 1]))
            --last;
        if (header) {
            int position = 0;
            for (const char* cell = data + first; first < last; ++position) {
                const char* cellEnd = nextTab(cell, data + last);
                mColumns[std::string(cell, cellEnd)] = position;
                if (cellEnd == data + last)
                    break;
                cell = cellEnd + 1;
            }
            header = false;
        } else {
            mLines.push_back(Line{static_cast<uint32_t>(first), static_cast<uint32_t>(last)});
        }
        begin = end + 1;
    }
    // The map's keys stay where they are, so the index can look at them.
    mColumnIndex.reserve(mColumns.size());
    for (const auto& [name, position] : mColumns)
        mColumnIndex.emplace(name, position);
}

int MasterTsvReader::lookUpColumn(std::string_view name) const {
    size_t slot = homeSlot(name.data());
    // Open addressing, kept at most half full, so that names whose slots collide both stay.
    for (; mKnownNames[slot].text != nullptr; slot = (slot + 1) % kKnownNameSlots) {
        KnownName& known = mKnownNames[slot];
        if (known.text != name.data())
            continue;
        if (sameText(known.column, name))
            return known.position;
        // Another name lies where this one lay: it takes the slot.
        const auto found = mColumnIndex.find(name);
        if (found == mColumnIndex.end())
            return -1;
        known = KnownName{name.data(), found->first, found->second};
        return found->second;
    }
    const auto found = mColumnIndex.find(name);
    if (found == mColumnIndex.end())
        return -1;
    if (mKnownNameCount == kKnownNameSlots / 2) {
        std::fill(std::begin(mKnownNames), std::end(mKnownNames), KnownName{});
        mKnownNameCount = 0;
        slot = homeSlot(name.data());
    }
    ++mKnownNameCount;
    mKnownNames[slot] = KnownName{name.data(), found->first, found->second};
    return found->second;
}

const char* MasterTsvReader::findCell(const Line& line, size_t position) const {
    if (line.begin == line.end)
        return nullptr;
    const char* end = mText.data() + line.end;
    const char* cell = mText.data() + line.begin;
    for (size_t skipped = 0; skipped < position; ++skipped) {
        const char* tab = nextTab(cell, end);
        if (tab == end)
            return nullptr;
        cell = tab + 1;
    }
    return cell;
}

bool MasterTsvReader::hasCells(const Line& line, size_t minimumCells) const {
    return minimumCells == 0 || findCell(line, minimumCells - 1) != nullptr;
}

std::string_view MasterTsvReader::readUnsplitCell(uint32_t lineIndex, size_t position) const {
    Line& line = mLines[lineIndex];
    if (line.read) {
        splitLine(lineIndex);
        return cellAt(lineIndex, position);
    }
    // The first cell read of a row is found without splitting it.
    line.read = true;
    const char* cell = findCell(line, position);
    if (cell == nullptr)
        return {};
    return std::string_view(cell,
                            static_cast<size_t>(nextTab(cell, mText.data() + line.end) - cell));
}

const MasterTsvReader::Line& MasterTsvReader::splitLine(uint32_t lineIndex) const {
    Line& line = mLines[lineIndex];
    if (line.firstCell != kUnsplit)
        return line;
    // A second row read whole marks a loader of every row: room for rows as wide as the header,
    // so that the list never regrows. A loader of one record reserves nothing.
    const size_t everyCell = mColumns.size() * mLines.size();
    if (!mCells.empty() && mCells.capacity() < everyCell)
        mCells.reserve(everyCell);
    line.firstCell = static_cast<uint32_t>(mCells.size());
    if (line.begin < line.end)
        splitCells(line.begin, line.end);
    line.cellCount = static_cast<uint32_t>(mCells.size()) - line.firstCell;
    return line;
}

void MasterTsvReader::splitCells(size_t begin, size_t end) const {
    const char* data = mText.data();
    size_t cell = begin;
    const auto addCell = [this, &cell](size_t cellEnd) {
        mCells.push_back(
            Span{static_cast<uint32_t>(cell), static_cast<uint32_t>(cellEnd - cell)});
        cell = cellEnd + 1;
    };
    // Eight bytes at a time, each TAB found by its bit.
    size_t at = begin;
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, data + at, sizeof word);
        for (uint64_t tabs = tabBits(word); tabs != 0; tabs &= tabs - 1)
            addCell(at + static_cast<size_t>(__builtin_ctzll(tabs)) / 8);
    }
    for (; at < end; ++at) {
        if (data[at] == '\t')
            addCell(at);
    }
    addCell(end);
}

std::vector<MasterTsvRow> MasterTsvReader::getRows(size_t minimumCells) const {
    std::vector<MasterTsvRow> rows;
    rows.reserve(mLines.size());
    for (uint32_t line = 0; line < mLines.size(); ++line) {
        if (hasCells(mLines[line], minimumCells))
            rows.emplace_back(*this, line);
    }
    return rows;
}
