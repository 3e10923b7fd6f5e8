#include "data/MasterTsvReader.h"

#include "engine/FileUtils.h"
#include "engine/Value.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isLineBlank(char c) {
    constexpr uint64_t kBlanks = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n';
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' && (kBlanks >> byte & 1) != 0;
}

bool isDigitOrPoint(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// A cell of an optional '-', digits and at most one '.', seven digits or fewer: the digits make an
// exact float and so does the power of ten, and one division rounds the quotient as strtof
// rounds the text. False for any other cell.
bool readShortDecimal(std::string_view cell, float* value) {
    static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const char* at = cell.data();
    const char* end = at + cell.size();
    const bool negative = at != end && *at == '-';
    if (negative)
        ++at;
    uint32_t digits = 0;
    int digitCount = 0;
    int decimals = 0;
    bool point = false;
    for (; at != end; ++at) {
        const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
        if (digit <= 9) {
            if (++digitCount > 7)
                return false;
            digits = digits * 10 + digit;
            decimals += point;
        } else if (*at == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digitCount == 0)
        return false;
    const float quotient = static_cast<float>(digits) / kPowersOfTen[decimals];
    *value = negative ? -quotient : quotient;
    return true;
}

// Decimals as strtof reads them (integers go through engine::textToInt). Short plain decimals
// are read at once; the other plain forms, an optional sign and a decimal number, go through
// from_chars, which rounds as strtof does without a terminated copy; hexadecimal, infinities,
// NaN and numbers out of range go to strtof.
float cellToFloat(std::string_view cell) {
    float value = 0.0f;
    if (cell.empty())
        return value;
    if (readShortDecimal(cell, &value))
        return value;
    size_t start = 0;
    while (start < cell.size() &&
           (cell[start] == ' ' || (cell[start] >= '\t' && cell[start] <= '\r')))
        ++start;
    if (start < cell.size() && cell[start] == '+' && start + 1 < cell.size() &&
        isDigitOrPoint(cell[start + 1]))
        ++start;
    const size_t number = start < cell.size() && cell[start] == '-' ? start + 1 : start;
    if (number < cell.size() && isDigitOrPoint(cell[number])) {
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

constexpr size_t kBlock = 16;

#if !defined(__SSE2__)
// Bit i set where byte i of the eight at data is `byte`.
uint32_t byteMask8(const char* data, uint64_t byte) {
    uint64_t word;
    std::memcpy(&word, data, sizeof word);
    constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
    const uint64_t zeroIfByte = word ^ (byte * 0x0101010101010101u);
    // Adding 0x7F to the low seven bits carries into the high bit of every byte but a zero one.
    const uint64_t found = ~(((zeroIfByte & kLowBits) + kLowBits) | zeroIfByte | kLowBits);
    // The high bits gathered into the top byte, byte i's into bit 56 + i.
    return static_cast<uint32_t>(((found >> 7) * 0x0102040810204080u) >> 56);
}
#endif

constexpr size_t kChunk = 64;

// The set bits of a word, without the library call that a target without POPCNT makes of
// __builtin_popcountll.
size_t bitCount(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<size_t>((bits * 0x0101010101010101u) >> 56);
}

// Bit i set where byte i of the sixty-four at data is a line feed.
uint64_t feedMask(const char* data) {
    uint64_t feeds = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    for (size_t block = 0; block < kChunk / kBlock; ++block) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block * kBlock));
        feeds |= static_cast<uint64_t>(static_cast<uint32_t>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed))))
                 << (block * kBlock);
    }
#else
    for (size_t word = 0; word < kChunk / 8; ++word)
        feeds |= static_cast<uint64_t>(byteMask8(data + word * 8, '\n')) << (word * 8);
#endif
    return feeds;
}

// Bit i set where byte i of the sixteen at data is a TAB.
uint32_t tabMask(const char* data) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
#else
    return byteMask8(data, '\t') | byteMask8(data + 8, '\t') << 8;
#endif
}

// The TABs of the block at `at` of a line ending at last, none at or after last.
uint32_t lineTabMask(const char* data, size_t at, size_t last) {
    const uint32_t tabs = tabMask(data + at);
    return last - at >= kBlock ? tabs : tabs & ((uint32_t{1} << (last - at)) - 1);
}

// The first TAB of the line [first, last), or last. A TAB found past the line's end (on the next
// line) means the line has none.
size_t firstTabOf(const char* data, size_t first, size_t last) {
    for (size_t at = first; at < last; at += kBlock) {
        if (const uint32_t tabs = tabMask(data + at))
            return std::min(last, at + static_cast<size_t>(__builtin_ctz(tabs)));
    }
    return last;
}

