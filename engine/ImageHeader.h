#pragma once

#include <cstddef>
#include <optional>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The pixel size stated in a PNG (IHDR) or JPEG (start-of-frame) header, or nothing when the
// bytes are neither or the header is cut short.
std::optional<ImageSize> readImageSize(const unsigned char* bytes, size_t size);

}  // namespace engine
