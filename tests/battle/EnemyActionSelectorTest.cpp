/*
 * Checks how an enemy picks an action set and then a skill from it. A test writes its sets as one
 * row, loads the list, and prepares an enemy whose per-set state matches that list. The selector's
 * static functions then read both: one judges a set's condition, one walks the tree of sets, and
 * one steps through a set's skills and records the step in the enemy. Because of that record,
 * repeated calls on one enemy depend on each other. Random draws are scripted before the call that
 * uses them, which makes shuffles and chance conditions repeatable.
 */
#include "battle/EnemyActionSelector.h"

#include "EnemyBattleTest.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using Phase = EnemyActionSelector::Phase;

using Set = ActionSet;

// Sets whose condition holds, or not, in the battle state the walk tests use (turn 0).
Set passing(int32_t parent) {
    // The second field is the kind of condition, and kind 0 holds in any state.
    return Set{parent, 0, 0, 0, 0, {}};
}
Set failing(int32_t parent) {
    // Kind 8 asks for a turn of at least its first option, so 99 cannot hold at turn 0.
    return Set{parent, 8, 99, 0, 0, {}};
}

constexpr int32_t kActionID = 1;

class EnemyActionSelectorTest : public EnemyBattleTest {
protected:
    // Writes the sets as the one row of the action ID, loads the list and prepares an enemy of
    // that action ID (max HP 1000 unless given).
    Enemy* enemyWithSets(const std::vector<Set>& sets, int32_t hp = 1000) {
        // Header and row are both built from the same sets, so the loaded count equals the
        // vector's size.
        const std::string row = actionRow(kActionID, sets);
        writeLines("enemy_action.tsv", {actionHeader(static_cast<int>(sets.size())), row});
        list.load({kActionID});
        EnemyRow enemyRow;
        enemyRow.actionID = kActionID;
        enemyRow.hp = hp;
        Enemy* enemy = makeEnemy(enemyRow);
        // Comes after the load, because the enemy's state for each set is laid out from the list's
        // sets and their skills.
        enemy->initActionSetParam(list);
        return enemy;
    }

    // Kept as a member because the tests read the same sets again after the helper has returned.
    EnemyActionList list;
};

struct ConditionCase {
    const char* name;
    // Selects the kind of condition. The two options are its numbers, and their meaning changes
    // with the kind.
    int32_t child;
    int32_t option1;
    int32_t option2;
    int32_t enemyMaxHP;
    int32_t enemyHP;
    EnemyActionSelector::BattleState battle;
    // Differs from 0 only in the cases of kind 9, which compare it with their first option.
    double draw;
    bool passes;

    // GoogleTest finds this through the argument's type and prints the name in messages. Without
    // it, a failure would show the raw bytes of the struct.
    friend void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }
};

class EnemyConditionTest : public EnemyActionSelectorTest,
                           public testing::WithParamInterface<ConditionCase> {};

}  // namespace

// Range kinds include both ends: options 50 and 20 with 1000 max HP pass from 200 to 500.
// Threshold kinds need less than the limit: for 30, 299 passes and 300 fails. Kind 6 wants at most
// the given number of living enemies and kind 7 at least that many. Kind 9 passes on a draw of 29
// against 30 but not on 30 itself. A kind outside the known ones fails.
TEST_P(EnemyConditionTest, PassesAsItsKindSays) {
    const ConditionCase& c = GetParam();
    Enemy* enemy = enemyWithSets({Set{-1, c.child, c.option1, c.option2, 0, {}}}, c.enemyMaxHP);
    // Damage takes the enemy from full HP to the wanted value: a case with 1000 max and 299 HP
    // deals 701.
    enemy->damageHP(c.enemyMaxHP - c.enemyHP);
    vlt::Math::getInstance().scriptDraws({c.draw});
    EXPECT_EQ(EnemyActionSelector::checkCondition(
                  *enemy, 0, list.getEnemyActionSetData(kActionID, 0), c.battle),
              c.passes);
}

