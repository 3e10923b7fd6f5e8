/*
 * Registers a made-up sprite frame in the shared cache, so that code looking it up by name finds
 * one without a picture file.
 */
#include "support/TestFrames.h"

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace testing_support {

void addTestSpriteFrame(const std::string& name, const engine::Size& trimmedSize,
                        const engine::Size& originalSize) {
    // The texture has the untrimmed size, leaving room for the trimmed rectangle at its origin.
    engine::Texture2D* texture = engine::Texture2D::create(
        static_cast<int>(originalSize.width), static_cast<int>(originalSize.height), name);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(engine::Vec2::ZERO, trimmedSize), false, engine::Vec2::ZERO,
        originalSize);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

}  // namespace testing_support
