/*
 * Checks an enemy's stats, turn countdown, HP, status changes and node layout on enemies the
 * fixture builds from small master rows. makeEnemy writes the rows, creates the enemy and loads
 * it. makeEnemyWithNode also builds its node in the running layer, which is needed before sprites,
 * gauge or icons can be read. The tests then change the enemy and compare its getters and node
 * tree with worked values, calling runSeconds first where an animation has to advance. Random
 * turns come from draws scripted on the process-wide Math object, and pictures are recognised by
 * the sprite frame cached under their name.
 */
#include "battle/Enemy.h"

#include "EnemyBattleTest.h"
#include "app/TextureManager.h"
#include "data/ColorData.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/NumberSprite.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using engine::Rect;
using engine::Vec2;

namespace {

using EnemyTest = EnemyBattleTest;

// Whether the sprite shows the frame of that name.
bool showsFrame(const engine::Node* node, const std::string& frameName) {
    // A null node, or one that is not a sprite, ends as a null cast and gives false, so callers
    // may pass the result of a lookup directly.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr &&
           sprite->getSpriteFrame() ==
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
}

// The digits a number shows, most significant first, read from their frames.
std::string digitsOf(const engine::Node* number, const char* format) {
    // A null number and a number without digit children both give an empty string, which is what
    // the negative countdown case expects.
    std::string digits;
    if (number == nullptr)
        return digits;
    // Each match goes in front of the earlier ones, so the children are read from the units
    // upwards: a child showing 0 followed by one showing 1 gives "10". A child that matches none
    // of the ten frames, such as a sign, is skipped.
    for (const engine::Node* child : number->getChildren()) {
        for (int digit = 0; digit < 10; ++digit) {
            char name[32];
            // The format must take exactly one int: digit 3 with "gf010501_%02d.png" looks up
            // gf010501_03.png.
            std::snprintf(name, sizeof name, format, digit);
            if (showsFrame(child, name))
                digits.insert(digits.begin(), static_cast<char>('0' + digit));
        }
    }
    return digits;
}

}  // namespace

TEST_F(EnemyTest, TakesItsStatsFromTheStageRowAndTheCharacterRow) {
    EnemyRow row;
    row.hp = 4321;
    row.coin = 30;
    row.serifID = 8;
    row.nature = 4;
    row.passiveSkillFuncID = 1;
    row.passiveSkillOption = 60;
    // Slot 2 differs from the default 0, so the slot check below cannot pass on a default.
    Enemy* enemy = makeEnemy(row, 2);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getSlotIndex(), 2);
    // 7 is the charaID that the fixture writes into both the stage row and the character row.
    EXPECT_EQ(enemy->getCharaID(), 7);
    EXPECT_EQ(enemy->getMaxHP(), 4321);
    EXPECT_EQ(enemy->getCurrentHP(), 4321);
    EXPECT_TRUE(enemy->getAliveFlag());
    EXPECT_EQ(enemy->getCoin(), 30);
    EXPECT_EQ(enemy->getSerifID(), 8);
    EXPECT_EQ(enemy->getNature(), 4);
    EXPECT_EQ(enemy->getPassiveSkillFuncID(), 1);
    EXPECT_EQ(enemy->getPassiveSkillOption(), 60);
    // -1 stands until an action set is chosen; this enemy never had initActionSetParam called.
    EXPECT_EQ(enemy->getActionSetIndex(), -1);
    EXPECT_EQ(enemy->getElement(), Element::Water);
    EXPECT_EQ(enemy->getTribe(), static_cast<Tribe>(3));
    EXPECT_EQ(enemy->getRarity(), 4);
    EXPECT_EQ(enemy->getImageID(), 12);
    // The size is that of the first cut rectangle, 200 × 300, and not that of the PNG, which is 48
    // × 30.
    EXPECT_EQ(enemy->getSize(), engine::Size(200, 300));
    // Without a stage row there is no enemy at all, so create answers null instead of an enemy
    // with default stats.
    EXPECT_EQ(Enemy::create(0, nullptr), nullptr);
}

namespace {

// One stage row's turn columns, the draws scripted for it, and the countdown that must come out.
struct FirstTurnCase {
    const char* name;
    int32_t initialTurn;
    int32_t attackTurn;
    std::vector<double> draws;
    int32_t remaining;
    // Scripted draws still unused at the end. With {3} and 1 left nothing was drawn; with {2, 1}
    // and 1 left exactly one draw was made, however often the turn was asked for.
    size_t drawsLeft;

