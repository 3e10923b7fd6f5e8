#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

#include <string>

namespace engine {

// A picture node: a rectangle of a texture, or a solid rectangle tinted by its colour when it has
// no texture. Its content size is the shown frame's original size (the texture rectangle's size
// without a frame). Anchored at its middle.
class Sprite : public Node {
public:
    ~Sprite() override;

    // An empty sprite: no texture, a zero rectangle until setTextureRect.
    static Sprite* create();
    // Null when the picture cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the sprite-frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // The whole picture of the file becomes the texture and the rectangle; a file that cannot be
    // loaded changes nothing.
    virtual void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture; }
    // Shows that rectangle of the texture (of nothing: a solid rectangle); sets the content size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRectRotated; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A name the cache does not know changes nothing.
    virtual void setSpriteFrame(const std::string& frameName);
    // The frame shown, or null when the sprite shows a texture or nothing.
    SpriteFrame* getSpriteFrame() const { return mSpriteFrame; }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { mFlippedX = flipped; }
    bool isFlippedX() const { return mFlippedX; }
    void setFlippedY(bool flipped) { mFlippedY = flipped; }
    bool isFlippedY() const { return mFlippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) { mBlendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

protected:
    Sprite();

private:
    void replaceTexture(Texture2D* texture);
    void replaceSpriteFrame(SpriteFrame* frame);

    Texture2D* mTexture = nullptr;
    SpriteFrame* mSpriteFrame = nullptr;
    Rect mRect;
    bool mRectRotated = false;
    bool mFlippedX = false;
    bool mFlippedY = false;
    BlendFunc mBlendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
