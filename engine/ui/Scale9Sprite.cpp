/*
 * Builds nine-slice sprites from a file, a frame or a cached frame name, and works out where the
 * slices lie. The loading create functions pass through the matching init, and those init
 * overloads all end in initWithSpriteFrame with insets, which stores the frame's original size and
 * the insets together. The inset getters derive their answers from these two values on each call,
 * so a later change of frame or insets shows at once.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    return finishCreate(sprite, sprite->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) {
    return create(filename, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    return finishCreate(sprite, sprite->initWithFile(filename, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrameName(frameName, capInsets));
}

bool Scale9Sprite::init() { return Sprite::init(); }

bool Scale9Sprite::initWithFile(const std::string& filename) {
    return initWithFile(filename, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return false;
    // The whole texture becomes one frame, so a file takes the same path as a frame from the
    // cache.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return initWithSpriteFrame(frame, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // A name missing from the cache arrives here as null and fails before the size or insets are
    // written.
    if (frame == nullptr || !Sprite::initWithSpriteFrame(frame)) return false;
    mOriginalSize = frame->getOriginalSize();
    mCapInsets = capInsets;
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrameName(frameName, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName),
                               capInsets);
}

// The insets carry over as they are, not rescaled to the new frame; a frame with other proportions
// needs the overload that takes insets.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) { setSpriteFrame(frame, mCapInsets); }

void Scale9Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), mCapInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) return;
    // A sprite starts at the frame's size; a nine-slice that already has a size keeps it.
    const bool sized = getSpriteFrame() != nullptr;
    // Held as a copy and read before the base call, which may resize the sprite to the new frame.
    const Size size = getContentSize();
    Sprite::setSpriteFrame(frame);
    mOriginalSize = frame->getOriginalSize();
    mCapInsets = capInsets;
    if (sized) setContentSize(size);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) { mCapInsets = capInsets; }

// With zero insets, an original size of 30 by 60 gives the rectangle x 10, y 20, width 10, height
// 20.
Rect Scale9Sprite::getEffectiveCapInsets() const {
    if (!mCapInsets.equals(Rect::ZERO)) return mCapInsets;
    return Rect(mOriginalSize.width / 3, mOriginalSize.height / 3, mOriginalSize.width / 3,
                mOriginalSize.height / 3);
}

// What remains to the right of the centre: 30 wide with a centre from 10 to 20 leaves 10. Insets
// must stay within the original size, or this goes negative.
float Scale9Sprite::getInsetRight() const {
    return mOriginalSize.width - getEffectiveCapInsets().getMaxX();
}

float Scale9Sprite::getInsetBottom() const {
    return mOriginalSize.height - getEffectiveCapInsets().getMaxY();
}

}  // namespace ui
}  // namespace engine
