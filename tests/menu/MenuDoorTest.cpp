/*
 * Checks the menu's door animations: opening over a white flash, fading in and fading out over
 * black. The fixture enters the menu, finds the doors and their cover by tag and knows the doors'
 * shared resting place. Tests start an animation with a counting callback, advance simulated time
 * to just before and just after the expected end, and compare positions, opacities and the count.
 * The opening also waits for an effect, which the tests end by hand with endAnimations().
 */
#include <gtest/gtest.h>

#include "MenuChromeTest.h"
#include "app/GameManager.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "ui/LayoutPoints.h"

namespace menu_scene_test {
namespace {

class MenuDoorTest : public MenuChromeTest {
protected:
    void SetUp() override {
        MenuChromeTest::SetUp();
        // An effect longer than the doors' opening.
        writeMaster(ss::ResourceManager::LENGTH_TABLE, "m_effects\tmef0101\t300\t30\n");
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    }
    engine::Node* cover() const { return menu->getChildByTag(MenuScene::kCoverTag); }
    engine::Node* door(int tag) const { return menu->getChildByTag(tag); }
    // Both doors rest at this one point; opening moves each away from it sideways by a door's
    // width.
    engine::Vec2 home() const {
        return PointM(360, GameManager::getInstance().getSize().height / 2);
    }
    // The first ss::Player among the contents' children decides the answer. With none there, as
    // after the effect's removal, it is false.
    bool effectPlaying() const {
        for (engine::Node* child : contents()->getChildren()) {
            if (auto* player = dynamic_cast<ss::Player*>(child))
                return player->isPlaying() && player->getPlayAnimeName() == "mef0101";
        }
        return false;
    }
};

TEST_F(MenuDoorTest, OpenDoorsOverAWhiteFlashThenContinueWhenTheEffectEnds) {
    int continued = 0;
    const float width = door(MenuScene::kLeftDoorTag)->getContentSize().width;
    menu->openDoorAnimation([&] { ++continued; });
    EXPECT_TRUE(cover()->isVisible());
    EXPECT_EQ(cover()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(cover()->getOpacity(), 255);
    runFrames(1);
    EXPECT_TRUE(effectPlaying());

    // The doors have arrived by now, yet the callback has not run: it waits for the effect, not
    // for the doors.
    runSeconds(2.55f);
    EXPECT_EQ(door(MenuScene::kLeftDoorTag)->getPosition(), home() - engine::Vec2(width, 0));
    EXPECT_EQ(door(MenuScene::kRightDoorTag)->getPosition(), home() + engine::Vec2(width, 0));
    EXPECT_EQ(continued, 0);

    EXPECT_EQ(endAnimations(), 1);
    runFrames(1);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(effectPlaying());
    // The effect's data is released along with its player, so a later opening has to load it
    // again.
    EXPECT_FALSE(ss::ResourceManager::getInstance()->isDataKeyExists("m_effects"));
    runSeconds(0.4f);
    EXPECT_EQ(cover()->getOpacity(), 0);
    EXPECT_EQ(continued, 1);
}

TEST_F(MenuDoorTest, SecondOpeningInTheSameSceneStillEnds) {
    menu->openDoorAnimation({});
    runFrames(1);
    ASSERT_EQ(endAnimations(), 1);
    // Lets the first opening finish completely before the doors are closed and opened once more.
    runSeconds(3);
    int continued = 0;
    menu->fadeInDoorAnimation([] {});
    runSeconds(1);
    menu->openDoorAnimation([&] { ++continued; });
    runFrames(1);
    EXPECT_TRUE(effectPlaying());
    EXPECT_EQ(endAnimations(), 1);
    runFrames(1);
    EXPECT_EQ(continued, 1);
}

TEST_F(MenuDoorTest, FadeInWhileOpeningBringsTheDoorsBack) {
    menu->openDoorAnimation({});
    // Stops partway, with the doors between rest and fully open. The fade-in has to put them back
    // at once rather than from where they are.
    runSeconds(0.5f);
    int continued = 0;
    menu->fadeInDoorAnimation([&] { ++continued; });
    for (int tag : {MenuScene::kLeftDoorTag, MenuScene::kRightDoorTag}) {
        EXPECT_EQ(door(tag)->getPosition(), home()) << tag;
        EXPECT_EQ(door(tag)->getOpacity(), 0) << tag;
    }
    EXPECT_EQ(cover()->getColor(), engine::Color3B::BLACK);
    runSeconds(0.5f);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(soundCount("mn_m17"), 1);
    // 0.65 s in total, so the fade-in ends between 0.5 and 0.65 s.
    runSeconds(0.15f);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(door(MenuScene::kRightDoorTag)->getOpacity(), 255);
    EXPECT_EQ(door(MenuScene::kLeftDoorTag)->getPosition(), home());
    // Longer than a whole opening, so a leftover movement from the interrupted one would show as a
    // door away from home.
    runSeconds(3);
    EXPECT_EQ(door(MenuScene::kLeftDoorTag)->getPosition(), home());
}

TEST_F(MenuDoorTest, FadeOutLeavesDoorsAndCoverTransparent) {
    int continued = 0;
    menu->fadeOutDoorAnimation([&] { ++continued; });
    EXPECT_EQ(cover()->getOpacity(), 255);
    EXPECT_EQ(cover()->getColor(), engine::Color3B::BLACK);
    // The doors are already transparent here, but the callback comes later, between 1.4 and 1.6 s.
    runSeconds(1.4f);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(door(MenuScene::kLeftDoorTag)->getOpacity(), 0);
    runSeconds(0.2f);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(cover()->getOpacity(), 0);
    EXPECT_EQ(door(MenuScene::kRightDoorTag)->getOpacity(), 0);
}

}  // namespace
}  // namespace menu_scene_test
