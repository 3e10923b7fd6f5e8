#pragma once

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

#include <string>

namespace engine {

// A rectangle of a texture: where the picture sits in the sheet (rect, maybe rotated a quarter
// turn), and how it was trimmed (the untrimmed original size and the offset of the trimmed
// centre from the original centre). Sprites showing the frame take the original size.
class SpriteFrame : public Ref {
public:
    // The frame of a picture file; null when the file cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return mTexture; }
    const Rect& getRect() const { return mRect; }
    bool isRotated() const { return mRotated; }
    const Vec2& getOffset() const { return mOffset; }
    const Size& getOriginalSize() const { return mOriginalSize; }

    ~SpriteFrame() override;

private:
    SpriteFrame() = default;

    Texture2D* mTexture = nullptr;
    Rect mRect;
    bool mRotated = false;
    Vec2 mOffset;
    Size mOriginalSize;
};

}  // namespace engine
