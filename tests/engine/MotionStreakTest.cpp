#include "engine/MotionStreak.h"
#include "engine/Scene.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

using engine::MotionStreak;
using engine::Vec2;

namespace {

class MotionStreakTest : public testing_support::DrawingTest {};

}  // namespace

TEST_F(MotionStreakTest, PointsFollowTheMovesAndFadeAway) {
    MotionStreak* streak =
        MotionStreak::create(0.5f, 10, 24, engine::Color3B::WHITE, "picture.png");
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getTexture()->getContentSize(), engine::Size(48, 30));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(streak);
    runScene(scene);
    EXPECT_EQ(streak->getPointCount(), 1u);

    // A move shorter than the minimum segment adds nothing, a longer one a point.
    streak->setPosition(5, 0);
    runFrames(1);
    EXPECT_EQ(streak->getPointCount(), 1u);
    streak->setPosition(20, 0);
    runFrames(1);
    ASSERT_EQ(streak->getPointCount(), 2u);
    EXPECT_EQ(streak->getPoint(1), Vec2(20, 0));

    // After the fade time only the head at the resting place is left.
    runSeconds(0.5f);
    ASSERT_EQ(streak->getPointCount(), 1u);
    EXPECT_EQ(streak->getPoint(0), Vec2(20, 0));
}

TEST_F(MotionStreakTest, MissingTextureFails) {
    EXPECT_EQ(MotionStreak::create(0.5f, 0.1f, 12, engine::Color3B::WHITE, "obt_01.png"), nullptr);
}
