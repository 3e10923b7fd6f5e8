/*
 * Creates texture objects from a size and a path, and marks the ones that stand in for missing
 * pictures.
 */
#include "engine/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh, const std::string& path) {
    auto* texture = new Texture2D();
    texture->mPixelsWide = pixelsWide;
    texture->mPixelsHigh = pixelsHigh;
    texture->mPath = path;
    // A zero side is accepted; a negative one counts as a failed creation.
    return finishCreate(texture, pixelsWide >= 0 && pixelsHigh >= 0);
}

Texture2D* Texture2D::createPlaceholder(const std::string& path) {
    Texture2D* texture = create(PLACEHOLDER_PICTURE_SIZE, PLACEHOLDER_PICTURE_SIZE, path);
    texture->mPlaceholder = true;
    return texture;
}

}  // namespace engine
