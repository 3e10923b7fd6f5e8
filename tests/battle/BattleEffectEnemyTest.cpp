/*
 * Plays the battle effects and steps the clock frame by frame to check what they show, when they
 * change and whether they clean up after themselves. Hit animations, damage numbers and balloons
 * are added to the layer, so those tests look at its last child; the fade, shake, flash and lunge
 * act on nodes an enemy already has. The damage number takes two random draws, its direction first
 * and its starting fraction second, which the tests queue before creating it. Many checks sit a
 * frame before or after a change, so the frame counts belong to the expectations.
 */
#include "battle/BattleEffect.h"

#include "BattleTest.h"
#include "EnemyBattleTest.h"
#include "battle/Enemy.h"
#include "data/ColorData.h"
#include "engine/ss/Player.h"
#include "ui/LayoutPoints.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

// Effects on the layer: hit animations, damage numbers and speech balloons.
class BattleEffectHitTest : public BattleTest {
protected:
    // The animation data and the critical mark's frame are registered up front, because the
    // effects look them up by name when they are created.
    void SetUp() override {
        BattleTest::SetUp();
        ss::ResourceManager::getInstance()->addData("effects3.ssbp");
        addFrame("gf010308_01.png");
    }
    static void script(const std::vector<double>& draws) {
        vlt::Singleton<vlt::Math>::getInstance().scriptDraws(draws);
    }
    // The damage number of the effect last added: outer node, inner node, number.
    Node* damageNumber() const {
        return layer->getChildren().back()->getChildren().at(0)->getChildren().at(0);
    }
};

// Within a function type both names follow the element: for type 0, element 1 plays ef030101_01
// with sound 28, and element 5 plays ef030105_01 with sound 32. Types 1 and 5 add no node and play
// no sound.
TEST_F(BattleEffectHitTest, HitsPlayTheirAnimationAndSoundByFunctionType) {
    const struct {
        int element;
        int funcType;
        const char* animation;  // "": none
        const char* sound;
    } cases[] = {
        {1, 0, "ef030101_01", "bt_m28.ogg"},
        {5, 0, "ef030105_01", "bt_m32.ogg"},
        {1, 2, "ef030201_01", "bt_m40.ogg"},
        {5, 2, "ef030205_01", "bt_m44.ogg"},
        {1, 3, "ef030301_01", "bt_m33.ogg"},
        {5, 3, "ef030305_01", "bt_m37.ogg"},
        {3, 4, "ef030403_01", "bt_m39.ogg"},
        {2, 1, "", ""},
        {2, 5, "", ""},
    };
    for (const auto& c : cases) {
        clearSounds();
        const size_t before = layer->getChildrenCount();
        BattleEffect::createAndAddEnemyHitEffect(layer, Vec2(300, 700), c.element, c.funcType);
        if (std::string(c.animation).empty()) {
            EXPECT_EQ(layer->getChildrenCount(), before) << c.funcType;
            EXPECT_TRUE(soundsPlayed().empty()) << c.funcType;
            continue;
        }
        auto* hit = dynamic_cast<ss::Player*>(layer->getChildren().back());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->getPlayAnimeName(), c.animation);
        EXPECT_EQ(hit->getDataName(), "effects3");
        EXPECT_EQ(hit->getPosition(), Vec2(300, 700));
        EXPECT_FLOAT_EQ(hit->getGlobalZOrder(), 12);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{c.sound}) << c.funcType;
        // Ending the animation early shows that the player takes itself off the layer when it is
        // done, so hits do not pile up during a battle.
        hit->endAnimationNow();
        runFrames(1);
        EXPECT_EQ(layer->getChildrenCount(), before);
    }
}