// Party HP and max, living enemies, battle turn.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyConditionTest,
    testing::Values(
        ConditionCase{"Always", 0, 0, 0, 1000, 1, {}, 0, true},
        ConditionCase{"EnemyHPAtTheUpperEnd", 2, 50, 20, 1000, 500, {}, 0, true},
        ConditionCase{"EnemyHPAtTheLowerEnd", 2, 50, 20, 1000, 200, {}, 0, true},
        ConditionCase{"EnemyHPAboveTheRange", 2, 50, 20, 1000, 501, {}, 0, false},
        ConditionCase{"EnemyHPBelowTheRange", 2, 50, 20, 1000, 199, {}, 0, false},
        ConditionCase{"EnemyHPBelow", 3, 30, 0, 1000, 299, {}, 0, true},
        ConditionCase{"EnemyHPAtTheThreshold", 3, 30, 0, 1000, 300, {}, 0, false},
        // 50 % of 999 is 499 in integers, so 499 is not below it.
        ConditionCase{"EnemyHPThresholdTruncated", 3, 50, 0, 999, 499, {}, 0, false},
        ConditionCase{"PartyHPInTheRange", 4, 50, 20, 1000, 1000, {500, 1000, 1, 0}, 0, true},
        ConditionCase{"PartyHPAboveTheRange", 4, 50, 20, 1000, 1000, {501, 1000, 1, 0}, 0, false},
        ConditionCase{"PartyHPBelowTheRange", 4, 50, 20, 1000, 1000, {199, 1000, 1, 0}, 0, false},
        ConditionCase{"PartyHPBelow", 5, 30, 0, 1000, 1000, {299, 1000, 1, 0}, 0, true},
        ConditionCase{"PartyHPAtTheThreshold", 5, 30, 0, 1000, 1000, {300, 1000, 1, 0}, 0, false},
        ConditionCase{"FewEnoughEnemies", 6, 2, 0, 1000, 1000, {0, 0, 2, 0}, 0, true},
        ConditionCase{"TooManyEnemies", 6, 2, 0, 1000, 1000, {0, 0, 3, 0}, 0, false},
        ConditionCase{"EnoughEnemies", 7, 2, 0, 1000, 1000, {0, 0, 2, 0}, 0, true},
        ConditionCase{"TooFewEnemies", 7, 2, 0, 1000, 1000, {0, 0, 1, 0}, 0, false},
        ConditionCase{"TurnReached", 8, 5, 0, 1000, 1000, {0, 0, 1, 5}, 0, true},
        ConditionCase{"TurnNotReached", 8, 5, 0, 1000, 1000, {0, 0, 1, 4}, 0, false},
        ConditionCase{"DrawBelow", 9, 30, 0, 1000, 1000, {}, 29, true},
        ConditionCase{"DrawAtTheThreshold", 9, 30, 0, 1000, 1000, {}, 30, false},
        ConditionCase{"UnknownKind", 10, 0, 0, 1000, 1000, {}, 0, false}));

// Kind 1 passes while the set still has a skill that was not used. Taking a skill marks it, so
// after 5 the condition holds through 6, and after 6 it fails.
TEST_F(EnemyActionSelectorTest, UnusedSkillConditionFailsOnceEverySkillWasUsed) {
    Enemy* enemy = enemyWithSets({Set{-1, 1, 0, 0, 0, {5, 6}}});
    const EnemyActionSetData set = list.getEnemyActionSetData(kActionID, 0);
    const EnemyActionSelector::BattleState battle;
    EXPECT_TRUE(EnemyActionSelector::checkCondition(*enemy, 0, set, battle));
    EXPECT_EQ(EnemyActionSelector::nextSkillID(*enemy, 0, set), 5);
    EXPECT_TRUE(enemy->getActionSetSkillUsed(0, 0));
    EXPECT_TRUE(EnemyActionSelector::checkCondition(*enemy, 0, set, battle));
    EXPECT_EQ(EnemyActionSelector::nextSkillID(*enemy, 0, set), 6);
    EXPECT_FALSE(EnemyActionSelector::checkCondition(*enemy, 0, set, battle));
}

namespace {

struct WalkCase {
    const char* name;
    std::vector<Set> sets;
    Phase phase;
    // The index the enemy held before the walk, counted from 0, with -1 for none. The parents in
    // the sets count from 1, so passing(1) is a child of the set at index 0.
    int32_t previous;
    int32_t chosen;

