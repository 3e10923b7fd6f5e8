/*
 * Tests that a button made from a sprite frame gets a touch area of at least the requested size
 * and reports clicks whatever the shared active-button flag says. Each case names a frame and the
 * scale its touch area should have.
 */
#include "framework/Button.h"

#include "app/GameManager.h"
#include "engine/Layer.h"
#include "support/UiTest.h"

#include <gtest/gtest.h>

namespace {

struct TouchAreaCase {
    const char* frame;
    float expectedScale;
};

void PrintTo(const TouchAreaCase& touchArea, std::ostream* out) {
    *out << touchArea.frame;
}

class ButtonTest : public testing_support::UiTest,
                   public testing::WithParamInterface<TouchAreaCase> {};

TEST_P(ButtonTest, TouchAreaReachesTheMinimumSizeAndClicksWithoutTheLock) {
    vlt::Button* button = vlt::Button::createWithSpriteFrameName(GetParam().frame, 88);
    ASSERT_NE(button, nullptr);
    button->setPosition(320, 480);
    layer->addChild(button);
    // The first child takes the touches. It is scaled up and fully transparent, so the larger area
    // does not show.
    engine::Node* touchButton = button->getChildren().at(0);
    EXPECT_FLOAT_EQ(touchButton->getScaleX(), GetParam().expectedScale);
    EXPECT_EQ(touchButton->getDisplayedOpacity(), 0);

    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    // Another button holding the lock does not matter to this one.
    GameManager::getInstance().setActiveButtonEnabled(true);
    // Taps one point inside and one point outside the upper edge. A height of 100 at scale 2.2
    // would give a half height of 110, with taps at 589 and 591; only the first may count.
    const float halfHeight = button->getContentSize().height * GetParam().expectedScale / 2;
    tap(engine::Vec2(320, 480 + halfHeight - 1));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(GameManager::getInstance().getActiveButtonEnabled());
    tap(engine::Vec2(320, 480 + halfHeight + 1));
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, ButtonTest,
                         testing::Values(TouchAreaCase{"tall.png", 2.2f},
                                         TouchAreaCase{"square.png", 1.0f}));

TEST(ButtonCreateTest, MissingFrameGivesNoButton) {
    EXPECT_EQ(vlt::Button::createWithSpriteFrameName("missing.png", 88), nullptr);
}

}  // namespace
