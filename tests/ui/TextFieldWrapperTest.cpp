/*
 * Tests the edit box wrapper: its look and keyboard settings after creation, its failure without a
 * background, and how editing ends. The fixture registers a single background frame, and the
 * keyboard is driven through the edit box's implementation object, which types text and presses
 * return in place of a user.
 */
#include "ui/TextFieldWrapper.h"

#include "engine/SpriteFrameCache.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::ui::EditBox;

namespace {

constexpr const char* kBackground = "mui000101_12.png";

class TextFieldWrapperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Emptied first, so that kBackground is the only frame known and "missing.png" cannot be
        // found.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        testing_support::addTestSpriteFrame(kBackground, Size(40, 40), Size(40, 40));
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(TextFieldWrapperTest, SetsUpTheLookAndTheKeyboard) {
    TextFieldWrapper* field =
        TextFieldWrapper::create(Size(400, 60), kBackground, "scmarugo.ttf", 30);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getContentSize(), Size(400, 60));
    ASSERT_NE(field->getBackgroundSprite(), nullptr);
    // A border of 9 on each side of the 40-point frame leaves 40 - 9 - 9 = 22 to stretch.
    EXPECT_EQ(field->getBackgroundSprite()->getCapInsets(), engine::Rect(9, 9, 22, 22));
    EXPECT_EQ(field->getFontColor(), engine::Color4B::BLACK);
    EXPECT_EQ(field->getPlaceholderFontColor(), engine::Color4B::BLACK);
    EXPECT_EQ(field->getPlaceholderFontName(), "scmarugo.ttf");
    EXPECT_EQ(field->getPlaceholderFontSize(), 30);
    // The typed text keeps the edit box's own font.
    EXPECT_EQ(field->getFontName(), EditBox::DEFAULT_FONT_NAME);
    EXPECT_EQ(field->getFontSize(), EditBox::DEFAULT_FONT_SIZE);
    EXPECT_EQ(field->getInputFlag(), EditBox::InputFlag::SENSITIVE);
    EXPECT_EQ(field->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(field->getReturnType(), EditBox::KeyboardReturnType::DONE);
    // The field is its own delegate.
    EXPECT_EQ(field->getDelegate(), field);
}

TEST_F(TextFieldWrapperTest, AMissingBackgroundFrameFailsTheCreation) {
    EXPECT_EQ(TextFieldWrapper::create(Size(400, 60), "missing.png", "Helvetica", 20), nullptr);
}

TEST_F(TextFieldWrapperTest, TheReturnKeyEndsEditingAndKeepsTheText) {
    TextFieldWrapper* field = TextFieldWrapper::create(Size(400, 60), kBackground, "Helvetica", 20);
    // The word typed below has 4 characters but 12 bytes in UTF-8. It survives a limit of 10, so
    // the limit does not count bytes.
    field->setMaxLength(10);
    field->openKeyboard();
    field->getImpl()->typeText("ゆうしゃ");
    field->getImpl()->pressReturn();
    EXPECT_FALSE(field->getImpl()->isKeyboardOpen());
    EXPECT_EQ(field->getText(), "ゆうしゃ");
}

TEST_F(TextFieldWrapperTest, CloseKeyboardClosesAnOpenKeyboardOnly) {
    // Closing a keyboard that was never opened must do no harm, and in both cases the text stays.
    for (bool open : {false, true}) {
        TextFieldWrapper* field =
            TextFieldWrapper::create(Size(400, 60), kBackground, "Helvetica", 20);
        field->setText("name");
        if (open)
            field->openKeyboard();
        field->closeKeyboard();
        EXPECT_FALSE(field->getImpl()->isKeyboardOpen());
        EXPECT_EQ(field->getText(), "name");
    }
}
