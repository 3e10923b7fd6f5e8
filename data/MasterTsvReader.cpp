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

// Loads of the first and the last width bytes of two texts of one size, which together cover
// every byte when size <= 2 * width.
template <class Word>
bool sameEnds(const char* a, const char* b, size_t size) {
    Word headA, headB, tailA, tailB;
    std::memcpy(&headA, a, sizeof(Word));
    std::memcpy(&headB, b, sizeof(Word));
    std::memcpy(&tailA, a + size - sizeof(Word), sizeof(Word));
    std::memcpy(&tailB, b + size - sizeof(Word), sizeof(Word));
    return headA == headB && tailA == tailB;
}

// Whether two texts are equal; column names (4 to 16 bytes as a rule) are compared without a
// call.
bool sameText(std::string_view a, std::string_view b) {
    const size_t size = a.size();
    if (size != b.size())
        return false;
    if (size >= 8 && size <= 16)
        return sameEnds<uint64_t>(a.data(), b.data(), size);
    if (size >= 4 && size < 8)
        return sameEnds<uint32_t>(a.data(), b.data(), size);
    return a == b;
}

// The next TAB in [from, end), or end.
const char* nextTab(const char* from, const char* end) {
    const void* tab = std::memchr(from, '\t', static_cast<size_t>(end - from));
    return tab ? static_cast<const char*>(tab) : end;
}

// nextTab for the short cells of a row: eight bytes are tested at a time without a call.
const char* nextShortTab(const char* from, const char* end) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    constexpr uint64_t kTabs = kOnes * '\t';
    for (; end - from >= 8; from += 8) {
        uint64_t word;
        std::memcpy(&word, from, sizeof word);
        const uint64_t tabs = word ^ kTabs;
        // The lowest byte that is zero in tabs sets its high bit here (higher ones may be false).
        const uint64_t found = (tabs - kOnes) & ~tabs & kHighBits;
        if (found != 0)
            return from + __builtin_ctzll(found) / 8;
    }
    while (from != end && *from != '\t')
        ++from;
    return from;
}

}  // namespace

std::string MasterTsvRow::getString(std::string_view name) const {
    return std::string(cellOf(name));
}

int32_t MasterTsvRow::getInt(std::string_view name) const {
    return engine::textToInt(cellOf(name));
}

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

std::string_view MasterTsvRow::cellOf(std::string_view name) const {
    const int column = mReader->columnOf(name);
    return mReader->cellAt(mLine, column < 0 ? 0 : static_cast<size_t>(column));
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

int MasterTsvReader::columnOf(std::string_view name) const {
    static_assert(kKnownNameSlots == 256, "the home slot is the top eight bits of the hash");
    const auto address = reinterpret_cast<uintptr_t>(name.data());
    size_t slot = (address * 0x9E3779B97F4A7C15u) >> 56;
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
        slot = (address * 0x9E3779B97F4A7C15u) >> 56;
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

std::string_view MasterTsvReader::cellAt(uint32_t lineIndex, size_t position) const {
    Line& line = mLines[lineIndex];
    if (line.firstCell == kUnsplit) {
        if (!line.read) {
            // The first cell read of a row is found without splitting it.
            line.read = true;
            const char* cell = findCell(line, position);
            if (cell == nullptr)
                return {};
            return std::string_view(
                cell, static_cast<size_t>(nextTab(cell, mText.data() + line.end) - cell));
        }
        splitLine(lineIndex);
    }
    if (position >= line.cellCount)
        return {};
    const Span& span = mCells[line.firstCell + position];
    return std::string_view(mText.data() + span.begin, span.length);
}

const MasterTsvReader::Line& MasterTsvReader::splitLine(uint32_t lineIndex) const {
    Line& line = mLines[lineIndex];
    if (line.firstCell != kUnsplit)
        return line;
    line.firstCell = static_cast<uint32_t>(mCells.size());
    if (line.begin == line.end)
        return line;
    const char* data = mText.data();
    const char* end = data + line.end;
    for (const char* cell = data + line.begin;;) {
        const char* cellEnd = nextShortTab(cell, end);
        mCells.push_back(
            Span{static_cast<uint32_t>(cell - data), static_cast<uint32_t>(cellEnd - cell)});
        if (cellEnd == end)
            break;
        cell = cellEnd + 1;
    }
    line.cellCount = static_cast<uint32_t>(mCells.size()) - line.firstCell;
    return line;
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
