/*
 * Marked-up text goes into vlt::MultiLineLabel, and the engine::Label it builds as its child named
 * "label" is inspected. A table of markup cases checks the plain text shown and the colour of its
 * letters, while the later tests cover layout, cascading colour, outline and shadow, and the
 * drawing level. Style changes replace the inner label with a new one. A pointer from innerLabel()
 * is therefore out of date after enableOutline() or enableShadow() and has to be fetched again.
 */
#include "framework/MultiLineLabel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

using engine::Color3B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::Vec2;
using vlt::MultiLineLabel;

namespace {

class MultiLineLabelTest : public testing_support::EngineTest {
protected:
    static MultiLineLabel* make(const std::string& text) {
        return MultiLineLabel::create(text, "scmarugo.ttf", 20, 30, TextHAlignment::CENTER);
    }
    // The inner label is reachable only by its node name here. The cast yields null when the child
    // is of another type, so tests that may meet this check the result before using it.
    static Label* innerLabel(MultiLineLabel* label) {
        return dynamic_cast<Label*>(label->getChildByName("label"));
    }
};

struct MarkupCase {
    const char* name;
    std::string markup;
    // Expected text once the recognised tags are gone and "<br>" has become a line feed. The
    // indexes in tints count characters of this text, not of the markup.
    std::string shown;
    // Character index -> tint; every other letter keeps white.
    std::map<int, Color3B> tints;

    // GoogleTest finds this function by argument-dependent lookup and prints the case name in
    // messages instead of the raw contents of the struct.
    friend void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.name; }
};

class MultiLineLabelMarkupTest : public MultiLineLabelTest,
                                 public testing::WithParamInterface<MarkupCase> {};

const Color3B kRed(255, 0, 0);

}  // namespace

TEST_P(MultiLineLabelMarkupTest, ShowsThePlainTextWithItsRunsTinted) {
    const MarkupCase& c = GetParam();
    MultiLineLabel* label = make(c.markup);
    ASSERT_NE(label, nullptr);
    // Even empty text must produce one inner label, so the case "Empty" passes through the same
    // checks.
    ASSERT_EQ(label->getChildrenCount(), 1u);
    Label* inner = innerLabel(label);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getString(), c.shown);
    // Letters without a tint are checked too, so a run that colours one letter too many fails as
    // surely as one that stops short.
    for (int index = 0; index < inner->getStringLength(); ++index) {
        engine::Sprite* letter = inner->getLetter(index);
        // A line feed has an index but no sprite, so there is no colour to compare; the table must
        // not ask for one there.
        if (letter == nullptr) {
            EXPECT_EQ(c.tints.count(index), 0u) << "a tint expected on a line feed at " << index;
            continue;
        }
        const auto tint = c.tints.find(index);
        const Color3B expected = tint == c.tints.end() ? Color3B::WHITE : tint->second;
        EXPECT_EQ(letter->getColor(), expected) << "letter " << index;
    }
}

// Indexes count characters, not bytes: in "日x" the x is letter 1 although the kanji takes three
// bytes. In "NestedIsNotMarkup" the outer run covers "a", the 13 characters of the inner tag and
// "b", so letters 0 to 14 are tinted and the rest stays white. Colour components are cut to a
// byte: 300 becomes 300 - 256 = 44, -1 becomes 255, and "red" reads as 0. Components left out
// count as 0, and a tag that never reaches its '>' stays visible as text.
INSTANTIATE_TEST_SUITE_P(
    Texts, MultiLineLabelMarkupTest,
    testing::Values(
        MarkupCase{"Plain", "Hello world", "Hello world", {}},
        MarkupCase{"Empty", "", "", {}},
        MarkupCase{"LineBreak", "A<br>B", "A\nB", {}},
        MarkupCase{"RedWord", "<color=255,0,0>Red</color> text", "Red text",
                   {{0, kRed}, {1, kRed}, {2, kRed}}},
        // The line feed inside the run is counted and passed over.
        MarkupCase{"BreakInsideRun", "<color=0,0,255>a<br>b</color>", "a\nb",
                   {{0, Color3B(0, 0, 255)}, {2, Color3B(0, 0, 255)}}},
        MarkupCase{"RunAfterMultibyte", "日<color=0,255,0>x</color>", "日x",
                   {{1, Color3B(0, 255, 0)}}},
        MarkupCase{"TwoRuns", "<color=255,0,0>a</color>b<color=0,255,0>c</color>", "abc",
                   {{0, kRed}, {2, Color3B(0, 255, 0)}}},
        // The outer run ends at the first closing tag; the inner tag is shown as text in it.
        MarkupCase{"NestedIsNotMarkup", "<color=1,2,3>a<color=4,5,6>b</color>c</color>",
                   "a<color=4,5,6>bc</color>",
                   {{0, Color3B(1, 2, 3)},  {1, Color3B(1, 2, 3)},  {2, Color3B(1, 2, 3)},
                    {3, Color3B(1, 2, 3)},  {4, Color3B(1, 2, 3)},  {5, Color3B(1, 2, 3)},
                    {6, Color3B(1, 2, 3)},  {7, Color3B(1, 2, 3)},  {8, Color3B(1, 2, 3)},
                    {9, Color3B(1, 2, 3)},  {10, Color3B(1, 2, 3)}, {11, Color3B(1, 2, 3)},
                    {12, Color3B(1, 2, 3)}, {13, Color3B(1, 2, 3)}, {14, Color3B(1, 2, 3)}}},
        MarkupCase{"StrayClosingTag", "x</color>y", "x</color>y", {}},
        MarkupCase{"ComponentsWrapToBytes", "<color=300,-1,red>z</color>", "z",
                   {{0, Color3B(44, 255, 0)}}},
        MarkupCase{"ComponentsReadLikeAtoi", "<color= 12px,+7,0x9>z</color>", "z",
                   {{0, Color3B(12, 7, 0)}}},
        MarkupCase{"GreaterThanBeforeTag", "a>b<color=9,8,7>c</color>", "a>bc",
                   {{3, Color3B(9, 8, 7)}}},
        // "<br>" goes first: inside a tag it becomes a line feed, which atoi skips.
        MarkupCase{"BreakInsideTag", "<color=1,<br>2,3>x</color>", "x", {{0, Color3B(1, 2, 3)}}},
        MarkupCase{"MissingComponents", "<color=7>x</color>y", "xy", {{0, Color3B(7, 0, 0)}}},
        MarkupCase{"EmptyTag", "<color=>x</color>", "x", {{0, Color3B(0, 0, 0)}}},
        MarkupCase{"TagWithoutEnd", "a<color=1,2,3 b", "a<color=1,2,3 b", {}},
        MarkupCase{"TagAtTheVeryEnd", "a<color=", "a<color=", {}},
        MarkupCase{"RunWithoutClosingTag", "a<color=1,2,3>bc", "abc",
                   {{1, Color3B(1, 2, 3)}, {2, Color3B(1, 2, 3)}}},
        MarkupCase{"EmptyRun", "a<color=1,2,3></color>b", "ab", {}}));

