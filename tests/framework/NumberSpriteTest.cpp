/*
 * Numbers are shown by vlt::NumberSprite as one sprite per digit, and the tests read them back
 * from its children. The fixture fills the shared SpriteFrameCache with ten digit frames, and
 * shownDigits() turns the children into a string by asking which of those frames is displayed.
 * Children run from the units digit upwards, so their order is the reverse of reading order. Later
 * tests change the value of an existing number and check which sprites, sizes and levels carry
 * over.
 */
#include "framework/NumberSprite.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using vlt::NumberSprite;

namespace {

constexpr const char* kFormat = "digit_%02d.png";
// Each digit picture is trimmed to 20×28 out of 24×32: cells are 24 wide.
const Size kCell(24, 32);

std::string digitFrame(int digit) {
    // A single digit makes "digit_07.png", 12 characters and the terminator, well within the
    // buffer.
    char name[32];
    std::snprintf(name, sizeof name, kFormat, digit);
    return name;
}

class NumberSpriteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The cache is shared by the whole process, so frames left from elsewhere are removed
        // first; the same is done again in TearDown().
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        for (int digit = 0; digit <= 9; ++digit)
            testing_support::addTestSpriteFrame(digitFrame(digit), Size(20, 28), kCell);
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineTest::TearDown();
    }

    // The digits shown, left to right, read from the children (child 0 the units digit).
    static std::string shownDigits(NumberSprite* number) {
        std::string digits;
        const auto& children = number->getChildren();
        // The test on i comes before the decrement, so the unsigned index runs from size - 1 down
        // to 0 without wrapping, and an empty list gives an empty string.
        for (size_t i = children.size(); i-- > 0;) {
            auto* sprite = dynamic_cast<Sprite*>(children.at(i));
            // Stays '?' when the child is not a sprite or shows none of the ten frames, so a wrong
            // picture fails the string comparison and is not skipped.
            char shown = '?';
            for (int digit = 0; digit <= 9; ++digit) {
                if (sprite != nullptr &&
                    sprite->isFrameDisplayed(
                        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                            digitFrame(digit))))
                    shown = static_cast<char>('0' + digit);
            }
            digits += shown;
        }
        return digits;
    }
};

struct ValueCase {
    const char* name;
    int value;
    int digitCount;
    std::string shown;

    friend void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }
};

class NumberSpriteValueTest : public NumberSpriteTest,
                              public testing::WithParamInterface<ValueCase> {};

}  // namespace

TEST_P(NumberSpriteValueTest, ShowsTheDigitsRightAligned) {
    const ValueCase& c = GetParam();
    NumberSprite* number = NumberSprite::create(c.value, kFormat, c.digitCount);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(shownDigits(number), c.shown);
    const size_t count = c.shown.size();
    // The width is made of whole untrimmed cells. A negative value gives count 0, so the expected
    // size is 0 by 32: no width, but still the height of a cell.
    EXPECT_EQ(number->getContentSize(), Size(count * kCell.width, kCell.height));
    for (size_t i = 0; i < count; ++i) {
        Node* digit = number->getChildren().at(i);
        // Child 0 is the units digit and stands furthest right. For "007" the count is 3, so
        // children 0, 1 and 2 stand at x = 48, 24 and 0.
        EXPECT_EQ(digit->getPosition(), Vec2((count - 1 - i) * kCell.width, 0)) << "digit " << i;
        EXPECT_EQ(digit->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    }
}

// A digit count of 0 means as many digits as the value needs. Any other count is exact: 7 with 3
// is padded to "007", and 123 with 2 loses its hundreds. The count may exceed the ten digits of
// the largest int, and the extra places are zeros.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberSpriteValueTest,
    testing::Values(ValueCase{"Zero", 0, 0, "0"}, ValueCase{"TwoDigits", 45, 0, "45"},
                    ValueCase{"LeadingZeros", 7, 3, "007"},
                    ValueCase{"OnlyTheLowestDigits", 123, 2, "23"},
                    ValueCase{"Large", 2147483647, 0, "2147483647"},
                    ValueCase{"MoreDigitsThanAnInt", 42, 12, "000000000042"},
                    // Negative numbers come from the battle; they have no digit pictures.
                    ValueCase{"Negative", -1, 0, ""}, ValueCase{"NegativeWithACount", -25, 3, ""}));

TEST_F(NumberSpriteTest, TheSameDigitCountKeepsTheDigitSprites) {
    NumberSprite* number = NumberSprite::create(45, kFormat, 0);
    Node* units = number->getChildren().at(0);
    Node* tens = number->getChildren().at(1);
    // 45 and 46 both have two digits, so the two sprites must stay the same objects and merely
    // change their pictures.
    number->setValue(46, 0);
    ASSERT_EQ(number->getChildrenCount(), 2u);
    EXPECT_EQ(number->getChildren().at(0), units);
    EXPECT_EQ(number->getChildren().at(1), tens);
    EXPECT_EQ(shownDigits(number), "46");

    number->setValue(123, 0);
    EXPECT_EQ(shownDigits(number), "123");
    // Going from two digits to three widens the node to 3 * 24 = 72.
    EXPECT_EQ(number->getContentSize(), Size(72, 32));
}

TEST_F(NumberSpriteTest, ANegativeValueClearsTheDigitsAndAPositiveOneBringsThemBack) {
    NumberSprite* number = NumberSprite::create(38, kFormat, 0);
    number->setValue(-3, 0);
    // The digits are removed and not just hidden, so node pointers taken from the children before
    // this call must not be relied on afterwards.
    EXPECT_EQ(number->getChildrenCount(), 0u);
    EXPECT_EQ(number->getContentSize().width, 0);
    number->setValue(5, 0);
    EXPECT_EQ(shownDigits(number), "5");
}

TEST_F(NumberSpriteTest, MissingDigitFramesShowNothingAndDoNotFail) {
    NumberSprite* number = NumberSprite::create(12, "missing_%02d.png", 0);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getChildrenCount(), 0u);
    // Without a frame there is no cell to measure, so the height is 0 too, unlike for a negative
    // value.
    EXPECT_EQ(number->getContentSize(), Size(0, 0));
}

TEST_F(NumberSpriteTest, LevelReachesEveryDigitAlsoAfterARebuild) {
    NumberSprite* number = NumberSprite::create(9, kFormat, 0);
    number->setGlobalZOrder(7);
    EXPECT_EQ(number->getGlobalZOrder(), 7);
    // Growing from one digit to four needs new sprites, which must take over level 7 without
    // another call to setGlobalZOrder().
    number->setValue(1234, 0);
    ASSERT_EQ(number->getChildrenCount(), 4u);
    for (Node* digit : number->getChildren())
        EXPECT_EQ(digit->getGlobalZOrder(), 7);
}

TEST_F(NumberSpriteTest, ColourAndOpacityCascadeToTheDigits) {
    NumberSprite* number = NumberSprite::create(5, kFormat, 0);
    number->setOpacity(100);
    number->setColor(engine::Color3B(255, 0, 0));
    // The digit's own colour is the default white, so its displayed colour equals the one set on
    // the parent.
    Node* digit = number->getChildren().at(0);
    EXPECT_EQ(digit->getDisplayedOpacity(), 100);
    EXPECT_EQ(digit->getDisplayedColor(), engine::Color3B(255, 0, 0));
}
