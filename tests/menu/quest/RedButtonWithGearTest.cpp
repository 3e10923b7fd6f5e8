/*
 * Checks the red button with its two turning gears: layout, tint and tap. The fixture puts one
 * button into the contents of an entered menu, so that time, drawing order and touches work as on
 * a real screen, and counts the callbacks. The tests let time run before they read rotations or
 * colours, since both come from actions.
 */
#include <gtest/gtest.h>

#include "QuestScreenTest.h"
#include "menu/quest/RedButtonWithGear.h"

namespace menu_scene_test {
namespace {

class RedButtonWithGearTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        // The menu must be entered first, as contents() belongs to it. A fatal failure here also
        // keeps the test body from running.
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        button = RedButtonWithGear::create("出発", [this] { ++taps; });
        ASSERT_NE(button, nullptr);
        button->setPosition(360, -400);
        contents()->addChild(button);
    }

    RedButtonWithGear* button = nullptr;
    int taps = 0;
};

// The gears sit 12 from each end, at 12 and 340 - 12 = 328, at half the height of 80. They are
// children 0 and 1 and the button is child 2, so it covers their inner parts. Both turn 45 degrees
// a second, in opposite directions.
TEST_F(RedButtonWithGearTest, StandardButtonHasAGearTurningInsideEachEndUnderTheButton) {
    EXPECT_EQ(button->getContentSize(), engine::Size(340, 80));
    ASSERT_EQ(button->getChildrenCount(), 3);
    engine::Node* right = button->getChildren().at(0);
    engine::Node* left = button->getChildren().at(1);
    EXPECT_EQ(right->getPosition(), engine::Vec2(328, 40));
    EXPECT_EQ(left->getPosition(), engine::Vec2(12, 40));
    EXPECT_EQ(button->getChildren().at(2)->getContentSize(), engine::Size(340, 80));
    runSeconds(1);
    EXPECT_NEAR(right->getRotation(), 45, 0.5);
    EXPECT_NEAR(left->getRotation(), -45, 0.5);
}

// Setting the present look again starts no action, and two calls with false start one tint, not
// two. The gears take on the tint but keep their own turning action.
TEST_F(RedButtonWithGearTest, TintsOnlyWhenTheLookChangesAndTheGearsTurnOn) {
    EXPECT_TRUE(button->isEnabled());
    button->setEnabled(true);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0);
    button->setEnabled(false);
    button->setEnabled(false);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1);
    runSeconds(0.2f);
    EXPECT_EQ(button->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(button->getChildren().at(0)->getDisplayedColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(button->getChildren().at(0)->getNumberOfRunningActions(), 1);
    button->setEnabled(true);
    runSeconds(0.2f);
    EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
}

// setEnabled changes the look alone: the dark button still calls back, so a caller that wants no
// action must check for itself.
TEST_F(RedButtonWithGearTest, TapCallsTheCallbackInBothLooks) {
    ASSERT_TRUE(tapText("出発"));
    button->setEnabled(false);
    runSeconds(0.2f);
    ASSERT_TRUE(tapText("出発"));
    EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace menu_scene_test