TEST_F(MultiLineLabelTest, LinesStandALineHeightApartAndTheSizeEndsAtTheFontSize) {
    MultiLineLabel* label = make("A<br>B");
    Label* inner = innerLabel(label);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    // The inner label is lowered by the gap between line height and font size: 20 - 30 = -10. That
    // drops the blank space under the last line below the node's own origin.
    EXPECT_EQ(inner->getPosition(), Vec2(0, -10));
    EXPECT_EQ(inner->getLineHeight(), 30);
    EXPECT_EQ(inner->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_FALSE(inner->isSystemFont());
    EXPECT_EQ(inner->getTTFConfig().fontFilePath, "scmarugo.ttf");
    EXPECT_EQ(inner->getFontSize(), 20);
    // Two lines of 30 less the 10 below the last one.
    EXPECT_EQ(label->getContentSize(), Size(10, 50));

    const Vec2 a = inner->getLetter(0)->getPosition();
    // The line feed holds index 1, so "B" is letter 2.
    const Vec2 b = inner->getLetter(2)->getPosition();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y - b.y, 30);
}

TEST_F(MultiLineLabelTest, ColourAndOpacityCascadeToTheText) {
    MultiLineLabel* label = make("<color=255,0,0>R</color>w");
    label->setColor(Color3B(0, 255, 255));
    label->setOpacity(102);
    // The shown colour is the letter's own colour multiplied by the parent's, per channel and
    // scaled by 255. White under (0, 255, 255) gives (0, 255, 255), whereas red has nothing left
    // in any channel and turns black.
    Label* inner = innerLabel(label);
    EXPECT_EQ(inner->getLetter(1)->getDisplayedColor(), Color3B(0, 255, 255));
    EXPECT_EQ(inner->getLetter(0)->getDisplayedColor(), Color3B(0, 0, 0));
    EXPECT_EQ(inner->getLetter(1)->getDisplayedOpacity(), 102);
}

TEST_F(MultiLineLabelTest, EachStyleChangeBuildsANewLabelKeepingTheOthers) {
    MultiLineLabel* label = make("<color=255,0,0>a</color>b");
    Label* plain = innerLabel(label);
    EXPECT_FALSE(plain->isOutlineEnabled());
    EXPECT_FALSE(plain->isShadowEnabled());

    label->enableOutline(engine::Color4B::BLACK, 2);
    Label* outlined = innerLabel(label);
    // Only the addresses are compared here; the checks that follow read the new label.
    EXPECT_NE(outlined, plain);
    EXPECT_EQ(label->getChildrenCount(), 1u);
    EXPECT_TRUE(outlined->isOutlineEnabled());
    EXPECT_EQ(outlined->getOutlineColor(), engine::Color4B::BLACK);
    EXPECT_EQ(outlined->getOutlineSize(), 2);
    EXPECT_FALSE(outlined->isShadowEnabled());

    // Called without arguments, so the colour, offset and blur checked below are the defaults. The
    // outline set earlier has to be carried over to the label built now.
    label->enableShadow();
    Label* shadowed = innerLabel(label);
    EXPECT_EQ(label->getChildrenCount(), 1u);
    EXPECT_TRUE(shadowed->isOutlineEnabled());
    EXPECT_TRUE(shadowed->isShadowEnabled());
    EXPECT_EQ(shadowed->getShadowColor(), engine::Color4B::BLACK);
    EXPECT_EQ(shadowed->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(shadowed->getShadowBlurRadius(), 0);
    // The tint is made again with the new label.
    EXPECT_EQ(shadowed->getLetter(0)->getColor(), kRed);
    EXPECT_EQ(shadowed->getPosition(), Vec2(0, -10));
}

TEST_F(MultiLineLabelTest, DrawingLevelReachesOnlyTheLabelPresentNow) {
    MultiLineLabel* label = make("text");
    label->setGlobalZOrder(5);
    EXPECT_EQ(label->getGlobalZOrder(), 5);
    EXPECT_EQ(innerLabel(label)->getGlobalZOrder(), 5);

    label->enableShadow();
    // The label built by enableShadow() starts at level 0 although the outer node was given 5.
    // Callers must set the level again after a style change, as the next line does.
    EXPECT_EQ(innerLabel(label)->getGlobalZOrder(), 0);
    label->setGlobalZOrder(6);
    EXPECT_EQ(innerLabel(label)->getGlobalZOrder(), 6);
}
