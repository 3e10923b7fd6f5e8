/*
 * Reads an image's pixel size from its first bytes without decoding any pixels. The PNG reader
 * looks at fixed offsets, while the JPEG reader walks from segment to segment until it meets a
 * frame header. Each reader checks the remaining length before it reads a field, and answers
 * nothing rather than a partial or zero size.
 */
#include "engine/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {

// Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int. The bytes 00 00 02 80 give 640.
unsigned int bigEndian32(const unsigned char* bytes) {
    return (static_cast<unsigned int>(bytes[0]) << 24) | (static_cast<unsigned int>(bytes[1]) << 16) |
           (static_cast<unsigned int>(bytes[2]) << 8) | bytes[3];
}

unsigned int bigEndian16(const unsigned char* bytes) {
    return (static_cast<unsigned int>(bytes[0]) << 8) | bytes[1];
}

std::optional<ImageSize> readPngSize(const unsigned char* bytes, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, chunk length, "IHDR", width, height.
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // The 8 signature bytes, 4 of chunk length and 4 of chunk type put the width at offset 16 and
    // the height at 20, which is why 24 bytes are enough.
    const unsigned int width = bigEndian32(bytes + 16);
    const unsigned int height = bigEndian32(bytes + 20);
    // The result holds ints, so anything above 0x7fffffff is refused before the cast.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

bool isStartOfFrame(unsigned char marker) {
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<ImageSize> readJpegSize(const unsigned char* bytes, size_t size) {
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    size_t position = 2;
    // Four bytes are the marker and its length field, the least a segment needs to be stepped
    // over.
    while (position + 4 <= size) {
        if (bytes[position] != 0xff) return std::nullopt;
        const unsigned char marker = bytes[position + 1];
        // Moves on by one byte only, because the second 0xff may itself be the start of the
        // marker.
        if (marker == 0xff) {  // fill byte
            ++position;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
            position += 2;
            continue;
        }
        const unsigned int length = bigEndian16(bytes + position + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (position + 9 > size) return std::nullopt;
            const int height = static_cast<int>(bigEndian16(bytes + position + 5));
            const int width = static_cast<int>(bigEndian16(bytes + position + 7));
            if (width == 0 || height == 0) return std::nullopt;
            return ImageSize{width, height};
        }
        if (marker == 0xda || marker == 0xd9) return std::nullopt;  // image data before any frame
        // The 2 is for the marker, which the length leaves out: a segment at offset 2 with length
        // 16 is followed by one at 20. A length that runs past the end of the bytes just ends the
        // loop, with no size found.
        position += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// The order of the two readers is free: a PNG starts with 0x89 and a JPEG with 0xff, so bytes that
// one accepts the other refuses.
std::optional<ImageSize> readImageSize(const unsigned char* bytes, size_t size) {
    if (bytes == nullptr) return std::nullopt;
    if (auto png = readPngSize(bytes, size)) return png;
    return readJpegSize(bytes, size);
}

}  // namespace engine