    // GoogleTest finds this through the argument type and prints the case name in failures instead
    // of the struct's raw bytes.
    friend void PrintTo(const FirstTurnCase& c, std::ostream* out) { *out << c.name; }
};

class EnemyFirstTurnTest : public EnemyTest, public testing::WithParamInterface<FirstTurnCase> {};

}  // namespace

TEST_P(EnemyFirstTurnTest, IsTheRowsOrDrawnOnce) {
    const FirstTurnCase& c = GetParam();
    // The script has to be in place before the enemy is built, so that whichever step draws the
    // turn takes it from this list.
    vlt::Math::getInstance().scriptDraws(c.draws);
    EnemyRow row;
    row.initialTurn = c.initialTurn;
    row.attackTurn = c.attackTurn;
    Enemy* enemy = makeEnemy(row);
    EXPECT_EQ(enemy->getRemainingTurn(), c.remaining);
    EXPECT_EQ(enemy->getInitialTurn(), c.remaining);
    // The drawn turn must be kept. In the "Drawn" case a second draw would answer 1 instead of 2
    // and leave no draws in the script.
    EXPECT_EQ(enemy->getInitialTurn(), c.remaining) << "asked again";
    EXPECT_EQ(vlt::Math::getInstance().scriptedDrawsLeft(), c.drawsLeft);
}

// An initial turn of -1 asks for a draw, and any other value here is used as it stands. The result
// stays between 1 and the attack turn: with an attack turn of 3, a scripted 0 ends as 1 and a
// scripted 7 ends as 3.
INSTANTIATE_TEST_SUITE_P(Rows, EnemyFirstTurnTest,
                         testing::Values(FirstTurnCase{"Fixed", 2, 3, {3}, 2, 1},
                                         FirstTurnCase{"Drawn", -1, 3, {2, 1}, 2, 1},
                                         FirstTurnCase{"DrawnAtLeastOne", -1, 3, {0}, 1, 0},
                                         FirstTurnCase{
                                             "DrawnAtMostTheAttackTurn", -1, 3, {7}, 3, 0}));

TEST_F(EnemyTest, AFirstStrikeRootMakesItAttackAtOnce) {
    // Only the parent and child columns are written, so the sets load without their option, order
    // and skill columns. The two actions differ in the parent of their second set: -2 for action 5
    // and 1 for action 6.
    writeLines("enemy_action.tsv",
               {"actionID\tparent1\tchild1\tparent2\tchild2", "5\t-1\t0\t-2\t0", "6\t-1\t0\t1\t0"});
    EnemyActionList list;
    list.load({5, 6});
    // The parent of -2 brings the countdown to 0 for action 5. Action 6 has no such root and
    // action 0 is not in the list, so both keep the row's initial turn of 2.
    const struct {
        int32_t actionID;
        int32_t remaining;
    } cases[] = {{5, 0}, {6, 2}, {0, 2}};
    for (const auto& c : cases) {
        EnemyRow row;
        row.actionID = c.actionID;
        Enemy* enemy = makeEnemy(row);
        // Called after load, since it replaces the countdown the row gave: action 5 goes from 2 to
        // 0.
        enemy->initActionSetParam(list);
        EXPECT_EQ(enemy->getRemainingTurn(), c.remaining) << c.actionID;
    }
}

TEST_F(EnemyTest, StatusChangesRaiseOrLowerTheirStat) {
    // The rate is a percentage of the row's own stat: 30 up on 200 gives 200 × 130 / 100 = 260,
    // and 30 down gives 200 × 70 / 100 = 140. Every case lists both stats, so a change that leaks
    // into the other group fails too.
    const struct {
        const char* name;
        EnemyStatusChangeGroup group;
        EnemyStatusChangeType type;
        int32_t rate;
        int32_t st;
        int32_t df;
    } cases[] = {
        {"STUp", EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Up, 30, 260, 50},
        {"STDown", EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Down, 30, 140, 50},
        {"DFDownToNothing", EnemyStatusChangeGroup::DF, EnemyStatusChangeType::Down, 100, 200, 0},
        // 50 × 133 / 100 = 66.5, truncated.
        {"DFUpTruncated", EnemyStatusChangeGroup::DF, EnemyStatusChangeType::Up, 33, 200, 66},
    };
    // A new enemy for each case keeps the changes from adding up or replacing one another.
    for (const auto& c : cases) {
        EnemyRow row;
        row.st = 200;
        row.df = 50;
        Enemy* enemy = makeEnemy(row);
        EXPECT_EQ(enemy->getST(), 200) << c.name;
        enemy->addStatusChangeData(c.group, c.type, 3, c.rate, 0);
        EXPECT_EQ(enemy->getST(), c.st) << c.name;
        EXPECT_EQ(enemy->getDF(), c.df) << c.name;
    }
}

