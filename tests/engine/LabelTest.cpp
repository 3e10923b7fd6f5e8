/*
 * Checks how Label measures, wraps and aligns text, and how it gives access to single letters as
 * sprites. The expected sizes follow a simple metric instead of real glyphs: an ASCII character is
 * half the font size wide, a Japanese one the full font size, and a line is as high as the font
 * size unless a line height is set. Sizes, line counts and letter positions in the tests can all
 * be worked out from that.
 */
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using engine::Label;
using engine::Size;
using engine::TextHAlignment;

namespace {

// One text with its settings and the size it must give. A maxLineWidth of 0 means that no limit is
// set.
struct SizeCase {
    const char* name;
    std::string text;
    float fontSize;
    float maxLineWidth;
    float lineHeight;  // 0: the font size
    Size expected;
    int lines;

    friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }
};

class LabelSizeTest : public testing_support::DrawingTest,
                      public testing::WithParamInterface<SizeCase> {};

class LabelTest : public testing_support::DrawingTest {};

}  // namespace

TEST_P(LabelSizeTest, ContentSizeFollowsTheMetric) {
    const SizeCase& c = GetParam();
    // Both ways to create a label must give the same size, so the result may not depend on the
    // font named.
    for (bool systemFont : {false, true}) {
        SCOPED_TRACE(systemFont ? "system font" : "TTF");
        Label* label = systemFont ? Label::createWithSystemFont(c.text, "Helvetica", c.fontSize)
                                  : Label::createWithTTF(c.text, "scmarugo.ttf", c.fontSize);
        ASSERT_NE(label, nullptr);
        if (c.maxLineWidth > 0) label->setMaxLineWidth(c.maxLineWidth);
        if (c.lineHeight > 0) label->setLineHeight(c.lineHeight);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getStringNumLines(), c.lines);
    }
}

// At size 30 "HP合計" is 15 + 15 + 30 + 30 = 90 wide. The feed at the end of "ab\ncdef\n" opens a
// third, empty line, so the height is 3 * 20 = 60. With a limit of 50, two Japanese characters of
// 20 fit on a line, which makes three lines, the widest being 40.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelSizeTest,
    testing::Values(
        SizeCase{"Ascii", "abc", 20, 0, 0, Size(30, 20), 1},
        SizeCase{"Japanese", "日本語", 20, 0, 0, Size(60, 20), 1},
        SizeCase{"Mixed", "HP合計", 30, 0, 0, Size(90, 30), 1},
        SizeCase{"Empty", "", 20, 0, 0, Size(0, 0), 0},
        SizeCase{"LineFeeds", "ab\ncdef\n", 20, 0, 0, Size(40, 60), 3},
        SizeCase{"LineHeight", "ab\ncd", 20, 0, 30, Size(20, 60), 2},
        // "hello " fits 60 exactly; "world" goes to the next line and the space is not counted.
        SizeCase{"WrapsAtWords", "hello world", 20, 60, 0, Size(50, 40), 2},
        SizeCase{"SpaceAtTheWrapIsDropped", "abcd efgh", 20, 40, 0, Size(40, 40), 2},
        SizeCase{"WrapsJapaneseAnywhere", "あいうえお", 20, 50, 0, Size(40, 60), 3},
        SizeCase{"CutsAWordWiderThanTheLine", "abcdefghij", 20, 40, 0, Size(40, 60), 3},
        SizeCase{"WrapsBetweenAsciiAndJapanese", "abあい", 20, 40, 24, Size(40, 48), 2},
        SizeCase{"NoWrapWithinTheWidth", "abc", 20, 100, 0, Size(30, 20), 1}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, FixedDimensionsGiveTheSizeAndWrapWidth) {
    Label* label = Label::createWithTTF("abcd efgh", "scmarugo.ttf", 20, Size(100, 50));
    ASSERT_NE(label, nullptr);
    // The text alone would be 90 by 20; fixed dimensions replace the measured size.
    EXPECT_EQ(label->getContentSize(), Size(100, 50));
    // A width of 40 breaks the text into "abcd" and "efgh", and a height of 0 lets the two lines
    // set it: 2 * 20 = 40.
    label->setDimensions(40, 0);
    EXPECT_EQ(label->getContentSize(), Size(40, 40));
}

