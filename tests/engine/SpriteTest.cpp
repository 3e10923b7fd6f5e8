/*
 * Checks how a sprite gets its picture and its size from a file, from a named frame, or from a
 * bare rectangle. The fixture loads one frame list before each test so that frame names resolve.
 * The tests then switch sprites between sources and check that content size, texture rectangle and
 * current frame stay in step, and that a failed switch leaves the sprite as it was.
 */
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;

namespace {

class SpriteTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The tests that start from icon.png or trimmed.png need this list; without it creation by
        // frame name gives null and their first assertion stops them.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    }
};

}  // namespace

TEST_F(SpriteTest, FromFileTakesThePictureSizeAndFailsWhenMissing) {
    Sprite* sprite = Sprite::create("picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(48, 30));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);

    engine::TextureCache::setPlaceholdersForMissingArt(true);
    Sprite* placeholder = Sprite::create("missing.png");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getContentSize(),
              Size(engine::PLACEHOLDER_PICTURE_SIZE, engine::PLACEHOLDER_PICTURE_SIZE));
}

// Content size follows the untrimmed original, 34 by 24, while the texture rectangle stays at the
// packed 30 by 20, so layout does not change when a picture is trimmed.
TEST_F(SpriteTest, FromFrameTakesTheOriginalSizeAndFailsWhenMissing) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(34, 24));
    EXPECT_EQ(sprite->getTextureRect(), Rect(40, 0, 30, 20));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

TEST_F(SpriteTest, SetSpriteFrameChangesPictureAndSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(sprite, nullptr);
    // The size has to follow the frame: icon.png is 40 by 60, panel.png 40 by 40.
    sprite->setSpriteFrame("panel.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "panel.png")));
    // An unknown name keeps what is shown.
    sprite->setSpriteFrame("nothing.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
}

TEST_F(SpriteTest, EmptySpriteIsASolidRectangleOfTheTextureRect) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    // With no texture to supply a size, the rectangle alone sets the content size, which was 0 by
    // 0 until now.
    sprite->setTextureRect(Rect(0, 0, 640, 960));
    EXPECT_EQ(sprite->getContentSize(), Size(640, 960));
}

TEST_F(SpriteTest, SetTextureFromFileShowsTheWholePictureOrKeepsTheOldOne) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setTexture("missing.png");
    // Still the size of icon.png, and the frame is kept: a failed load must not leave the sprite
    // half changed.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 60));
    EXPECT_NE(sprite->getSpriteFrame(), nullptr);

    sprite->setTexture("picture.png");
    EXPECT_EQ(sprite->getContentSize(), Size(48, 30));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 48, 30));
    // A whole-file texture replaces the frame, so the sprite must no longer report one.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
}