TEST_F(EnemyTest, DamageAndCureStayWithinTheHPAndLeaveItAlive) {
    EnemyRow row;
    row.hp = 1000;
    Enemy* enemy = makeEnemyWithNode(row);
    // 1500 exceeds the 1000 HP, so the result stops at 0 and does not go to -500.
    enemy->damageHP(1500);
    EXPECT_EQ(enemy->getCurrentHP(), 0);
    // Damage leaves the alive flag and the sprite as they were, unlike setCurrentHP(0), which
    // clears the flag and hides the enemy at once.
    EXPECT_TRUE(enemy->getAliveFlag()) << "until the battle handles the death";
    EXPECT_EQ(enemy->getSprite()->getOpacity(), 255);
    EXPECT_FALSE(enemy->isAttackTurn());

    enemy->cureHP(300);
    EXPECT_EQ(enemy->getCurrentHP(), 300);
    // 300 + 5000 is cut to the maximum of 1000.
    enemy->cureHP(5000);
    EXPECT_EQ(enemy->getCurrentHP(), 1000);
    enemy->damageHP(999);
    enemy->guts();
    EXPECT_EQ(enemy->getCurrentHP(), 1);
    // The HP is 1 of 1000, yet the bar is still full: damageHP, cureHP and guts change the number
    // only, while setCurrentHP also rescales the bar.
    EXPECT_FLOAT_EQ(enemy->getHPGaugeBarSprite()->getScaleX(), 1.0f) << "the battle animates it";
}

// The attack's starting HP is passed in, because by the time guts is asked about, the current HP
// is already 0.
TEST_F(EnemyTest, GutsSavesOnlyAnEnemyThatBeganTheAttackAtFullHP) {
    struct Case {
        const char* name;
        int32_t passive;
        int32_t option;
        // HP when the attack began, divided by the maximum in whole numbers: 1000 / 1000 is 1, but
        // 999 / 1000 is 0, so even an option of 1 is not met one HP short of full.
        int32_t hpAtStart;
        // HP after the attack. Guts applies only at 0, so an enemy with 1 HP left needs no saving.
        int32_t hpNow;
        bool saved;
    } cases[] = {
        {"full HP, option 100", 1, 100, 1000, 0, true},
        {"full HP, option 1", 1, 1, 1000, 0, true},
        // 600 / 1000 is 0 as a quotient, though it is 60 percent.
        {"60 percent, option 50", 1, 50, 600, 0, false},
        {"one HP short of full, option 1", 1, 1, 999, 0, false},
        {"still standing", 1, 100, 1000, 1, false},
        {"another passive skill", 2, 100, 1000, 0, false},
    };
    for (const Case& c : cases) {
        EnemyRow row;
        row.hp = 1000;
        Enemy* enemy = makeEnemy(row);
        enemy->setPassiveSkillFuncID(c.passive);
        enemy->setPassiveSkillOption(c.option);
        // Setting 0 also clears the alive flag, so isSavedByGuts must not depend on that flag.
        enemy->setCurrentHP(c.hpNow);
        EXPECT_EQ(enemy->isSavedByGuts(c.hpAtStart), c.saved) << c.name;
    }
}

