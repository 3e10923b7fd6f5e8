/*
 * Checks the two menu panel classes with one parameterised test and a separate failure case. Each
 * case supplies a factory and the frame name it should end up showing; the test feeds the factory
 * a bare content node and measures the finished panel. The frame is looked up in the sprite frame
 * cache by name, so the fixture must have the frames loaded beforehand.
 */
#include "engine/SpriteFrameCache.h"
#include "support/UiTest.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Size;

struct PanelCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters
    // and digits.
    std::string name;
    std::function<engine::ui::Scale9Sprite*(engine::Node*)> make;
    std::string frame;
};

void PrintTo(const PanelCase& panel, std::ostream* out) {
    *out << panel.name;
}

class MenuPanelTest : public testing_support::UiTest,
                      public testing::WithParamInterface<PanelCase> {};

TEST_P(MenuPanelTest, Is600WideAnd60TallerThanItsCentredContent) {
    // The second content is wider than the panel: it must not stretch it, and centred on 300 it
    // reaches from -50 to 650. Its panel is 100 + 60 = 160 high, with the middle at 80.
    for (const Size& contentSize : {Size(400, 200), Size(700, 100)}) {
        engine::Node* content = engine::Node::create();
        content->setContentSize(contentSize);
        engine::ui::Scale9Sprite* panel = GetParam().make(content);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getContentSize(), Size(600, contentSize.height + 60));
        EXPECT_EQ(content->getParent(), panel);
        const engine::Rect box = content->getBoundingBox();
        EXPECT_FLOAT_EQ(box.getMidX(), 300);
        EXPECT_FLOAT_EQ(box.getMidY(), (contentSize.height + 60) / 2);
        EXPECT_TRUE(panel->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(GetParam().frame)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MenuPanelTest,
    testing::Values(
        PanelCase{"Standard",
                  [](engine::Node* content) { return MenuStandardWindow::create(content); },
                  "mui000101_10.png"},
        PanelCase{"GoldFrame",
                  [](engine::Node* content) {
                      return MenuStandardWindow::create(content, "mui000101_17.png");
                  },
                  "mui000101_17.png"},
        PanelCase{"Alert", [](engine::Node* content) { return MenuAlertWindow::create(content); },
                  "mui000101_11.png"}),
    [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

TEST(MenuPanelCreateTest, MissingFrameGivesNoPanel) {
    EXPECT_EQ(MenuStandardWindow::create(engine::Node::create(), "missing.png"), nullptr);
}

}  // namespace
