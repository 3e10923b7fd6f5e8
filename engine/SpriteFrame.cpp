/*
 * Creates frames that hold a reference to their texture for as long as they live, with the shorter
 * overloads filling in the values of an untrimmed, unrotated frame.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // With no trimming, the original size equals the rectangle's size and the offset is zero.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->mTexture = texture;
    // A frame may have no texture. When it has one, this retain is matched by the release in the
    // destructor.
    if (texture != nullptr) texture->retain();
    frame->mRect = rect;
    frame->mRotated = rotated;
    frame->mOffset = offset;
    frame->mOriginalSize = originalSize;
    return finishCreate(frame, true);
}

SpriteFrame::~SpriteFrame() {
    if (mTexture != nullptr) mTexture->release();
}

}  // namespace engine
