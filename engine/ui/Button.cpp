/*
 * Holds a button's three pictures and keeps its size in step with the normal one. The load methods
 * find a frame through frameOf() and store it through replaceFrame(), which keeps one reference
 * per filled slot; the destructor empties the slots the same way. Turning nine-slice on suspends
 * the widget's own size adaptation until it is turned off.
 */
#include "engine/ui/Button.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace ui {

Button* Button::create() {
    auto* button = new Button();
    return finishCreate(button, button->init());
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType type) {
    auto* button = new Button();
    return finishCreate(button, button->init(normalImage, selectedImage, disableImage, type));
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage,
                  const std::string& disableImage, TextureResType type) {
    if (!Button::init()) return false;
    // The result does not depend on the pictures: a button whose pictures are missing is still
    // created.
    loadTextures(normalImage, selectedImage, disableImage, type);
    return true;
}

Button::~Button() {
    replaceFrame(mNormalFrame, nullptr);
    replaceFrame(mPressedFrame, nullptr);
    replaceFrame(mDisabledFrame, nullptr);
}

SpriteFrame* Button::frameOf(const std::string& name, TextureResType type) {
    if (name.empty()) return nullptr;
    if (type == TextureResType::PLIST)
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (texture == nullptr) return nullptr;
    // A picture from a file becomes a frame over its whole texture, from the origin to the content
    // size.
    return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

void Button::replaceFrame(SpriteFrame*& slot, SpriteFrame* frame) {
    if (frame == slot) return;
    // The new frame's reference is taken before the old one is given up. A null frame just empties
    // the slot, as the destructor does.
    if (frame != nullptr) frame->retain();
    if (slot != nullptr) slot->release();
    slot = frame;
}

void Button::loadTextures(const std::string& normal, const std::string& selected,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(selected, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType type) {
    // An empty name gives null as well, so it leaves the present picture in place and cannot be
    // used to clear it.
    if (SpriteFrame* frame = frameOf(normal, type)) {
        replaceFrame(mNormalFrame, frame);
        // getVirtualRendererSize() looks only at the normal frame, so the other two loaders need
        // no size update.
        updateContentSize();
    }
}

void Button::loadTexturePressed(const std::string& selected, TextureResType type) {
    if (SpriteFrame* frame = frameOf(selected, type)) replaceFrame(mPressedFrame, frame);
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType type) {
    if (SpriteFrame* frame = frameOf(disabled, type)) replaceFrame(mDisabledFrame, frame);
}

void Button::setScale9Enabled(bool enabled) {
    // A second call with true must stop here: it would save the switch already turned off and lose
    // the value to restore.
    if (enabled == mScale9Enabled) return;
    mScale9Enabled = enabled;
    if (enabled) {
        mIgnoreSizeBeforeScale9 = isIgnoreContentAdaptWithSize();
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(mIgnoreSizeBeforeScale9);
    }
}

void Button::setCapInsets(const Rect& capInsets) {
    mCapInsetsNormal = capInsets;
    mCapInsetsPressed = capInsets;
    mCapInsetsDisabled = capInsets;
}

Size Button::getVirtualRendererSize() const {
    return mNormalFrame != nullptr ? mNormalFrame->getOriginalSize() : Size::ZERO;
}

}  // namespace ui
}  // namespace engine
