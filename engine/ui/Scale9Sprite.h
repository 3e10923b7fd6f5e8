#pragma once

#include "engine/Sprite.h"

namespace engine {
namespace ui {

// A nine-slice picture: the frame is cut by the cap insets (the stretchable centre rectangle,
// within the frame's original size) into corners that keep their size, edges that stretch along
// one side and a centre that stretches both ways, so any content size can be framed. It starts at
// the frame's original size; setContentSize stretches it.
class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    // Null when the file cannot be loaded.
    static Scale9Sprite* create(const std::string& filename);
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    // Null when the sprite-frame cache has no frame of that name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets);

    bool init() override;
    bool initWithFile(const std::string& filename) override;
    bool initWithFile(const std::string& filename, const Rect& capInsets) override;
    bool initWithSpriteFrame(SpriteFrame* frame) override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& frameName) override;
    virtual bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    // Shows another frame keeping the content size; the insets are those given.
    void setSpriteFrame(SpriteFrame* frame) override;
    void setSpriteFrame(const std::string& frameName) override;
    virtual void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // A zero rectangle means the middle third of each side.
    virtual void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return mCapInsets; }
    // The insets in use: the given ones, or the middle third when they are zero.
    Rect getEffectiveCapInsets() const;
    float getInsetLeft() const { return getEffectiveCapInsets().origin.x; }
    float getInsetTop() const { return getEffectiveCapInsets().origin.y; }
    float getInsetRight() const;
    float getInsetBottom() const;

    // The frame's untrimmed size, before stretching.
    const Size& getOriginalSize() const { return mOriginalSize; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void setScale9Enabled(bool enabled) { mScale9Enabled = enabled; }
    bool isScale9Enabled() const { return mScale9Enabled; }

protected:
    Scale9Sprite() = default;

private:
    Rect mCapInsets;
    Size mOriginalSize;
    bool mScale9Enabled = true;
};

}  // namespace ui
}  // namespace engine
