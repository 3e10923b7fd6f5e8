#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

#include <string>

namespace engine {

// The side of the square placeholder picture, in pixels.
inline constexpr int PLACEHOLDER_PICTURE_SIZE = 64;

// A picture held by the texture cache. The stand-in keeps no pixels: only the size read from the
// image file's header, in pixels (one pixel is one point).
class Texture2D : public Ref {
public:
    // A texture of the given pixel size; path is the file it came from ("" for none).
    static Texture2D* create(int pixelsWide, int pixelsHigh, const std::string& path = "");
    // The square stand-in for a missing picture (see TextureCache::setPlaceholdersForMissingArt).
    static Texture2D* createPlaceholder(const std::string& path);

    int getPixelsWide() const { return mPixelsWide; }
    int getPixelsHigh() const { return mPixelsHigh; }
    Size getContentSize() const {
        return Size(static_cast<float>(mPixelsWide), static_cast<float>(mPixelsHigh));
    }
    const std::string& getPath() const { return mPath; }
    // True for the stand-in picture that answers a missing file while placeholders are on.
    bool isPlaceholder() const { return mPlaceholder; }

private:
    Texture2D() = default;

    int mPixelsWide = 0;
    int mPixelsHigh = 0;
    std::string mPath;
    bool mPlaceholder = false;
};

}  // namespace engine
