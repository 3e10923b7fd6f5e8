#pragma once

#include "engine/SpriteFrame.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {

// A touch-enabled widget showing a normal, a pressed and a disabled picture, each from a file or
// a sprite frame, drawn whole or as a nine-slice with cap insets. Without nine-slice its content
// size is the normal picture's size; with it, the size set. The zoom scale is how much the
// picture grows while pressed when there is no pressed picture.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disableImage, TextureResType type);
    ~Button() override;

    // A picture that cannot be found is logged and leaves the previous one.
    void loadTextures(const std::string& normal, const std::string& selected,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& selected,
                            TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled,
                             TextureResType type = TextureResType::LOCAL);
    // The frames shown; null until loaded.
    SpriteFrame* getNormalFrame() const { return mNormalFrame; }
    SpriteFrame* getPressedFrame() const { return mPressedFrame; }
    SpriteFrame* getDisabledFrame() const { return mDisabledFrame; }
    bool isNormalTextureLoaded() const { return mNormalFrame != nullptr; }

    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return mScale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets) { mCapInsetsNormal = capInsets; }
    const Rect& getCapInsetsNormalRenderer() const { return mCapInsetsNormal; }
    void setCapInsetsPressedRenderer(const Rect& capInsets) { mCapInsetsPressed = capInsets; }
    const Rect& getCapInsetsPressedRenderer() const { return mCapInsetsPressed; }
    void setCapInsetsDisabledRenderer(const Rect& capInsets) { mCapInsetsDisabled = capInsets; }
    const Rect& getCapInsetsDisabledRenderer() const { return mCapInsetsDisabled; }

    void setZoomScale(float scale) { mZoomScale = scale; }
    float getZoomScale() const { return mZoomScale; }
    void setPressedActionEnabled(bool enabled) { mPressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return mPressedActionEnabled; }

    Size getVirtualRendererSize() const override;

protected:
    Button() = default;

private:
    // The frame of a picture name, or null (logged).
    static SpriteFrame* frameOf(const std::string& name, TextureResType type);
    static void replaceFrame(SpriteFrame*& slot, SpriteFrame* frame);

    SpriteFrame* mNormalFrame = nullptr;
    SpriteFrame* mPressedFrame = nullptr;
    SpriteFrame* mDisabledFrame = nullptr;
    bool mScale9Enabled = false;
    // The adapt switch from before nine-slice was turned on, restored when it is turned off.
    bool mIgnoreSizeBeforeScale9 = true;
    Rect mCapInsetsNormal;
    Rect mCapInsetsPressed;
    Rect mCapInsetsDisabled;
    float mZoomScale = 0.1f;
    bool mPressedActionEnabled = false;
};

}  // namespace ui
}  // namespace engine
