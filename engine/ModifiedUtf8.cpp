#include "engine/ModifiedUtf8.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace ModifiedUtf8 {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

bool isContinuation(const std::string& text, size_t position) {
    return position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80;
}

uint32_t byteAt(const std::string& text, size_t position) {
    return static_cast<unsigned char>(text[position]);
}

// The length of the well-formed sequence a lead byte starts (1 to 4), 0 when it is none: a
// continuation byte, an overlong two-byte lead, a lead beyond U+10FFFF, or too few continuations.
size_t sequenceLength(const std::string& text, size_t position) {
    const uint32_t lead = byteAt(text, position);
    size_t length = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(text, position + i))
            return 0;
    }
    return length;
}

void appendThreeBytes(std::string& out, uint32_t unit) {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

void appendFourBytes(std::string& out, uint32_t codePoint) {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

// The UTF-16 unit of the three-byte sequence at position, or 0 when none stands there.
uint32_t threeByteUnit(const std::string& text, size_t position) {
    if (position >= text.size() || (byteAt(text, position) & 0xF0) != 0xE0 ||
        !isContinuation(text, position + 1) || !isContinuation(text, position + 2)) {
        return 0;
    }
    return ((byteAt(text, position) & 0x0F) << 12) | ((byteAt(text, position + 1) & 0x3F) << 6) |
           (byteAt(text, position + 2) & 0x3F);
}

bool isHighSurrogate(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Where the run of bytes from position on that are all below 0x80 (and, with noZero, none of them
// zero) ends, at or before the end of the text. Eight bytes are tested at a time.
size_t asciiRunEnd(const std::string& text, size_t position, bool noZero) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const char* data = text.data();
    const size_t size = text.size();
    for (; position + 8 <= size; position += 8) {
        uint64_t word;
        std::memcpy(&word, data + position, sizeof word);
        // A zero byte sets its high bit in (word - kOnes) & ~word.
        const uint64_t zeroBytes = noZero ? (word - kOnes) & ~word : 0;
        if (((word | zeroBytes) & kHighBits) != 0)
            break;
    }
    while (position < size && static_cast<unsigned char>(data[position]) < 0x80 &&
           (!noZero || data[position] != '\0'))
        ++position;
    return position;
}

}  // namespace

// Both directions copy the bytes that stay as they are in runs, one append per run, and convert
// the rest one sequence at a time.
std::string fromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    size_t run = 0;
    for (size_t position = 0; position < utf8.size();) {
        position = asciiRunEnd(utf8, position, true);
        if (position == utf8.size())
            break;
        const size_t length = sequenceLength(utf8, position);
        if (length == 2 || length == 3) {
            position += length;
            continue;
        }
        out.append(utf8, run, position - run);
        if (length == 0) {
            out += kReplacement;
            position += 1;
        } else if (length == 1) {
            // The only byte below 0x80 a run stops at is NUL.
            out += "\xC0\x80";
            position += 1;
        } else {
            const uint32_t codePoint = ((byteAt(utf8, position) & 0x07) << 18) |
                                       ((byteAt(utf8, position + 1) & 0x3F) << 12) |
                                       ((byteAt(utf8, position + 2) & 0x3F) << 6) |
                                       (byteAt(utf8, position + 3) & 0x3F);
            if (codePoint < 0x10000 || codePoint > 0x10FFFF) {
                out += kReplacement;
            } else {
                const uint32_t offset = codePoint - 0x10000;
                appendThreeBytes(out, 0xD800 + (offset >> 10));
                appendThreeBytes(out, 0xDC00 + (offset & 0x3FF));
            }
            position += 4;
        }
        run = position;
    }
    out.append(utf8, run, utf8.size() - run);
    return out;
}

std::string toUtf8(const std::string& modified) {
    std::string out;
    out.reserve(modified.size());
    size_t run = 0;
    for (size_t position = 0; position < modified.size();) {
        position = asciiRunEnd(modified, position, false);
        if (position == modified.size())
            break;
        const uint32_t lead = byteAt(modified, position);
        const bool nul = lead == 0xC0 && position + 1 < modified.size() &&
                         byteAt(modified, position + 1) == 0x80;
        const uint32_t unit = nul ? 0 : threeByteUnit(modified, position);
        const bool surrogate = isHighSurrogate(unit) || isLowSurrogate(unit);
        const size_t length = nul || surrogate ? 0 : sequenceLength(modified, position);
        if (length == 2 || length == 3) {
            position += length;
            continue;
        }
        out.append(modified, run, position - run);
        if (nul) {
            out += '\0';
            position += 2;
        } else if (isHighSurrogate(unit)) {
            const uint32_t low = threeByteUnit(modified, position + 3);
            if (isLowSurrogate(low)) {
                appendFourBytes(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                position += 6;
            } else {
                out += kReplacement;
                position += 3;
            }
        } else if (isLowSurrogate(unit)) {
            out += kReplacement;
            position += 3;
        } else {
            out += kReplacement;
            position += 1;
        }
        run = position;
    }
    out.append(modified, run, modified.size() - run);
    return out;
}

}  // namespace ModifiedUtf8

}  // namespace engine