// Writes where each cell of the trimmed line [first, last), not empty, begins, then last + 1, and
// answers the end of what it wrote: at most last - first + 1 starts, since the line neither
// begins nor ends with a TAB.
uint32_t* writeCellStarts(const char* data, size_t first, size_t last, uint32_t* out) {
    const auto writeTabs = [&out](size_t at, uint32_t tabs) {
        for (; tabs != 0; tabs &= tabs - 1)
            *out++ = static_cast<uint32_t>(at + static_cast<size_t>(__builtin_ctz(tabs)) + 1);
    };
    *out++ = static_cast<uint32_t>(first);
    size_t at = first;
    for (; last - at > kBlock; at += kBlock)
        writeTabs(at, tabMask(data + at));
    writeTabs(at, lineTabMask(data, at, last));
    *out++ = static_cast<uint32_t>(last + 1);
    return out;
}

}  // namespace

float MasterTsvRow::getFloat(std::string_view name) const {
    return cellToFloat(cellOf(name));
}

float MasterTsvRow::getFloat(MasterTsvColumn column) const {
    return cellToFloat(cellOf(column));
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

MasterTsvReader::Buffers& MasterTsvReader::spare() {
    thread_local Buffers buffers;
    return buffers;
}

MasterTsvReader MasterTsvReader::open(const std::string& fileName) {
    Buffers buffers = std::exchange(spare(), Buffers());
    engine::FileUtils::Bytes bytes = engine::FileUtils::getInstance()->getBytesFromFile(
        fileName, kPadding, std::move(buffers.bytes));
    return MasterTsvReader(std::move(bytes), std::move(buffers));
}

MasterTsvReader::MasterTsvReader(engine::FileUtils::Bytes bytes, Buffers buffers)
    : mBytes(std::move(bytes)),
      mText(mBytes.data.get(), mBytes.size),
      mLines(std::move(buffers.lines)),
      mCellStarts(std::move(buffers.cellStarts)),
      mCellStartCapacity(buffers.cellStartCapacity) {
    mLines.clear();
    readLines();
}

MasterTsvReader::~MasterTsvReader() {
    // A nested reader may have left larger buffers meanwhile: each kind keeps the larger one.
    Buffers& kept = spare();
    if (mBytes.capacity > kept.bytes.capacity && mBytes.capacity <= kSpareLimit)
        kept.bytes = std::move(mBytes);
    if (mLines.capacity() > kept.lines.capacity() &&
        mLines.capacity() * sizeof(Line) <= kSpareLimit)
        kept.lines = std::move(mLines);
    if (mCellStartCapacity > kept.cellStartCapacity &&
        mCellStartCapacity * sizeof(uint32_t) <= kSpareLimit) {
        kept.cellStarts = std::move(mCellStarts);
        kept.cellStartCapacity = mCellStartCapacity;
    }
}

void MasterTsvReader::readLines() {
    const char* data = mText.data();
    const size_t size = mText.size();
    // Lines of some dozens of bytes as a rule; the list grows if they are shorter.
    mLines.reserve(size / 32 + 1);
    // A window at a time, while its bytes are in the cache: first every line feed's position,
    // found 64 bytes at a time and written four at a time without a test, so that no branch
    // depends on the length of a line; then each line ending there.
    constexpr size_t kWindow = 64 * kChunk;
    // At most one feed a byte, and the four written without a test stay inside.
    uint32_t feedAt[kWindow + 4];
    size_t begin = 0;
    for (size_t window = 0; window < size; window += kWindow) {
        const size_t windowEnd = std::min(size, window + kWindow);
        size_t feedCount = 0;
        for (size_t at = window; at < windowEnd; at += kChunk) {
            uint64_t feeds = 0;
            if (windowEnd - at >= kChunk) {
                feeds = feedMask(data + at);
            } else {
                char tail[kChunk] = {};
                std::memcpy(tail, data + at, windowEnd - at);
                feeds = feedMask(tail);
            }
            uint32_t* out = feedAt + feedCount;
            const size_t found = bitCount(feeds);
            for (size_t i = 0; i < 4; ++i, feeds &= feeds - 1)
                out[i] = static_cast<uint32_t>(at + (feeds ? __builtin_ctzll(feeds) : 0));
            for (size_t i = 4; i < found; ++i, feeds &= feeds - 1)
                out[i] = static_cast<uint32_t>(at + static_cast<size_t>(__builtin_ctzll(feeds)));
            feedCount += found;
        }
        for (size_t i = 0; i < feedCount; ++i) {
            addLine(begin, feedAt[i]);
            begin = feedAt[i] + size_t{1};
        }
    }
    if (begin < size)
        addLine(begin, size);
    // The map's keys stay where they are, so the index can look at them.
    mColumnIndex.reserve(mColumns.size());
    for (const auto& [name, position] : mColumns)
        mColumnIndex.emplace(name, position);
}

void MasterTsvReader::addLine(size_t begin, size_t end) {
    const char* data = mText.data();
    // Trim the whole line; the cells inside keep their blanks.
    size_t first = begin;
    size_t last = end;
    while (first < last && isLineBlank(data[first]))
        ++first;
    while (last > first && isLineBlank(data[last - 1]))
        --last;
    // The file's first line names the columns.
    if (begin == 0) {
        readHeader(first, last);
        return;
    }
    mLines.emplace_back(first, last, firstTabOf(data, first, last));
}

void MasterTsvReader::readHeader(size_t first, size_t last) {
    if (first == last)
        return;
    const char* data = mText.data();
    std::vector<uint32_t> starts(last - first + 1);
    const size_t count =
        static_cast<size_t>(writeCellStarts(data, first, last, starts.data()) - starts.data()) - 1;
    for (size_t position = 0; position < count; ++position)
        mColumns[std::string(data + starts[position],
                             starts[position + 1] - 1 - starts[position])] =
            static_cast<int>(position);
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

std::string_view MasterTsvReader::findCell(const Line& line, size_t position) const {
    const char* data = mText.data();
    if (position == 0)
        return std::string_view(data + line.begin, line.firstTab - line.begin);
    if (line.firstTab == line.end)
        return {};
    size_t cell = line.firstTab + 1;
    size_t tabsToSkip = position - 1;
    for (size_t at = cell; at < line.end; at += kBlock) {
        for (uint32_t tabs = lineTabMask(data, at, line.end); tabs != 0; tabs &= tabs - 1) {
            const size_t tab = at + static_cast<size_t>(__builtin_ctz(tabs));
            if (tabsToSkip == 0)
                return std::string_view(data + cell, tab - cell);
            --tabsToSkip;
            cell = tab + 1;
        }
    }
    if (tabsToSkip != 0)
        return {};
    return std::string_view(data + cell, line.end - cell);
}

bool MasterTsvReader::hasCellsPast(const Line& line, size_t minimumCells) const {
    return findCell(line, minimumCells - 1).data() != nullptr;
}

const MasterTsvReader::Line& MasterTsvReader::splitLine(uint32_t lineIndex) const {
    Line& line = mLines[lineIndex];
    if (line.firstStart != kUnsplit)
        return line;
    line.firstStart = static_cast<uint32_t>(mCellStartCount);
    if (line.begin == line.end)
        return line;
    // Room at the first split for this row and every later one as wide as the header, so that a
    // loader of every row allocates once; the pages a loader of a few rows leaves unused are not
    // touched.
    if (mCellStartCount == 0)
        reserveCellStarts((mColumns.size() + 1) * (mLines.size() - lineIndex) + line.end -
                          line.begin + 1);
    reserveCellStarts(line.end - line.begin + 1);
    uint32_t* starts = mCellStarts.get() + mCellStartCount;
    const uint32_t* written = writeCellStarts(mText.data(), line.begin, line.end, starts);
    line.cellCount = static_cast<uint32_t>(written - starts - 1);
    mCellStartCount += static_cast<size_t>(written - starts);
    return line;
}

void MasterTsvReader::reserveCellStarts(size_t count) const {
    if (mCellStartCapacity - mCellStartCount >= count)
        return;
    const size_t capacity = std::max(mCellStartCapacity * 2, mCellStartCount + count);
    // Left uninitialised: every start is written before it is read.
    std::unique_ptr<uint32_t[]> starts(new uint32_t[capacity]);
    if (mCellStartCount > 0)
        std::memcpy(starts.get(), mCellStarts.get(), mCellStartCount * sizeof(uint32_t));
    mCellStarts = std::move(starts);
    mCellStartCapacity = capacity;
}

std::vector<MasterTsvRow> MasterTsvReader::getRows(size_t minimumCells) const {
    std::vector<MasterTsvRow> list;
    list.reserve(mLines.size());
    for (const MasterTsvRow& row : rows(minimumCells))
        list.push_back(row);
    return list;
}