    friend void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }
};

class EnemyActionWalkTest : public EnemyActionSelectorTest,
                            public testing::WithParamInterface<WalkCase> {};

// Its kind 0 condition would hold if it were tried. What keeps it out is parent 0, which is
// neither a root mark nor the number of a set.
const Set kEmpty{0, 0, 0, 0, 0, {}};

}  // namespace

// A set that passes hands over to its first child, and one that fails to the next set with the
// same parent. When no sibling is left, the parent that had already passed is taken. With a
// passing root, a failing first child and a passing second child the result is 2; if both children
// fail it is 0.
TEST_P(EnemyActionWalkTest, TakesTheLastSetThatPassed) {
    const WalkCase& c = GetParam();
    Enemy* enemy = enemyWithSets(c.sets);
    // Set after the enemy is prepared, because preparation resets the index to -1.
    enemy->setActionSetIndex(c.previous);
    EXPECT_EQ(EnemyActionSelector::chooseActionSet(*enemy, list, {}, c.phase), c.chosen);
}

// Parent -1 marks a normal root and -2 a first-strike root. The first-strike phase begins at its
// own root even if a previous set is given, while the normal phase resumes at the previous set. In
// the loop case sets 0 and 1 name each other as parent and both fail, so the walk has to stop by
// itself. It answers -1 and does not go on to the passing root at index 2.
INSTANTIATE_TEST_SUITE_P(
    Trees, EnemyActionWalkTest,
    testing::Values(
        WalkCase{"FirstRootPasses", {passing(-1), passing(-1)}, Phase::Normal, -1, 0},
        WalkCase{"FailedRootMovesToTheNextRoot", {failing(-1), passing(-1)}, Phase::Normal, -1, 1},
        WalkCase{"NextRootIsOfTheSameKind",
                 {failing(-1), passing(-2), passing(-1)},
                 Phase::Normal,
                 -1,
                 2},
        WalkCase{"NoRootPasses", {failing(-1), failing(-1)}, Phase::Normal, -1, -1},
        WalkCase{"PassDescendsToTheFirstChild",
                 {passing(-1), passing(1), passing(1)},
                 Phase::Normal,
                 -1,
                 1},
        WalkCase{"PassDescendsToGrandchildren",
                 {passing(-1), passing(1), passing(2)},
                 Phase::Normal,
                 -1,
                 2},
        WalkCase{"FailedChildLetsTheParentTryTheNext",
                 {passing(-1), failing(1), passing(1)},
                 Phase::Normal,
                 -1,
                 2},
        WalkCase{"EveryChildFailsSoTheParentIsTaken",
                 {passing(-1), failing(1), failing(1)},
                 Phase::Normal,
                 -1,
                 0},
        WalkCase{"FailedGrandchildKeepsTheChild",
                 {passing(-1), passing(1), failing(2)},
                 Phase::Normal,
                 -1,
                 1},
        WalkCase{
            "ResumesAtThePreviousSet", {passing(-1), passing(1), passing(-1)}, Phase::Normal, 2, 2},
        WalkCase{"ResumedChildThatFailsReturnsToItsParent",
                 {passing(-1), passing(1), failing(1)},
                 Phase::Normal,
                 2,
                 1},
        WalkCase{"FirstStrikeRootHandsOverToTheFirstRoot",
                 {passing(-2), failing(-1), passing(-1)},
                 Phase::Normal,
                 0,
                 2},
        WalkCase{"NormalPhaseWithoutARoot", {passing(-2)}, Phase::Normal, -1, -1},
        WalkCase{"FirstStrikePhaseStartsAtTheFirstStrikeRoot",
                 {passing(-1), failing(-2), passing(-2)},
                 Phase::FirstStrike,
                 0,
                 2},
        WalkCase{
            "FirstStrikePhaseWithoutAFirstStrikeRoot", {passing(-1)}, Phase::FirstStrike, -1, -1},
        WalkCase{"EmptySetsAreNeverReached", {passing(-1), kEmpty, kEmpty}, Phase::Normal, -1, 0},
        WalkCase{"PreviousSetOutsideTheSets", {passing(-1), passing(1)}, Phase::Normal, 7, 1},
        WalkCase{"ALoopOfFailingChildrenEnds",
                 {failing(2), failing(1), passing(-1)},
                 Phase::Normal,
                 0,
                 -1}));

