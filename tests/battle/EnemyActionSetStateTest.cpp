/*
 * Checks the state an enemy keeps for its action sets: the order of each set's skills, the
 * position reached in it, the used flags and the chosen set. The state is created from a loaded
 * list, changed as the selector takes skills, written out as JSON and read back into another
 * enemy. The list has to be loaded before an enemy is prepared, and a snapshot is restored only
 * after that, since it is measured against the sets the enemy already has. Lists that do not fit
 * are dropped together, while the set index is judged separately.
 */
#include "battle/Enemy.h"

#include "EnemyBattleTest.h"
#include "battle/EnemyActionSelector.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// The row written in set-up spells this ID out as its first cell, so the two must change together.
constexpr int32_t kActionID = 3;

// Action 3: set 0, a root of three skills in order 3; set 1, its child of two skills; set 2,
// empty.
class EnemyActionSetStateTest : public EnemyBattleTest {
protected:
    void SetUp() override {
        EnemyBattleTest::SetUp();
        // The header has no option columns and gives set 3 nothing but a parent. The row ends
        // before that column, yet the set still counts, which provides a set without skills.
        writeLines("enemy_action.tsv",
                   {"actionID\tparent1\tchild1\torder1\tskill1_1\tskill1_2\tskill1_3\tparent2\t"
                    "child2\torder2\tskill2_1\tskill2_2\tparent3",
                    "3\t-1\t0\t3\t11\t12\t13\t1\t0\t0\t21\t22"});
        list.load({kActionID});
    }

    Enemy* preparedEnemy() {
        EnemyRow row;
        row.actionID = kActionID;
        Enemy* enemy = makeEnemy(row);
        enemy->initActionSetParam(list);
        return enemy;
    }
    // The same index picks both the enemy's state and the set's data. Mixing two sets would apply
    // one set's order to another's skills.
    int32_t nextSkill(Enemy* enemy, int set) {
        return EnemyActionSelector::nextSkillID(*enemy, set,
                                                list.getEnemyActionSetData(kActionID, set));
    }
    static json11::Json parse(const std::string& text) {
        std::string error;
        json11::Json json = json11::Json::parse(text, error);
        // A parse error is reported here but does not stop the test, as GoogleTest's fatal checks
        // cannot be used in a function that returns a value.
        EXPECT_EQ(error, "") << text;
        return json;
    }
    // The state initActionSetParam gives the three sets, with no set chosen.
    static void expectFresh(const Enemy* enemy) {
        // Comparing text works because json11 keeps object keys sorted. The inner lists are 3, 2
        // and 0 long, one entry per skill. The zeros are placeholders and no usable order, and
        // position -1 says that the set was not started.
        EXPECT_EQ(enemy->getActionSetJsonData().dump(),
                  "{\"action_set_skill_list_index\": [[0, 0, 0], [0, 0], []], "
                  "\"action_set_skill_used_list\": [[false, false, false], [false, false], []], "
                  "\"selected_action_set_skill_order_list_index\": [-1, -1, -1], "
                  "\"set_index\": -1}");
    }

    EnemyActionList list;
};

}  // namespace

TEST_F(EnemyActionSetStateTest, EverySetStartsUnused) {
    Enemy* enemy = preparedEnemy();
    EXPECT_EQ(enemy->getActionSetCount(), 3);
    expectFresh(enemy);
    // At position -1 no skill is selected, so the placeholder 0 in the order must not be read as
    // the first skill.
    EXPECT_EQ(enemy->getSelectedActionSetSkillID(0, list.getEnemyActionSetData(kActionID, 0)), -1);

    Enemy* withoutScript = makeEnemy({});
    withoutScript->initActionSetParam(list);
    EXPECT_EQ(withoutScript->getActionSetCount(), 0);
}

