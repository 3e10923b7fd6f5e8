/*
 * Checks the sizes and cap insets of a nine-slice sprite and how creation fails. A sprite takes
 * its first size from its frame, and that size is then kept apart from the content size it is
 * stretched to. The frames come from a sheet loaded in the fixture, so they are found by name.
 */
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Size;
using engine::ui::Scale9Sprite;

namespace {

class Scale9SpriteTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Must come before a sprite is created, because frames are looked up by name in this
        // cache.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    }
};

// A framed panel built the way the game's windows derive from the nine-slice.
class Panel : public Scale9Sprite {
public:
    static Panel* create(const std::string& frameName) {
        auto* panel = new Panel();
        // If init fails, finishCreate returns null, so callers of create have to check the result.
        return engine::finishCreate(panel, panel->init(frameName));
    }
    using Scale9Sprite::init;
    // This overload would hide the init functions of the base class, which is why the
    // using-declaration above brings them back.
    bool init(const std::string& frameName) {
        // Leaves before the size is set when the frame is missing, since there is nothing to
        // stretch.
        if (!initWithSpriteFrameName(frameName, Rect(16, 16, 8, 8))) return false;
        setContentSize(Size(600, 260));
        return true;
    }
};

}  // namespace

TEST_F(Scale9SpriteTest, StartsAtTheFrameSizeAndStretchesToTheSizeSet) {
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(9, 9, 22, 22));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    sprite->setContentSize(Size(450, 40));
    EXPECT_EQ(sprite->getContentSize(), Size(450, 40));
    EXPECT_EQ(sprite->getOriginalSize(), Size(40, 40));
    EXPECT_EQ(sprite->getCapInsets(), Rect(9, 9, 22, 22));
    // What remains of the frame's width: 40 - 9 - 22 = 9.
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 9);
    // Another frame keeps the stretched size.
    sprite->setSpriteFrame("icon.png");
    EXPECT_EQ(sprite->getContentSize(), Size(450, 40));
    EXPECT_EQ(sprite->getOriginalSize(), Size(40, 60));
}

TEST_F(Scale9SpriteTest, ZeroInsetsMeanTheMiddleThird) {
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(sprite, nullptr);
    // Without insets the centre is the middle third of the 40×60 frame, starting at (40/3, 20)
    // with the same size.
    EXPECT_EQ(sprite->getEffectiveCapInsets(), Rect(40.0f / 3, 20, 40.0f / 3, 20));
}

TEST_F(Scale9SpriteTest, MissingFrameFailsAndSubclassesGetNull) {
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("nothing.png", Rect(1, 1, 1, 1)), nullptr);
    EXPECT_EQ(Panel::create("nothing.png"), nullptr);
    Panel* panel = Panel::create("panel.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(600, 260));
}
