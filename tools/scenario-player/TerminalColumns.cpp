#include "tools/scenario-player/TerminalColumns.h"

#include <algorithm>
#include <iterator>

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// The characters of East Asian width W and F of Unicode 14.0, in ranges that unassigned points
// join where they lie between two, with the planes of ideographs whole.
constexpr CodeRange kWideRanges[] = {
    {0x1100, 0x115F},    // Hangul leading consonants
    {0x231A, 0x231B},    // watch
    {0x2329, 0x232A},    // left-pointing angle bracket
    {0x23E9, 0x23EC},    // black right-pointing double triangle
    {0x23F0, 0x23F0},    // alarm clock
    {0x23F3, 0x23F3},    // hourglass with flowing sand
    {0x25FD, 0x25FE},    // white medium small square
    {0x2614, 0x2615},    // umbrella with rain drops
    {0x2648, 0x2653},    // aries
    {0x267F, 0x267F},    // wheelchair symbol
    {0x2693, 0x2693},    // anchor
    {0x26A1, 0x26A1},    // high voltage sign
    {0x26AA, 0x26AB},    // medium white circle
    {0x26BD, 0x26BE},    // soccer ball
    {0x26C4, 0x26C5},    // snowman without snow
    {0x26CE, 0x26CE},    // ophiuchus
    {0x26D4, 0x26D4},    // no entry
    {0x26EA, 0x26EA},    // church
    {0x26F2, 0x26F3},    // fountain
    {0x26F5, 0x26F5},    // sailboat
    {0x26FA, 0x26FA},    // tent
    {0x26FD, 0x26FD},    // fuel pump
    {0x2705, 0x2705},    // white heavy check mark
    {0x270A, 0x270B},    // raised fist
    {0x2728, 0x2728},    // sparkles
    {0x274C, 0x274C},    // cross mark
    {0x274E, 0x274E},    // negative squared cross mark
    {0x2753, 0x2755},    // black question mark ornament
    {0x2757, 0x2757},    // heavy exclamation mark symbol
    {0x2795, 0x2797},    // heavy plus sign
    {0x27B0, 0x27B0},    // curly loop
    {0x27BF, 0x27BF},    // double curly loop
    {0x2B1B, 0x2B1C},    // black large square
    {0x2B50, 0x2B50},    // white medium star
    {0x2B55, 0x2B55},    // heavy large circle
    {0x2E80, 0x303E},    // CJK radicals to CJK symbols and punctuation
    {0x3041, 0x3247},    // kana, bopomofo, Hangul jamo, kanbun, enclosed CJK
    {0x3250, 0x4DBF},    // enclosed CJK, CJK compatibility, CJK ideographs extension A
    {0x4E00, 0xA4C6},    // CJK ideographs, Yi
    {0xA960, 0xA97C},    // Hangul jamo extended A
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAD9},    // CJK compatibility ideographs
    {0xFE10, 0xFE19},    // vertical forms
    {0xFE30, 0xFE6B},    // CJK compatibility forms, small form variants
    {0xFF01, 0xFF60},    // fullwidth forms
    {0xFFE0, 0xFFE6},    // fullwidth signs
    {0x16FE0, 0x1B2FB},  // ideographic symbols, Tangut, Khitan, kana supplements, Nushu
    {0x1F004, 0x1F004},  // mahjong tile red dragon
    {0x1F0CF, 0x1F0CF},  // playing card black joker
    {0x1F18E, 0x1F18E},  // negative squared ab
    {0x1F191, 0x1F19A},  // squared cl
    {0x1F200, 0x1F320},  // enclosed ideographic supplement, pictographs
    {0x1F32D, 0x1F335},  // hot dog
    {0x1F337, 0x1F37C},  // tulip
    {0x1F37E, 0x1F393},  // bottle with popping cork
    {0x1F3A0, 0x1F3CA},  // carousel horse
    {0x1F3CF, 0x1F3D3},  // cricket bat and ball
    {0x1F3E0, 0x1F3F0},  // house building
    {0x1F3F4, 0x1F3F4},  // waving black flag
    {0x1F3F8, 0x1F43E},  // badminton racquet and shuttlecock
    {0x1F440, 0x1F440},  // eyes
    {0x1F442, 0x1F4FC},  // ear
    {0x1F4FF, 0x1F53D},  // prayer beads
    {0x1F54B, 0x1F54E},  // kaaba
    {0x1F550, 0x1F567},  // clock face one oclock
    {0x1F57A, 0x1F57A},  // man dancing
    {0x1F595, 0x1F596},  // reversed hand with middle finger extended
    {0x1F5A4, 0x1F5A4},  // black heart
    {0x1F5FB, 0x1F64F},  // mount fuji
    {0x1F680, 0x1F6C5},  // rocket
    {0x1F6CC, 0x1F6CC},  // sleeping accommodation
    {0x1F6D0, 0x1F6D2},  // place of worship
    {0x1F6D5, 0x1F6DF},  // hindu temple
    {0x1F6EB, 0x1F6EC},  // airplane departure
    {0x1F6F4, 0x1F6FC},  // scooter
    {0x1F7E0, 0x1F7F0},  // large orange circle
    {0x1F90C, 0x1F93A},  // pinched fingers
    {0x1F93C, 0x1F945},  // wrestlers
    {0x1F947, 0x1F9FF},  // first place medal
    {0x1FA70, 0x1FAF6},  // ballet shoes
    {0x20000, 0x3FFFD},  // CJK ideographs, planes 2 and 3
};

bool isWide(char32_t code) {
    const auto* range = std::lower_bound(
        std::begin(kWideRanges), std::end(kWideRanges), code,
        [](const CodeRange& candidate, char32_t value) { return candidate.last < value; });
    return range != std::end(kWideRanges) && range->first <= code;
}

// The character starting at text[at] and how many bytes it takes; one byte, read as itself,
// where no valid UTF-8 sequence starts.
char32_t decodeAt(const std::string& text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 1 || length == 0 || at + length > text.size()) {
        length = 1;
        return lead;
    }
    char32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

}  // namespace

size_t terminalColumns(const std::string& text) {
    size_t columns = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const char32_t code = decodeAt(text, at, length);
        columns += length > 1 && isWide(code) ? 2 : 1;
        at += length;
    }
    return columns;
}

std::string paddedToColumns(const std::string& text, size_t columns) {
    const size_t used = terminalColumns(text);
    return used >= columns ? text : text + std::string(columns - used, ' ');
}