TEST_F(EnemyActionSetStateTest, ShuffleGivesAPermutationByDrawAndRemove) {
    Enemy* enemy = preparedEnemy();
    // Needed before the shuffle: a fresh order holds only zeros, and this fills in 0, 1, 2 for the
    // draws to pick from.
    enemy->setActionSetSkillListIndex(0);
    // From 0, 1, 2: the 2nd (1), then the 2nd of 0, 2 (2), then 0.
    vlt::Math::getInstance().scriptDraws({1, 1, 0});
    enemy->shuffleActionSetSkillListIndex(0);
    EXPECT_EQ(enemy->getActionSetSkillListIndex(0, 0), 1);
    EXPECT_EQ(enemy->getActionSetSkillListIndex(0, 1), 2);
    EXPECT_EQ(enemy->getActionSetSkillListIndex(0, 2), 0);
    // All three draws are used, even the last one, where a single position is left.
    EXPECT_EQ(vlt::Math::getInstance().scriptedDrawsLeft(), 0u);
}

TEST_F(EnemyActionSetStateTest, AccessorsOutsideTheSetsAnswerNothing) {
    Enemy* enemy = preparedEnemy();
    // One below the first set, one past the last, and far outside.
    for (int set : {-1, 3, 100}) {
        enemy->setSelectedActionSetSkillOrderListIndex(set, 1);
        enemy->setActionSetSkillListIndex(set);
        enemy->shuffleActionSetSkillListIndex(set);
        enemy->setActionSetSkillUsed(set, 0, true);
        EXPECT_EQ(enemy->getSelectedActionSetSkillOrderListIndex(set), -1) << set;
        EXPECT_EQ(enemy->getActionSetSkillListIndex(set, 0), -1) << set;
        EXPECT_FALSE(enemy->getActionSetSkillUsed(set, 0)) << set;
    }
    enemy->setActionSetSkillUsed(0, 3, true);
    EXPECT_FALSE(enemy->getActionSetSkillUsed(0, 3));
    EXPECT_EQ(enemy->getActionSetSkillListIndex(0, 3), -1);
    EXPECT_EQ(enemy->getActionSetSkillListIndex(0, -1), -1);
    // The writes above must not have landed in a neighbouring set, which reading back the bad
    // indices alone would not show.
    expectFresh(enemy);
}

TEST_F(EnemyActionSetStateTest, ARestoredEnemyGoesOnWithTheSkillThatWouldHaveCome) {
    Enemy* before = preparedEnemy();
    before->setActionSetIndex(1);
    vlt::Math::getInstance().scriptDraws({2, 0, 0});  // order 13, 11, 12
    EXPECT_EQ(nextSkill(before, 0), 13);
    EXPECT_EQ(nextSkill(before, 0), 11);
    EXPECT_EQ(nextSkill(before, 1), 21);
    // By now set 0 stands at position 1 of the order 2, 0, 1, with skills 2 and 0 marked as used,
    // and set 1 stands at position 0.
    const std::string snapshot = before->getActionSetJsonData().dump();

    Enemy* after = preparedEnemy();
    // The countdown is not among the snapshot's keys, so the restore must leave this value alone.
    after->setRemainingTurn(5);
    after->setActionSetJsonData(parse(snapshot));
    EXPECT_EQ(after->getActionSetJsonData().dump(), snapshot);
    EXPECT_EQ(after->getActionSetIndex(), 1);
    EXPECT_EQ(after->getRemainingTurn(), 5);
    // Flags go by a skill's place in the set, not in the shuffled order: 2 is skill 13, 0 is 11,
    // and 1 is 12, which is still to come.
    EXPECT_TRUE(after->getActionSetSkillUsed(0, 2));
    EXPECT_TRUE(after->getActionSetSkillUsed(0, 0));
    EXPECT_FALSE(after->getActionSetSkillUsed(0, 1));
    // Follows from the restored order. A set started afresh would shuffle again under order 3.
    EXPECT_EQ(nextSkill(after, 0), 12);
    EXPECT_EQ(nextSkill(after, 1), 22);
}

namespace {

struct RestoreCase {
    const char* name;
    std::string json;
    // The index expected after the restore, which can survive even when the lists are dropped.
    int32_t setIndex;

    friend void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }
};

class EnemyActionSetRestoreTest : public EnemyActionSetStateTest,
                                  public testing::WithParamInterface<RestoreCase> {};