// The start is the damage times the drawn fraction, cut to a whole number, and seven equal steps
// lead to the full damage. For 7 and 0.5 the start is 3 and a step is 4/7: the values 3, 3.57,
// 4.14 up to 6.43 show as 3, 3, 4 up to 6, then 7.
TEST_F(BattleEffectHitTest, TheDamageNumberCountsUpFromAFractionOfTheDamage) {
    const struct {
        int damage;
        double r;
        std::vector<std::string> steps;
    } cases[] = {
        {7, 0.5, {"3", "3", "4", "4", "5", "5", "6", "7"}},
        {0, 0.6, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        {1000, 0.625, {"625", "678", "732", "785", "839", "892", "946", "1000"}},
    };
    for (const auto& c : cases) {
        script({0, c.r});
        BattleEffect::createAndAddEnemyDamageEffect(layer, Vec2(200, 500), Element::Fire,
                                                    Element::Light, c.damage, false, 3);
        Node* number = damageNumber();
        // The number stays hidden until its first frame has run, so nothing is seen before the
        // count has a value.
        EXPECT_FALSE(number->isVisible());
        EXPECT_FLOAT_EQ(number->getGlobalZOrder(), 45);
        std::vector<std::string> shown;
        for (int i = 0; i < 8; ++i) {
            // The first value appears after one frame and the next ones follow four frames apart.
            runFrames(i == 0 ? 1 : 4);
            EXPECT_TRUE(number->isVisible());
            shown.push_back(digitsOf(number));
        }
        EXPECT_EQ(shown, c.steps) << c.damage;
    }
}

TEST_F(BattleEffectHitTest, TheDamageNumberDriftsFadesAndScalesByTheElementRate) {
    const struct {
        Element attacking;
        Element enemy;
        float scale;
    } cases[] = {{Element::Light, Element::Fire, 1.0f},
                 {Element::Fire, Element::Wood, 1.3f},
                 {Element::Fire, Element::Water, 0.7f}};
    for (const auto& c : cases) {
        // θ = 90 degrees: straight up.
        script({90, 0.5});
        BattleEffect::createAndAddEnemyDamageEffect(layer, Vec2(200, 500), c.attacking, c.enemy, 50,
                                                    false, 0);
        Node* outer = layer->getChildren().back();
        Node* inner = outer->getChildren().at(0);
        EXPECT_EQ(outer->getColor(), ColorData::getSTColor(c.attacking));
        // The extra frame carries the clock past the one-second mark, where the scale has been
        // reached and the number is still fully opaque. The second after that fades it out.
        runSeconds(1.0f + kFrameTime);
        EXPECT_FLOAT_EQ(inner->getScale(), c.scale);
        EXPECT_EQ(outer->getDisplayedOpacity(), 255);
        runSeconds(1.0f + kFrameTime);
        EXPECT_NEAR(outer->getPositionX(), 200, 1e-3);
        // The drift is 100 long, so straight up takes y from 500 to 600. The tolerance absorbs the
        // cosine of 90 degrees, which is not exactly 0 in floating point.
        EXPECT_NEAR(outer->getPositionY(), 600, 1e-3);
        EXPECT_EQ(outer->getOpacity(), 0);
        // A plain number keeps its colour.
        EXPECT_EQ(outer->getColor(), ColorData::getSTColor(c.attacking));
    }
}

// The mark hangs beside the number under the inner node, so it moves and scales with it. The
// colour alternates every six frames between white and the attacker's colour.
TEST_F(BattleEffectHitTest, ACriticalNumberCarriesItsMarkAndBlinksWhite) {
    script({0, 0.5});
    BattleEffect::createAndAddEnemyDamageEffect(layer, Vec2(200, 500), Element::Water,
                                                Element::Water, 120, true, 2);
    Node* outer = layer->getChildren().back();
    Node* inner = outer->getChildren().at(0);
    ASSERT_EQ(inner->getChildrenCount(), 2u);
    Node* mark = inner->getChildren().at(1);
    EXPECT_TRUE(shows(mark, "gf010308_01.png"));
    EXPECT_FLOAT_EQ(mark->getGlobalZOrder(), 44.1f);
    EXPECT_EQ(mark->getPosition(), Vec2(0, damageNumber()->getContentSize().height / 2));
    const engine::Color3B color = ColorData::getSTColor(Element::Water);
    runFrames(6);
    EXPECT_EQ(outer->getColor(), engine::Color3B(255, 255, 255));
    runFrames(6);
    EXPECT_EQ(outer->getColor(), color);
    // Long after the number has faded it still blinks.
    runSeconds(5);
    // At 60 frames a second the five seconds are 25 whole blink periods of twelve frames, so six
    // frames more land in the white half again.
    runFrames(6);
    EXPECT_EQ(outer->getColor(), engine::Color3B(255, 255, 255));
}

// The text breaks into lines at <br>. Three lines need 110 and a fourth adds 30, while a single
// line is raised to the minimum of 100. Spoken lines stay 140 frames at 60 a second, the other two
// kinds one second.
TEST_F(BattleEffectHitTest, ABalloonIsAtLeast100HighAndStaysByKind) {
    const struct {
        const char* text;
        BattleScene::EnemySkillSerifType kind;
        float height;
        float stay;
    } cases[] = {
        {"one line", BattleScene::ENEMY_SERIF, 100, 140.0f / 60},
        {"one<br>two<br>three", BattleScene::ENEMY_SKILL_NAME, 110, 1.0f},
        {"a<br>b<br>c<br>d", BattleScene::ENEMY_SKILL_DESCRIPTION, 140, 1.0f},
    };
    for (const auto& c : cases) {
        const size_t before = layer->getChildrenCount();
        BattleEffect::createAndAddEnemyWindow(layer, c.text, c.kind);
        Node* balloon = layer->getChildren().back();
        EXPECT_EQ(balloon->getContentSize(), engine::Size(400, c.height)) << c.text;
        // The anchor moved to the centre, half the height below the top it had.
        EXPECT_EQ(balloon->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
        EXPECT_NEAR(balloon->getPositionY(), PointFM(360, 50).y - c.height / 2, 1e-3) << c.text;
        Node* label = balloon->getChildren().at(0);
        EXPECT_EQ(label->getPosition(), Vec2(200, c.height / 2));
        EXPECT_EQ(balloon->getOpacity(), 0);
        runSeconds(0.1f + kFrameTime);
        EXPECT_EQ(balloon->getOpacity(), 255);
        // Together with the wait above, this stops one frame before the fade-out starts, so the
        // balloon must still be fully opaque. The last wait covers the 0.1 second fade and the
        // removal, with two frames to spare.
        runSeconds(c.stay - 2 * kFrameTime);
        EXPECT_EQ(balloon->getOpacity(), 255) << c.text;
        runSeconds(0.1f + 3 * kFrameTime);
        EXPECT_EQ(layer->getChildrenCount(), before) << c.text;
    }
}

// Effects on an enemy's node.
using BattleEffectEnemyTest = EnemyBattleTest;

// The fade lasts about twenty frames: at 19 the callback is still waiting and at 21 it has run
// once. An empty callback is accepted and the fade still completes.
TEST_F(BattleEffectEnemyTest, TheEnemyFadesInThenCallsBack) {
    Enemy* enemy = makeEnemyWithNode(EnemyRow());
    int called = 0;
    BattleEffect::playEnemyAppearanceAnimation(enemy, [&called] { ++called; });
    EXPECT_EQ(enemy->getSprite()->getOpacity(), 0);
    runFrames(19);
    EXPECT_EQ(called, 0);
    runFrames(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(enemy->getSprite()->getOpacity(), 255);
    BattleEffect::playEnemyAppearanceAnimation(enemy, {});
    runSeconds(0.5f);
    EXPECT_EQ(enemy->getSprite()->getOpacity(), 255);
}

// The shake moves the enemy's inner node and the lunge scales that same node, so both must bring
// it back to rest or the next effect would start from a wrong pose.
TEST_F(BattleEffectEnemyTest, ShakeFlashAndLungeComeBackToRest) {
    Enemy* enemy = makeEnemyWithNode(EnemyRow());
    Node* shake = enemy->getShakeSprite();
    BattleEffect::playShakeEnemyAnimation(enemy);
    runFrames(1);
    EXPECT_EQ(shake->getPosition(), Vec2(-2, -4));
    runFrames(16);
    EXPECT_EQ(shake->getPosition(), Vec2(2, 24));
    runSeconds(0.5f);
    EXPECT_EQ(shake->getPosition(), Vec2::ZERO);

    Node* white = enemy->getWhiteSprite();
    BattleEffect::playEnemyFlashAnimation(enemy);
    int shownFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        runFrames(1);
        shownFrames += white->isVisible() ? 1 : 0;
    }
    // The flash blinks, so the test counts visible frames with a loose lower bound instead of
    // fixing the pattern. The overlay must be hidden at the end.
    EXPECT_GT(shownFrames, 16);
    EXPECT_FALSE(white->isVisible());

    BattleEffect::playEnemyAttackAnimation(enemy);
    runFrames(8);
    // The lunge reaches its largest size of 1.2 around frame 8 and is back at normal size by frame
    // 20.
    EXPECT_NEAR(shake->getScale(), 1.2f, 1e-3);
    runFrames(12);
    EXPECT_NEAR(shake->getScale(), 1.0f, 1e-3);
}

}  // namespace
