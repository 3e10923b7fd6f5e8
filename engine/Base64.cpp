/*
 * Converts between bytes and base64 text by packing 24 bits at a time into an integer, read as
 * three bytes on one side and four 6-bit values on the other. Encoding handles full groups first
 * and then a padded rest. Decoding strips blanks, checks the length and then validates each
 * character as it unpacks; an error anywhere discards the output built so far.
 */
#include "engine/Base64.h"

namespace engine {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of an alphabet character, or -1.
int sextetOf(unsigned char character) {
    // These ranges must mirror the order of kAlphabet, or decoding no longer reverses encoding.
    if (character >= 'A' && character <= 'Z') return character - 'A';
    if (character >= 'a' && character <= 'z') return character - 'a' + 26;
    if (character >= '0' && character <= '9') return character - '0' + 52;
    if (character == '+') return 62;
    if (character == '/') return 63;
    return -1;
}

bool isSkipped(char character) {
    return character == '\n' || character == '\r' || character == ' ' || character == '\t';
}

}  // namespace

std::string base64Encode(const unsigned char* bytes, size_t length) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((length + 2) / 3 * 4);
    size_t index = 0;
    for (; index + 3 <= length; index += 3) {
        // "Man" packs to 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        const unsigned group = (bytes[index] << 16) | (bytes[index + 1] << 8) | bytes[index + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = length - index;
    if (rest > 0) {
        // The absent bytes count as zero bits: a lone "M" gives 19 and 16, so "TQ==".
        unsigned group = bytes[index] << 16;
        if (rest == 2) group |= bytes[index + 1] << 8;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Encode(const std::string& bytes) {
    return base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64Encode(const std::vector<unsigned char>& bytes) {
    return base64Encode(bytes.data(), bytes.size());
}

std::string base64Decode(const std::string& text) {
    std::string compact;
    compact.reserve(text.size());
    for (char character : text) {
        if (!isSkipped(character)) compact += character;
    }
    // Padding is required: "TQ" alone is refused. Empty text passes and decodes to nothing.
    if (compact.size() % 4 != 0) return {};

    std::string out;
    out.reserve(compact.size() / 4 * 3);
    for (size_t index = 0; index < compact.size(); index += 4) {
        const bool last = index + 4 == compact.size();
        int padding = 0;
        unsigned group = 0;
        for (size_t offset = 0; offset < 4; ++offset) {
            const unsigned char character = static_cast<unsigned char>(compact[index + offset]);
            int value = 0;
            if (character == '=') {
                // Padding only at the end of the last group, in its third and fourth place.
                if (!last || offset < 2) return {};
                ++padding;
            } else {
                // Refuses a character after padding, as in "TQ=A".
                if (padding > 0) return {};
                value = sextetOf(character);
                if (value < 0) return {};
            }
            group = (group << 6) | static_cast<unsigned>(value);
        }
        out += static_cast<char>((group >> 16) & 0xFF);
        // Each '=' stands for one byte less: "TQ==" yields one byte, a single '=' two.
        if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

}  // namespace engine