// A snapshot of the three sets with set 0 in use, its arrays replaced as the case says.
std::string snapshot(const std::string& selected, const std::string& orders,
                     const std::string& used, int setIndex = 1) {
    return "{\"set_index\": " + std::to_string(setIndex) +
           ", \"selected_action_set_skill_order_list_index\": " + selected +
           ", \"action_set_skill_list_index\": " + orders +
           ", \"action_set_skill_used_list\": " + used + "}";
}

const std::string kSelected = "[1, -1, -1]";
// The second set's order is no permutation but is accepted next to position -1, as a set that was
// not started still holds placeholders.
const std::string kOrders = "[[2, 0, 1], [0, 0], []]";
const std::string kUsed = "[[true, false, true], [false, false], []]";

}  // namespace

TEST_P(EnemyActionSetRestoreTest, StateThatDoesNotFitTheSetsStartsAfresh) {
    const RestoreCase& c = GetParam();
    Enemy* enemy = preparedEnemy();
    enemy->setRemainingTurn(4);
    enemy->setActionSetJsonData(parse(c.json));
    EXPECT_EQ(enemy->getRemainingTurn(), 4) << "the countdown is the snapshot's";
    EXPECT_EQ(enemy->getActionSetIndex(), c.setIndex);
    // The index was checked above. Clearing it lets the comparison with the fresh state cover the
    // lists alone.
    enemy->setActionSetIndex(-1);
    expectFresh(enemy);
}

// One list that does not fit resets all the sets, not just its own. Position 3 is past an order of
// three entries, and -2 is refused although -1 is valid. An index of 3 or -5 becomes -1, while a
// snapshot without the key gives 0.
INSTANTIATE_TEST_SUITE_P(
    Snapshots, EnemyActionSetRestoreTest,
    testing::Values(
        RestoreCase{"FewerSets", snapshot("[1, -1]", kOrders, kUsed), 1},
        RestoreCase{"MoreOrders", snapshot(kSelected, "[[2, 0, 1], [0, 0], [], [0]]", kUsed), 1},
        RestoreCase{"NoUsedFlags", snapshot(kSelected, kOrders, "[]"), 1},
        RestoreCase{"OrderTooShort", snapshot(kSelected, "[[2, 0], [0, 0], []]", kUsed), 1},
        RestoreCase{"UsedFlagsTooLong",
                    snapshot(kSelected, kOrders, "[[true, false, true, true], [false, false], []]"),
                    1},
        RestoreCase{"OrderNotAPermutation", snapshot(kSelected, "[[2, 2, 1], [0, 0], []]", kUsed),
                    1},
        RestoreCase{"OrderOutsideTheSkills", snapshot(kSelected, "[[3, 0, 1], [0, 0], []]", kUsed),
                    1},
        RestoreCase{"PositionOutsideTheOrder", snapshot("[3, -1, -1]", kOrders, kUsed), 1},
        RestoreCase{"NegativePosition", snapshot("[-2, -1, -1]", kOrders, kUsed), 1},
        RestoreCase{"SetIndexOutsideTheSets", snapshot("[1, -1]", kOrders, kUsed, 3), -1},
        RestoreCase{"NegativeSetIndex", snapshot("[1, -1]", kOrders, kUsed, -5), -1},
        RestoreCase{"NotAnObject", "[1, 2, 3]", 0}, RestoreCase{"Empty", "{}", 0}));

// The reverse of the cases above: a bad set index does not discard lists that fit. Set 0 goes on
// from position 1 to 2, where the order 2, 0, 1 holds 1, which is skill 12.
TEST_F(EnemyActionSetStateTest, ASetIndexOutsideTheSetsReadsNone) {
    Enemy* enemy = preparedEnemy();
    enemy->setActionSetJsonData(parse(snapshot(kSelected, kOrders, kUsed, 3)));
    EXPECT_EQ(enemy->getActionSetIndex(), -1);
    EXPECT_EQ(enemy->getSelectedActionSetSkillOrderListIndex(0), 1) << "the lists fit";
    EXPECT_EQ(nextSkill(enemy, 0), 12);
}