TEST_F(EnemyTest, SettingTheHPScalesTheBarAndZeroHidesTheEnemy) {
    EnemyRow row;
    row.hp = 1000;
    Enemy* enemy = makeEnemyWithNode(row);
    // 250 of 1000 HP scales the bar to 0.25 immediately, without an animation.
    enemy->setCurrentHP(250);
    EXPECT_FLOAT_EQ(enemy->getHPGaugeBarSprite()->getScaleX(), 0.25f);
    EXPECT_TRUE(enemy->getAliveFlag());

    // A fade is left running on purpose: setting the HP to 0 must stop it and set the opacity
    // itself, without waiting for the second to pass.
    enemy->getSprite()->runAction(engine::FadeTo::create(1, 0));
    enemy->setCurrentHP(0);
    EXPECT_FALSE(enemy->getAliveFlag());
    EXPECT_EQ(enemy->getSprite()->getOpacity(), 0);
    EXPECT_EQ(enemy->getSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(enemy->getHPGaugeBarSprite()->getScaleX(), 0.0f);

    // Any HP above 0 sets the flag again, so the same call serves both for a death and for a
    // resumed state.
    enemy->setCurrentHP(10);
    EXPECT_TRUE(enemy->getAliveFlag()) << "a resumed enemy lives again";
}

TEST_F(EnemyTest, AnEnemyOfNoHPHasAnEmptyBar) {
    EnemyRow row;
    row.hp = 0;
    Enemy* enemy = makeEnemyWithNode(row);
    // With a maximum of 0 a plain division would give NaN for 0 / 0 and infinity for 5 / 0. Both
    // must end as an empty bar, because such a scale would spoil the node's transform.
    for (int32_t hp : {0, 5}) {
        enemy->setCurrentHP(hp);
        const float scale = enemy->getHPGaugeBarSprite()->getScaleX();
        EXPECT_TRUE(std::isfinite(scale)) << hp;
        EXPECT_FLOAT_EQ(scale, 0.0f) << hp;
    }
}

TEST_F(EnemyTest, CountdownStepsWhileAliveWithoutAFloor) {
    EnemyRow row;
    row.initialTurn = 1;
    row.attackTurn = 3;
    Enemy* enemy = makeEnemyWithNode(row);
    EXPECT_FALSE(enemy->isAttackTurn());
    enemy->nextTurn();
    EXPECT_EQ(enemy->getRemainingTurn(), 0);
    // The attack turn is exactly 0 and not "0 or less": one step later, at -1, it is over.
    EXPECT_TRUE(enemy->isAttackTurn());
    enemy->nextTurn();
    EXPECT_EQ(enemy->getRemainingTurn(), -1);
    EXPECT_FALSE(enemy->isAttackTurn());
    // The countdown restarts from the row's attack turn, 3, and not from the initial turn, 1.
    enemy->endAttackTurn();
    EXPECT_EQ(enemy->getRemainingTurn(), 3);

    enemy->setCurrentHP(0);
    enemy->nextTurn();
    EXPECT_EQ(enemy->getRemainingTurn(), 3) << "a dead enemy does not count";
    // Even at 0 a dead enemy has no attack turn; the flag is checked as well as the countdown.
    enemy->setRemainingTurn(0);
    EXPECT_FALSE(enemy->isAttackTurn());
}

TEST_F(EnemyTest, QuickTurnNeverLeavesLessThanOneTurn) {
    // The result is remaining - n, but at least 1: 3 - 5 = -2 becomes 1. The floor also lifts a
    // countdown that is already 0, so {0, 2} gives 1.
    const struct {
        int32_t remaining;
        int32_t n;
        int32_t expected;
    } cases[] = {{3, 1, 2}, {3, 2, 1}, {3, 5, 1}, {0, 2, 1}, {4, 0, 4}};
    for (const auto& c : cases) {
        Enemy* enemy = makeEnemyWithNode({});
        enemy->setRemainingTurn(c.remaining);
        enemy->quickTurn(c.n);
        EXPECT_EQ(enemy->getRemainingTurn(), c.expected) << c.remaining << " - " << c.n;
        // Every pass builds its node at slot 0, which is also its tag in the layer, so the old
        // node goes before the next one is built. The enemy itself stays held by the fixture.
        enemy->getSprite()->removeFromParent();
    }
}

TEST_F(EnemyTest, QuickTurnJumpsAndFlashesRed) {
    Enemy* enemy = makeEnemyWithNode({});
    engine::Node* shake = enemy->getShakeSprite();
    engine::Node* white = enemy->getWhiteSprite();
    enemy->quickTurn(1);
    EXPECT_TRUE(white->isVisible());
    EXPECT_EQ(white->getColor(), engine::Color3B::RED);
    // At 0.1 s the jump is near its top, about 80 up; the tolerance of 1 allows for frame steps
    // that do not end exactly there.
    runSeconds(0.1f);
    EXPECT_NEAR(shake->getPositionY(), 80, 1);
    EXPECT_GT(white->getOpacity(), 0);
    // By 0.6 s in total the jump and the flash are over. Position, scale, visibility and colour
    // must all be back, or a later effect would start from the leftovers.
    runSeconds(0.5f);
    EXPECT_EQ(shake->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(shake->getScaleX(), 1.0f);
    EXPECT_FALSE(white->isVisible());
    EXPECT_EQ(white->getColor(), engine::Color3B::WHITE);
}

namespace {

// A remaining turn and the look of its number: digits, width, colour and whether it goes on
// beating.
struct CountdownCase {
    const char* name;
    int32_t remaining;
    const char* digits;
    // Horizontal scale of the number node, 0.7 for two digits. The enlargement on an attack turn
    // sits on the parent node, so the two scales multiply.
    float widthFactor;
    engine::Color3B colour;
    bool beats;

    friend void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }
};

class EnemyCountdownTest : public EnemyTest, public testing::WithParamInterface<CountdownCase> {};

}  // namespace

TEST_P(EnemyCountdownTest, ShowsTheRemainingTurns) {
    const CountdownCase& c = GetParam();
    Enemy* enemy = makeEnemyWithNode({});
    enemy->setRemainingTurn(c.remaining);
    enemy->updateTurnSprite();
    engine::Node* turn = enemy->getTurnSprite();
    // The number must be the only child before at(0) is used; a failed ASSERT ends the test here.
    ASSERT_EQ(turn->getChildrenCount(), 1u);
    engine::Node* number = turn->getChildren().at(0);
    EXPECT_EQ(digitsOf(number, "gf010501_%02d.png"), c.digits);
    EXPECT_FLOAT_EQ(number->getScaleX(), c.widthFactor);
    EXPECT_EQ(turn->getColor(), c.colour);
    EXPECT_FLOAT_EQ(number->getGlobalZOrder(), 9.0f);
    // After the entry bounce the number keeps beating.
    runSeconds(1.0f);
    EXPECT_EQ(number->getNumberOfRunningActions() > 0, c.beats);

    // The old number node is removed by this call, so the number pointer must not be used after
    // it.
    enemy->updateTurnSprite();
    EXPECT_EQ(turn->getChildrenCount(), 1u) << "the old number goes";
}

// Red covers 1 and 0, but the beat stops already at 0. A negative countdown still gets a number
// node, white and without digits.
INSTANTIATE_TEST_SUITE_P(
    Turns, EnemyCountdownTest,
    testing::Values(CountdownCase{"Three", 3, "3", 1.0f, engine::Color3B::WHITE, true},
                    CountdownCase{"Two", 2, "2", 1.0f, engine::Color3B::WHITE, true},
                    CountdownCase{"OneIsRed", 1, "1", 1.0f, engine::Color3B::RED, true},
                    CountdownCase{"AttacksNow", 0, "0", 1.0f, engine::Color3B::RED, false},
                    CountdownCase{"TwoDigitsNarrower", 10, "10", 0.7f, engine::Color3B::WHITE,
                                  true},
                    CountdownCase{"Negative", -1, "", 1.0f, engine::Color3B::WHITE, false}));

TEST_F(EnemyTest, AttackTurnEnlargesTheCountdown) {
    Enemy* enemy = makeEnemyWithNode({});
    enemy->setRemainingTurn(0);
    enemy->updateTurnSprite();
    // The turn node is enlarged, not the number inside it, whose own scale stays 1 at a remaining
    // turn of 0.
    EXPECT_FLOAT_EQ(enemy->getTurnSprite()->getScale(), 1.2f);
}

TEST_F(EnemyTest, NodeHoldsItsPiecesUnderTheirTags) {
    Enemy* enemy = makeEnemyWithNode({}, 3);
    engine::Node* root = enemy->getSprite();
    ASSERT_NE(root, nullptr);
    // The slot index is the root's tag in the layer, so enemies in one layer need different slots
    // to be found.
    EXPECT_EQ(root, layer->getChildByTag(3));
    ASSERT_NE(enemy->getShakeSprite(), nullptr);
    ASSERT_NE(enemy->getWhiteSprite(), nullptr);
    EXPECT_FALSE(enemy->getWhiteSprite()->isVisible());
    ASSERT_NE(enemy->getHPGaugeSprite(), nullptr);
    EXPECT_EQ(enemy->getHPGaugeSprite()->getContentSize(), engine::Size(192, 17));
    ASSERT_NE(enemy->getTribeIconSprite(), nullptr);
    EXPECT_TRUE(showsFrame(enemy->getTribeIconSprite(), "gf011301_03.png"));
    // The tribe icon is built with the node but stays hidden at first.
    EXPECT_FALSE(enemy->getTribeIconSprite()->isVisible());
    ASSERT_NE(enemy->getHPGaugeBarSprite(), nullptr);
    // 200 wide: a bar of 200 − 26 − 37.
    EXPECT_EQ(enemy->getHPGaugeBarSprite()->getContentSize(), engine::Size(137, 5));
    // The bar's colour follows the element of the character row, 2, which is Water.
    EXPECT_EQ(enemy->getHPGaugeBarSprite()->getColor(),
              ColorData::getEnemyHPGaugeColor(Element::Water));
    ASSERT_NE(enemy->getTurnSprite(), nullptr);
    EXPECT_EQ(enemy->getTurnSprite()->getPosition(), Vec2(175, 19));
    EXPECT_EQ(TextureManager::getInstance().getTextures().at("ch0000012.png"), 2);
}

TEST_F(EnemyTest, PiecesAreNullWithoutANode) {
    Enemy* enemy = makeEnemy({});
    EXPECT_EQ(enemy->getSprite(), nullptr);
    EXPECT_EQ(enemy->getShakeSprite(), nullptr);
    EXPECT_EQ(enemy->getTurnSprite(), nullptr);
    // These three calls would work on pieces that do not exist here; they must return without
    // touching a null node.
    enemy->updateTurnSprite();
    enemy->quickTurn(1);
    enemy->setBottomPosition(Vec2(1, 2));
    // The position is kept even without a node: the top is the bottom's y of 2 plus the height of
    // 300.
    EXPECT_EQ(enemy->getTopPosition(), Vec2(1, 302));
}

namespace {

// Expected places of the pieces at one scale, with the enemy's bottom centre at (100, 200).
struct LayoutCase {
    const char* name;
    float scale;
    // The root sits at the picture's centre: 200 + 300 / 2 = 350 at full size and 200 + 150 / 2 =
    // 275 at half.
    Vec2 root;
    Vec2 top;
    Rect bounds;
    // Cut rectangles count y from the top and the scene counts it from the bottom. The body's
    // lower edge is 300 - 60 - 200 = 40 above the picture's, so y is 240 at full size and 200 + 40
    // × 0.5 = 220 at half.
    Rect body;
    // The shadow's lower left corner measured from the picture's centre: 50 - 100 = -50 across,
    // and (300 - 250 - 40) - 150 = -140 up. Half scale halves both.
    Vec2 shadow;
    // Stretches the 66 × 30 frame to the cut's 100 × 40, and to 50 × 20 at half scale.
    Vec2 shadowScale;

    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class EnemyLayoutTest : public EnemyTest, public testing::WithParamInterface<LayoutCase> {};

}  // namespace

// The cut: picture (0, 0, 200, 300), shadow (50, 250, 100, 40), body (40, 60, 120, 200).
TEST_P(EnemyLayoutTest, PlacesItsPictureByTheCut) {
    const LayoutCase& c = GetParam();
    Enemy* enemy = makeEnemy({});
    enemy->createAndAddSprite(layer, c.scale);
    enemy->setBottomPosition(Vec2(100, 200));
    EXPECT_EQ(enemy->getSprite()->getPosition(), c.root);
    EXPECT_EQ(enemy->getTopPosition(), c.top);
    EXPECT_EQ(enemy->getBounds(), c.bounds);
    EXPECT_EQ(enemy->getBounds2(), c.body);
    // The shadow is looked up by its frame name among the children, so the test does not depend on
    // their order.
    engine::Node* shadow = nullptr;
    for (engine::Node* child : enemy->getShakeSprite()->getChildren()) {
        if (showsFrame(child, "ui011101_01.png"))
            shadow = child;
    }
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getPosition(), c.shadow);
    EXPECT_FLOAT_EQ(shadow->getScaleX(), c.shadowScale.x);
    EXPECT_FLOAT_EQ(shadow->getScaleY(), c.shadowScale.y);
}

INSTANTIATE_TEST_SUITE_P(Scales, EnemyLayoutTest,
                         testing::Values(LayoutCase{"FullSize", 1.0f, Vec2(100, 350),
                                                    Vec2(100, 500), Rect(0, 200, 200, 300),
                                                    Rect(40, 240, 120, 200), Vec2(-50, -140),
                                                    Vec2(100.0f / 66, 40.0f / 30)},
                                         LayoutCase{"Half", 0.5f, Vec2(100, 275), Vec2(100, 350),
                                                    Rect(50, 200, 100, 150), Rect(70, 220, 60, 100),
                                                    Vec2(-25, -70), Vec2(50.0f / 66, 20.0f / 30)}));

TEST_F(EnemyTest, ACutWithFewerRectanglesGivesZeroOnes) {
    writeCut(13, {"0,0,200,300"});
    for (int32_t imageID : {13, 14}) {  // one rectangle; no cut file at all
        Enemy* enemy = makeEnemy({}, 0, imageID);
        enemy->createAndAddSprite(layer, 1.0f);
        enemy->setBottomPosition(Vec2(100, 200));
        EXPECT_EQ(enemy->getBounds2().size, engine::Size(0, 0)) << imageID;
        // Without a cut the picture is 0 wide, and taking 26 and 37 for the ends of the bar would
        // give -63, so the width has to stop at 0.
        EXPECT_GE(enemy->getHPGaugeBarSprite()->getContentSize().width, 0) << imageID;
        enemy->getSprite()->removeFromParent();
    }
}

TEST_F(EnemyTest, OnlyGutsHasAPassiveIcon) {
    for (int32_t passive : {0, 1}) {
        EnemyRow row;
        row.passiveSkillFuncID = passive;
        Enemy* enemy = makeEnemyWithNode(row);
        // The holder exists for every enemy; only its content depends on the passive skill, so an
        // empty holder is the normal state without one.
        engine::Node* holder = enemy->getSprite()->getChildByTag(Enemy::kPassiveHolderTag);
        ASSERT_NE(holder, nullptr);
        EXPECT_FLOAT_EQ(holder->getGlobalZOrder(), 11.0f);
        EXPECT_EQ(holder->getPosition(), Vec2(-84, 25));
        ASSERT_EQ(holder->getChildrenCount(), passive == 1 ? 1u : 0u);
        if (passive == 1) {
            engine::Node* icon = holder->getChildren().at(0);
            EXPECT_TRUE(showsFrame(icon, "ui011501_01.png"));
            // The icon is still fully opaque after 0.5 s and partly faded after 3 s in total, so
            // both samples are needed to tell blinking from a fixed opacity.
            runSeconds(0.5f);
            EXPECT_EQ(icon->getOpacity(), 255);
            runSeconds(2.5f);
            EXPECT_LT(icon->getOpacity(), 255) << "it blinks";
        }
        enemy->getSprite()->removeFromParent();
    }
}

TEST_F(EnemyTest, AStatusChangeReplacesTheOneOfItsGroupAndItsIcon) {
    Enemy* enemy = makeEnemyWithNode({});
    enemy->addStatusChangeData(EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Up, 3, 30, 7);
    enemy->addStatusChangeData(EnemyStatusChangeGroup::DF, EnemyStatusChangeType::Up, 2, 20, 0);
    // The second ST change drops the first and is added at the end, so DF moves to index 0 and ST
    // ends at index 1.
    enemy->addStatusChangeData(EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Down, 4, 10, 0);

    ASSERT_EQ(enemy->getStatusChangeCount(), 2);
    EXPECT_EQ(enemy->getStatusChangeData(0)->getGroup(), EnemyStatusChangeGroup::DF);
    const Enemy::StatusChangeData* st = enemy->getStatusChangeData(1);
    EXPECT_EQ(st->getType(), EnemyStatusChangeType::Down);
    EXPECT_EQ(st->getTurn(), 4);
    // A new change is not marked for counting down; setStatusChangeUpdateflag does that later.
    EXPECT_FALSE(st->getNeedUpdate());
    EXPECT_EQ(enemy->getStatusChangeData(EnemyStatusChangeGroup::ST), st);
    // An index equal to the count is already out of range and gives null.
    EXPECT_EQ(enemy->getStatusChangeData(2), nullptr);

    engine::Node* holder = enemy->getSprite()->getChildByTag(Enemy::kStatusHolderTag);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    // The icons follow the order of the changes, so child 0 belongs to DF and child 1 to ST.
    engine::Node* dfIcon = holder->getChildren().at(0);
    engine::Node* stIcon = holder->getChildren().at(1);
    EXPECT_TRUE(showsFrame(dfIcon, "ui011501_01.png"));
    EXPECT_TRUE(showsFrame(stIcon, "ui011501_04.png"));
    EXPECT_TRUE(showsFrame(stIcon->getChildren().at(0), "ui011502_04.png")) << "down arrow";
    // The number of turns hangs under tag 0 of its icon and shows the new change's 4, not the 3 of
    // the replaced one.
    EXPECT_EQ(digitsOf(stIcon->getChildByTag(0), "gf010301_%02d.png"), "4");
    EXPECT_FALSE(stIcon->isVisible()) << "until it has moved to its row";

    runSeconds(0.3f);
    EXPECT_TRUE(dfIcon->isVisible());
    EXPECT_TRUE(stIcon->isVisible());
    EXPECT_EQ(dfIcon->getPosition(), Vec2(0, 0));
    // Row n lies at y = 50 × n, so the second change rests at 50.
    EXPECT_EQ(stIcon->getPosition(), Vec2(0, 50));
}

TEST_F(EnemyTest, StatusChangesCountDownOnlyThePhasesTheyWereThereFor) {
    Enemy* enemy = makeEnemyWithNode({});
    enemy->addStatusChangeData(EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Up, 2, 30, 0);
    // First enemy phase: a DF change arrives during it.
    enemy->setStatusChangeUpdateflag(true);
    // Added after the flag was set, this change is unmarked and keeps its single turn, while ST
    // goes from 2 to 1. Setting the flag after this line would make DF run out at once.
    enemy->addStatusChangeData(EnemyStatusChangeGroup::DF, EnemyStatusChangeType::Down, 1, 50, 0);
    enemy->updateStatusChange();
    ASSERT_EQ(enemy->getStatusChangeCount(), 2);
    EXPECT_EQ(enemy->getStatusChangeData(EnemyStatusChangeGroup::ST)->getTurn(), 1);
    EXPECT_EQ(enemy->getStatusChangeData(EnemyStatusChangeGroup::DF)->getTurn(), 1);
    engine::Node* holder = enemy->getSprite()->getChildByTag(Enemy::kStatusHolderTag);
    EXPECT_EQ(digitsOf(holder->getChildren().at(0)->getChildByTag(0), "gf010301_%02d.png"), "1");

    // A turn end without an enemy phase counts nothing.
    enemy->updateStatusChange();
    EXPECT_EQ(enemy->getStatusChangeCount(), 2);

    // Second enemy phase: both run out, with their icons.
    enemy->setStatusChangeUpdateflag(true);
    enemy->updateStatusChange();
    EXPECT_EQ(enemy->getStatusChangeCount(), 0);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // With the change gone the stat is the row's 100 again; the 30 percent was never written into
    // it.
    EXPECT_EQ(enemy->getST(), 100);
}

TEST_F(EnemyTest, TheIconOfARemainingChangeMovesUpARow) {
    Enemy* enemy = makeEnemyWithNode({});
    enemy->addStatusChangeData(EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Up, 1, 30, 0);
    enemy->addStatusChangeData(EnemyStatusChangeGroup::DF, EnemyStatusChangeType::Up, 3, 30, 0);
    // Lets both icons settle first, DF in the second row at y = 50, so that the move checked below
    // really starts from there.
    runSeconds(0.3f);
    enemy->setStatusChangeUpdateflag(true);
    // ST falls from 1 to 0 and leaves with its icon. DF falls from 3 to 2, and its index, and with
    // it its row, goes from 1 to 0.
    enemy->updateStatusChange();
    engine::Node* holder = enemy->getSprite()->getChildByTag(Enemy::kStatusHolderTag);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    engine::Node* dfIcon = holder->getChildren().at(0);
    EXPECT_TRUE(showsFrame(dfIcon, "ui011501_01.png"));
    EXPECT_EQ(digitsOf(dfIcon->getChildByTag(0), "gf010301_%02d.png"), "2");
    // The number changes at once, but the move to the new row is animated and needs this time.
    runSeconds(0.3f);
    EXPECT_EQ(dfIcon->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(dfIcon->isVisible());
}