// This enemy has no sets at all, so there is no index 0 to start from in either phase.
TEST_F(EnemyActionSelectorTest, AnEnemyWithoutSetsTakesNone) {
    Enemy* enemy = makeEnemy({});
    enemy->initActionSetParam(list);
    EXPECT_EQ(EnemyActionSelector::chooseActionSet(*enemy, list, {}, Phase::Normal), -1);
    EXPECT_EQ(EnemyActionSelector::chooseActionSet(*enemy, list, {}, Phase::FirstStrike), -1);
}

namespace {

struct OrderCase {
    const char* name;
    int32_t order;
    // Draws of the shuffles: each takes the k-th of the positions left.
    std::vector<double> draws;
    std::vector<int32_t> skills;
    // Shows how many shuffles took place, since one shuffle of three skills uses three draws.
    size_t drawsLeft;

    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class EnemySkillOrderTest : public EnemyActionSelectorTest,
                            public testing::WithParamInterface<OrderCase> {};

}  // namespace

TEST_P(EnemySkillOrderTest, StepsThroughTheSetsSkills) {
    const OrderCase& c = GetParam();
    Enemy* enemy = enemyWithSets({Set{-1, 0, 0, 0, c.order, {11, 12, 13}}});
    const EnemyActionSetData set = list.getEnemyActionSetData(kActionID, 0);
    vlt::Math::getInstance().scriptDraws(c.draws);
    std::vector<int32_t> skills;
    // The length of the expected list decides how many times a skill is taken.
    for (size_t use = 0; use < c.skills.size(); ++use)
        skills.push_back(EnemyActionSelector::nextSkillID(*enemy, 0, set));
    EXPECT_EQ(skills, c.skills);
    EXPECT_EQ(vlt::Math::getInstance().scriptedDrawsLeft(), c.drawsLeft);
}

// Draws 2, 0, 0 on positions 0, 1, 2 take 2, then 0, then 1, which gives 13, 11, 12. Order 3
// shuffles that result at the wrap: 1, 0, 0 then gives 11, 13, 12. Order 4 starts again from the
// listed order on each use, so 0, 1, 0 puts 11 first in the third use. Orders 0 and 1 use no
// draws, and order 2 uses three however often it wraps.
INSTANTIATE_TEST_SUITE_P(
    Orders, EnemySkillOrderTest,
    testing::Values(
        OrderCase{"ListedOrderWraps", 0, {2, 0, 0}, {11, 12, 13, 11, 12}, 3},
        OrderCase{"OrderOneIsListedOrder", 1, {2, 0, 0}, {11, 12, 13, 11}, 3},
        // One shuffle to 13, 11, 12, walked and wrapped without a second one.
        OrderCase{"ShuffledOnce", 2, {2, 0, 0, 1, 0, 0}, {13, 11, 12, 13, 11, 12, 13}, 3},
        // At the wrap the order reached is shuffled anew, to 11, 13, 12.
        OrderCase{"ReshuffledAtEveryWrap", 3, {2, 0, 0, 1, 0, 0}, {13, 11, 12, 11, 13, 12}, 0},
        // Each use takes the first of a fresh shuffle.
        OrderCase{"RandomSkillEveryUse", 4, {1, 0, 0, 2, 0, 0, 0, 1, 0}, {12, 13, 11}, 0}));

TEST_F(EnemyActionSelectorTest, ASetWithoutSkillsRunsNothing) {
    Enemy* enemy = enemyWithSets({passing(-1)});
    EXPECT_EQ(EnemyActionSelector::nextSkillID(*enemy, 0, list.getEnemyActionSetData(kActionID, 0)),
              -1);
    // The position stays at "not started" too, so an empty skill list is never stepped into.
    EXPECT_EQ(enemy->getSelectedActionSetSkillOrderListIndex(0), -1);
}