TEST_F(LabelTest, SetStringResizes) {
    Label* label = Label::createWithSystemFont("1", "Helvetica", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(12, 24));
    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(60, 24));
    EXPECT_EQ(label->getString(), "12345");
}

TEST_F(LabelTest, LettersAreCountedWithLineFeedsWhichHaveNone) {
    Label* label = Label::createWithTTF("ab\nあ", "scmarugo.ttf", 20);
    ASSERT_NE(label, nullptr);
    // Characters are counted, not bytes: "a", "b", the line feed and "あ" make 4, although "あ"
    // takes three bytes in UTF-8.
    EXPECT_EQ(label->getStringLength(), 4);
    EXPECT_NE(label->getLetter(0), nullptr);
    // The line feed keeps its index but has no sprite, so callers must expect null inside the
    // range as well as outside it.
    EXPECT_EQ(label->getLetter(2), nullptr);
    EXPECT_EQ(label->getLetter(4), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    engine::Sprite* wide = label->getLetter(3);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getContentSize(), Size(20, 20));
    // Asking again gives the same sprite, so changes made to a letter stay with it.
    EXPECT_EQ(label->getLetter(3), wide);
    EXPECT_EQ(wide->getParent(), label);
    // The second line lies below the first.
    EXPECT_LT(wide->getPositionY(), label->getLetter(0)->getPositionY());
}

TEST_F(LabelTest, TintedLetterShowsItsColourUnderAWhiteLabel) {
    Label* label = Label::createWithTTF("abc", "scmarugo.ttf", 20);
    ASSERT_NE(label, nullptr);
    label->getLetter(1)->setColor(engine::Color3B(255, 10, 10));
    EXPECT_EQ(label->getLetter(1)->getDisplayedColor(), engine::Color3B(255, 10, 10));
    label->setOpacity(0);
    // The label's opacity reaches its letters, even one with a colour of its own.
    EXPECT_EQ(label->getLetter(1)->getDisplayedOpacity(), 0);
    // A new text drops the old letters.
    engine::Sprite* old = label->getLetter(1);
    label->setString("xyz");
    EXPECT_NE(old->getParent(), label);
    // The tint belonged to the old sprite; the new letter at the same index starts out white.
    EXPECT_EQ(label->getLetter(1)->getColor(), engine::Color3B::WHITE);
}

TEST_F(LabelTest, AlignmentPlacesEachLineWithinTheWidestOne) {
    Label* label = Label::createWithTTF("a\nbcd", "scmarugo.ttf", 20);
    ASSERT_NE(label, nullptr);
    // "bcd" is 30 wide and "a" is 10, so "a" starts at 0, 10 or 20, and its centre lies 5 further
    // on: 5, 15 or 25.
    const struct {
        TextHAlignment alignment;
        float centreOfA;
    } cases[] = {{TextHAlignment::LEFT, 5}, {TextHAlignment::CENTER, 15},
                 {TextHAlignment::RIGHT, 25}};
    for (const auto& c : cases) {
        label->setHorizontalAlignment(c.alignment);
        EXPECT_FLOAT_EQ(label->getLetter(0)->getPositionX(), c.centreOfA);
    }
}

TEST_F(LabelTest, OutlineAndShadowAreKeptWithoutChangingTheSize) {
    Label* label = Label::createWithTTF("abc", "scmarugo.ttf", 20);
    ASSERT_NE(label, nullptr);
    label->enableOutline(engine::Color4B::BLACK, 2);
    label->enableShadow(engine::Color4B::BLACK, Size(2, -2), 0);
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineSize(), 2);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    // Still 3 * 10 by 20: neither the outline of 2 nor the shadow's offset is added to the size,
    // so layout does not shift when an effect is turned on.
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    // One call turns off both effects.
    label->disableEffect();
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_FALSE(label->isShadowEnabled());
}
