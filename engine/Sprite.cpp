/*
 * Builds sprites and swaps the texture, frame and rectangle they show. Each create function
 * allocates a sprite, runs the matching init and passes the result to finishCreate. The sprite
 * holds its own reference to its texture and to its frame, and both change only through
 * replaceTexture and replaceSpriteFrame, which keep the counts balanced. Rectangle changes end in
 * the three-argument setTextureRect, which also sets the content size.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Sprite::~Sprite() {
    // Swapping in null gives back the references the sprite still holds.
    replaceSpriteFrame(nullptr);
    replaceTexture(nullptr);
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithFile(filename, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrameName(frameName));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setTextureRect(Rect::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // A picture that cannot be loaded fails here, before Node::init runs.
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture != nullptr && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // The size is read from the texture, so null must be refused here. The overload with a
    // rectangle accepts null and gives a solid rectangle.
    if (texture == nullptr) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    replaceTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !Node::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    // An unknown name arrives as null, which initWithSpriteFrame turns into a failed init.
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return;
    setTexture(texture);
    // The pointer overload leaves the rectangle alone, so the new picture's full size has to be
    // set here.
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture) {
    // The old frame no longer describes what is shown, so getSpriteFrame must return null from
    // here on. The rectangle and content size stay as they were.
    replaceSpriteFrame(nullptr);
    replaceTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    mRect = rect;
    mRectRotated = rotated;
    // The node takes the untrimmed size: a 40x60 rectangle cut from a 50x70 picture gives a 50x70
    // node, while mRect stays 40x60.
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    // This temporary reference keeps the frame alive during both swaps. After the release, the
    // sprite's own reference keeps it valid for the reads below.
    frame->retain();
    // replaceTexture is used because setTexture would also clear the frame.
    replaceTexture(frame->getTexture());
    replaceSpriteFrame(frame);
    frame->release();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame != nullptr && frame == mSpriteFrame;
}

void Sprite::replaceTexture(Texture2D* texture) {
    // Setting the same texture again leaves its count alone. Otherwise one retain pairs with one
    // release, so the sprite holds exactly one reference to mTexture.
    if (texture == mTexture) return;
    if (texture != nullptr) texture->retain();
    if (mTexture != nullptr) mTexture->release();
    mTexture = texture;
}

void Sprite::replaceSpriteFrame(SpriteFrame* frame) {
    if (frame == mSpriteFrame) return;
    if (frame != nullptr) frame->retain();
    // This may destroy the old frame and drop that frame's texture reference. The sprite's
    // separate reference to mTexture is not affected.
    if (mSpriteFrame != nullptr) mSpriteFrame->release();
    mSpriteFrame = frame;
}

}  // namespace engine
