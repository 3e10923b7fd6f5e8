/*
 * Checks how the enemies' phase is planned, by turning the planned steps into short strings and
 * comparing whole lists of them. The fixture writes the skill tables, writeActions writes action
 * sets and loads them into the shared list, and enemyOf adds enemies that read their sets from
 * that list, so the actions have to be written before the enemies are made. Some tests plan a
 * single skill through enemyActionList_func. The others fill the enemies vector and call
 * chooseActionSets, planPhase or both, passing in the spoken lines that loadSerifTexts collected
 * where an opening needs them.
 */
#include "battle/EnemyTurn.h"

#include "EnemyBattleTest.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Rows are matched to these columns by tab position and may stop early: skill 1 has three fields
// and no options at all.
constexpr const char* kSkillHeader =
    "eSkillID\teSkillNameID\teSkillFuncID\toption1\toption2\toption3\toption4\toption5";
constexpr const char* kNameHeader = "eSkillNameID\teSkillName\tdescription";

// The skills of the tests: ID, name ID, kind, options 1 to 5.
const std::initializer_list<std::string> kSkills = {
    kSkillHeader,          "1\t0\t1",          "2\t102\t1",           "3\t103\t6\t0\t150",
    "4\t0\t2\t1\t3\t0\t2", "5\t0\t7\t50",      "6\t0\t9\t0\t0\t1\t2", "7\t0\t9\t0\t0\t2\t1",
    "8\t0\t9\t0\t0\t3\t2", "9\t0\t13\t3\t50",  "10\t0\t14\t2\t30",    "11\t0\t15\t12\t2",
    "12\t0\t15\t0\t2",     "13\t0\t15\t15\t1", "14\t0\t15\t14\t1",    "15\t0\t3",
    "16\t116\t7\t10",      "17\t0\t2\t17",     "18\t0\t11\t1\t500",   "19\t0\t12\t50"};
// Name 102 has both a name and a description, 103 a name alone and 116 a description alone, so
// each window can be seen with and without the other. Skills whose name ID is 0 have no row here.
const std::initializer_list<std::string> kNames = {kNameHeader, "102\tBite\tIt gnaws.",
                                                   "103\tRoar\t", "116\t\tIt feels better."};

using Set = ActionSet;

// Puts into words just the fields that matter for the step's kind, so a difference in another
// field goes unnoticed by the comparisons. A damage step of enemy 3 whose skill has kind 1 becomes
// "hit 3 kind 1".
std::string describe(const EnemyTurnStep& step) {
    using Kind = EnemyTurnStep::Kind;
    // Starts with a space so that it can be appended straight to the verb.
    const std::string enemy = " " + std::to_string(step.enemyIndex);
    switch (step.kind) {
        case Kind::Pause:
            return "wait " + std::to_string(step.frames);
        case Kind::Flash:
            return "flash" + enemy;
        case Kind::Attack:
            return "lunge" + enemy;
        case Kind::Damage:
            // The number is the third column of the skill's row, which tells a part of a
            // combination from the others: skill 3 gives "kind 6".
            return "hit" + enemy + " kind " +
                   std::to_string(static_cast<int>(step.skill.getFuncType()));
        case Kind::Serif:
            return "say " + std::to_string(step.serifType) + " '" + step.text + "'";
        case Kind::Heal:
            return "heal" + enemy + " " + std::to_string(step.skill.getOption(0)) + "%";
        // The braces give the string its own scope; without them the case labels below would jump
        // past its initialisation, which C++ does not allow.
        case Kind::PopItems: {
            std::string items = "items";
            for (BattleItem item : step.items)
                items += " " + std::to_string(static_cast<int>(item));
            return items;
        }
        case Kind::StatusUp:
            // Any group other than ST is written as DF.
            return std::string(step.group == EnemyStatusChangeGroup::ST ? "ST" : "DF") + " up" +
                   enemy + " " + std::to_string(step.skill.getOption(0)) + " turns " +
                   std::to_string(step.skill.getOption(1)) + "%";
        case Kind::EndAttackTurn:
            return "reset" + enemy;
        case Kind::End:
            return "end";
    }
    // Reached only by a kind that the switch does not list; the "?" then makes the comparison
    // fail.
    return "?";
}

// Gives one line for each step in the same order, so a line's index is also the index of its step.
std::vector<std::string> describe(const EnemyTurnSteps& steps) {
    std::vector<std::string> lines;
    for (const EnemyTurnStep& step : steps)
        lines.push_back(describe(step));
    return lines;
}

class EnemyTurnTest : public EnemyBattleTest {
protected:
    // The skill tables are written here, before a test body can call writeActions and load the
    // list.
    void SetUp() override {
        EnemyBattleTest::SetUp();
        writeLines("enemy_skill.tsv", kSkills);
        writeLines("enemy_skill_name.tsv", kNames);
    }

    // Writes the sets of each action ID (1, 2, ...) and loads them.
    void writeActions(const std::vector<std::vector<Set>>& actions) {
        // Starts at 1 so that the header still has the columns of one set when there are no
        // actions or the sets are empty.
        size_t width = 1;
        for (const auto& sets : actions)
            width = std::max(width, sets.size());
        std::string text = actionHeader(static_cast<int>(width)) + "\n";
        std::vector<int32_t> ids;
        // Action IDs are positions plus 1, so the first inner list is action 1. Action 0 is never
        // written, and tests use it for an enemy without sets.
        for (size_t id = 1; id <= actions.size(); ++id) {
            ids.push_back(static_cast<int32_t>(id));
            text += actionRow(static_cast<int32_t>(id), actions[id - 1]) + "\n";
        }
        writeFile("enemy_action.tsv", text);
        // With no actions the ID list is empty and the list is loaded with nothing in it.
        list.load(ids);
    }

    // Makes an enemy, lets it take its sets from the loaded list and appends it to enemies. The
    // counter is set after the row's attackTurn of 2 has gone in, so the value the test asked for
    // is the one that holds. Callers pass slots in the order of their calls, which keeps an
    // enemy's slot equal to its index in the vector.
    Enemy* enemyOf(int32_t actionID, int32_t remainingTurn, int slot = 0, int32_t serifID = 0) {
        EnemyRow row;
        row.actionID = actionID;
        row.serifID = serifID;
        row.attackTurn = 2;
        Enemy* enemy = makeEnemy(row, slot);
        enemy->initActionSetParam(list);
        enemy->setRemainingTurn(remainingTurn);
        enemies.push_back(enemy);
        return enemy;
    }

    EnemyActionList list;
    // The phase runs through the enemies in this order: with 0 and 2 ready, all the steps of 0
    // come before those of 2.
    std::vector<Enemy*> enemies;
};

struct SkillCase {
    const char* name;
    int32_t skillID;
    std::vector<std::string> steps;
    int32_t closingPause;

    // GoogleTest finds this through argument-dependent lookup and prints the name of a failing
    // case instead of its raw bytes.
    friend void PrintTo(const SkillCase& c, std::ostream* out) { *out << c.name; }
};

class EnemySkillStepsTest : public EnemyTurnTest, public testing::WithParamInterface<SkillCase> {};

}  // namespace

TEST_P(EnemySkillStepsTest, StepsOfOneSkill) {
    const SkillCase& c = GetParam();
    writeActions({{Set{-1, 0, 0, 0, 0, {c.skillID}}}});
    EnemyTurnSteps steps;
    // Starts at a value that no case expects, so the check below fails if the call leaves the
    // pause unwritten.
    int32_t closingPause = -1;
    // No enemy exists in this test. The index 3 is merely carried into the steps, which is why
    // each expected line names enemy 3.
    EnemyTurn::enemyActionList_func(steps, list, 3, 0, closingPause,
                                    list.getEnemySkillData(c.skillID), false, true);
    EXPECT_EQ(describe(steps), c.steps);
    EXPECT_EQ(closingPause, c.closingPause);
}

// A closing pause of 20 is left when the skill ends in an attack without a description; a
// description's own wait of 37, or an effect that is no attack, leaves 0. Bomb skills take the
// kind from option 3 and the count from option 4, so "1, 2" pops item 11 twice. Item skills
// subtract one from option 1: 12 pops item 11 and 14 pops item 13, while 0 and 15 pop nothing but
// keep the wait of 30.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemySkillStepsTest,
    testing::Values(
        SkillCase{"PlainAttack",
                  1,
                  {"flash 3", "wait 12", "lunge 3", "wait 5", "hit 3 kind 1", "reset 3"},
                  20},
        // A named skill flashes without its pause; the description's window runs last.
        SkillCase{"NameAndDescription",
                  2,
                  {"flash 3", "say 1 'Bite'", "wait 37", "lunge 3", "wait 5", "hit 3 kind 1",
                   "reset 3", "say 2 'It gnaws.'", "wait 37"},
                  0},
        SkillCase{
            "NameOnly",
            3,
            {"flash 3", "say 1 'Roar'", "wait 37", "lunge 3", "wait 5", "hit 3 kind 6", "reset 3"},
            20},
        SkillCase{"FixedAttack",
                  18,
                  {"flash 3", "wait 12", "lunge 3", "wait 5", "hit 3 kind 11", "reset 3"},
                  20},
        SkillCase{"PartyHPAttack",
                  19,
                  {"flash 3", "wait 12", "lunge 3", "wait 5", "hit 3 kind 12", "reset 3"},
                  20},
        // Parts 1 and 3; the 0 of option 3 ends it before skill 2. Each part pauses after its
        // attack and only the whole resets the counter.
        SkillCase{"CombinationUpToTheFirstZero",
                  4,
                  {"flash 3", "wait 12", "flash 3", "wait 12", "lunge 3", "wait 5", "hit 3 kind 1",
                   "wait 10", "flash 3", "say 1 'Roar'", "wait 37", "lunge 3", "wait 5",
                   "hit 3 kind 6", "wait 10", "reset 3"},
                  20},
        SkillCase{"Heal", 5, {"flash 3", "wait 12", "heal 3 50%", "wait 30", "reset 3"}, 0},
        SkillCase{"HealWithDescription",
                  16,
                  {"flash 3", "wait 12", "heal 3 10%", "wait 30", "reset 3",
                   "say 2 'It feels better.'", "wait 37"},
                  0},
        SkillCase{"SmallBombs", 6, {"flash 3", "wait 12", "items 11 11", "wait 30", "reset 3"}, 0},
        SkillCase{"LargeBomb", 7, {"flash 3", "wait 12", "items 12", "wait 30", "reset 3"}, 0},
        SkillCase{"NoSuchBomb", 8, {"flash 3", "wait 12", "items", "wait 30", "reset 3"}, 0},
        SkillCase{
            "STUp", 9, {"flash 3", "wait 12", "ST up 3 3 turns 50%", "wait 30", "reset 3"}, 0},
        SkillCase{
            "DFUp", 10, {"flash 3", "wait 12", "DF up 3 2 turns 30%", "wait 30", "reset 3"}, 0},
        SkillCase{"ItemsCountFromOne",
                  11,
                  {"flash 3", "wait 12", "items 11 11", "wait 30", "reset 3"},
                  0},
        SkillCase{"LastItem", 14, {"flash 3", "wait 12", "items 13", "wait 30", "reset 3"}, 0},
        SkillCase{"ItemZeroIsNoItem", 12, {"flash 3", "wait 12", "items", "wait 30", "reset 3"}, 0},
        SkillCase{"ItemPastTheListIsNoItem",
                  13,
                  {"flash 3", "wait 12", "items", "wait 30", "reset 3"},
                  0},
        SkillCase{"KindWithoutEffect", 15, {"flash 3", "wait 12", "reset 3"}, 0},
        SkillCase{"MissingSkill", 99, {"flash 3", "wait 12", "reset 3"}, 0}));

// Skill 17 is a combination whose first part is skill 17 again. Planning has to stop by itself, or
// this call would never return normally, and it still has to finish with the reset of the enemy's
// counter.
TEST_F(EnemyTurnTest, ACombinationNamingItselfEnds) {
    writeActions({{Set{-1, 0, 0, 0, 0, {17}}}});
    EnemyTurnSteps steps;
    int32_t closingPause = -1;
    EnemyTurn::enemyActionList_func(steps, list, 0, 0, closingPause, list.getEnemySkillData(17),
                                    false, true);
    // Stops the test on an empty plan, since back() on an empty container is undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(describe(steps.back()), "reset 0");
}

TEST_F(EnemyTurnTest, OrdinaryTurnWithoutActorsOnlyEnds) {
    writeActions({});
    Enemy* waiting = enemyOf(0, 2);
    // Gives the waiting enemy a change to count down. It produces no step, so its update flag is
    // the sign that the end of the turn reached it.
    waiting->addStatusChangeData(EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Up, 2, 10, 0);
    EXPECT_EQ(describe(EnemyTurn::planPhase(enemies, list, false, {})),
              std::vector<std::string>{"end"});
    // Every enemy's status changes count down at this turn's end, acting or not.
    EXPECT_TRUE(waiting->getStatusChangeData(EnemyStatusChangeGroup::ST)->getNeedUpdate());
}

// Enemy 1 is skipped because its counter is 1 and planPhase does not count down by itself. The
// closing pause of 20 stands once before the end, not after each attacker: "reset 0" is followed
// directly by "flash 2". Without a set, an enemy at 0 makes the plain attack of kind 1.
TEST_F(EnemyTurnTest, PlainAttacksOneAfterTheOtherThenTheClosingPause) {
    writeActions({});
    enemyOf(0, 0, 0);
    enemyOf(0, 1, 1);
    enemyOf(0, 0, 2);
    EXPECT_EQ(describe(EnemyTurn::planPhase(enemies, list, false, {})),
              (std::vector<std::string>{"flash 0", "wait 12", "lunge 0", "wait 5", "hit 0 kind 1",
                                        "reset 0", "flash 2", "wait 12", "lunge 2", "wait 5",
                                        "hit 2 kind 1", "reset 2", "wait 20", "end"}));
}

TEST_F(EnemyTurnTest, OpeningShowsTheLinesAndOnlyOpeningSetsAct) {
    // A first field of -2 marks a set for the opening and -1 an ordinary root, so during the
    // opening the healing set cannot be chosen.
    writeActions({{Set{-2, 0, 0, 0, 0, {1}}, Set{-1, 0, 0, 0, 0, {5}}}});
    writeLines("serif_data.tsv", {"serifID\ttext", "5\tFirst", "5\tGrr", "6\tOther"});
    enemyOf(0, 0, 0, 5);  // no opening set: it waits though its counter is 0
    enemyOf(1, 0, 1, 9);  // a line without a row
    enemyOf(0, 3, 2);
    EnemyTurn::Battle opening;
    opening.firstAttack = true;
    EnemyTurn::chooseActionSets(enemies, list, opening);
    EXPECT_EQ(enemies[1]->getActionSetIndex(), 0);
    const std::map<int32_t, std::string> serifs = EnemyTurn::loadSerifTexts(enemies);
    EXPECT_EQ(serifs, (std::map<int32_t, std::string>{{5, "Grr"}, {9, ""}}));
    // All the lines come before the first attack, each with a flash, a window of type 0 and a wait
    // of 77. Enemy 2 has line ID 0 and adds nothing. Enemy 1 then flashes a second time for its
    // attack.
    EXPECT_EQ(describe(EnemyTurn::planPhase(enemies, list, true, serifs)),
              (std::vector<std::string>{"wait 20", "flash 0", "say 0 'Grr'", "wait 77", "flash 1",
                                        "say 0 ''", "wait 77", "flash 1", "wait 12", "lunge 1",
                                        "wait 5", "hit 1 kind 1", "reset 1", "wait 20", "end"}));
}

// The enemy's counter is 0, yet without an opening set it makes no plain attack either, so just
// the wait of 20 that begins the opening is left.
TEST_F(EnemyTurnTest, OpeningWithoutLinesOrSetsIsOnePause) {
    writeActions({});
    enemyOf(0, 0);
    EXPECT_TRUE(EnemyTurn::loadSerifTexts(enemies).empty());
    EXPECT_EQ(describe(EnemyTurn::planPhase(enemies, list, true, {})),
              (std::vector<std::string>{"wait 20", "end"}));
}

// Having chosen a set replaces the plain attack even when the set is empty: there is no flash and
// no closing pause, but the counter still has to be reset or the enemy would stay at 0.
TEST_F(EnemyTurnTest, ASetWithoutSkillsStillResetsTheCounter) {
    writeActions({{Set{-1, 0, 0, 0, 0, {}}}});
    Enemy* enemy = enemyOf(1, 0);
    // Set by hand because this test does not run chooseActionSets.
    enemy->setActionSetIndex(0);
    EXPECT_EQ(describe(EnemyTurn::planPhase(enemies, list, false, {})),
              (std::vector<std::string>{"reset 0", "end"}));
}

TEST_F(EnemyTurnTest, TheSetsSkillsComeInTurnAndAreMarkedUsed) {
    writeActions({{Set{-1, 0, 0, 0, 0, {1, 3}}}});
    Enemy* enemy = enemyOf(1, 0);
    enemy->setActionSetIndex(0);
    const EnemyTurnSteps first = EnemyTurn::planPhase(enemies, list, false, {});
    // The plain attack has flash, wait, lunge and wait in front of its hit, which puts the hit at
    // index 4. Skill 3 shows a name window as well, so its hit is at index 5 in the second plan.
    EXPECT_EQ(describe(first.at(4)), "hit 0 kind 1");
    EXPECT_TRUE(enemy->getActionSetSkillUsed(0, 0));
    EXPECT_FALSE(enemy->getActionSetSkillUsed(0, 1));
    // Planning has marked skill 1 as used but has left the counter at 0, so the same enemy acts
    // again and moves on to skill 3.
    const EnemyTurnSteps second = EnemyTurn::planPhase(enemies, list, false, {});
    EXPECT_EQ(describe(second.at(5)), "hit 0 kind 6");
    EXPECT_TRUE(enemy->getActionSetSkillUsed(0, 1));
}

// The counter drops first and the choice follows: 1 becomes 0 and chooses at once, 3 becomes 2 and
// keeps its index of -1, and the dead enemy keeps both its counter and its index.
TEST_F(EnemyTurnTest, OnlyLivingEnemiesCountDownAndOnlyThoseAtZeroChoose) {
    writeActions({{Set{-1, 0, 0, 0, 0, {1}}}});
    Enemy* acting = enemyOf(1, 1, 0);
    Enemy* waiting = enemyOf(1, 3, 1);
    waiting->setActionSetIndex(-1);
    Enemy* dead = enemyOf(1, 1, 2);
    dead->damageHP(dead->getMaxHP());
    EnemyTurn::chooseActionSets(enemies, list, EnemyTurn::Battle{});
    EXPECT_EQ(acting->getRemainingTurn(), 0);
    EXPECT_EQ(acting->getActionSetIndex(), 0);
    EXPECT_EQ(waiting->getRemainingTurn(), 2);
    EXPECT_EQ(waiting->getActionSetIndex(), -1);
    EXPECT_EQ(dead->getRemainingTurn(), 1);
    EXPECT_EQ(dead->getActionSetIndex(), -1);
}

// In the opening the counters stay as they are. Enemy 0 gets its -2 set, while enemy 1 has just a
// -1 set and is left without a choice.
TEST_F(EnemyTurnTest, OpeningCountsNoTurn) {
    writeActions({{Set{-2, 0, 0, 0, 0, {1}}}, {Set{-1, 0, 0, 0, 0, {1}}}});
    Enemy* opener = enemyOf(1, 0, 0);
    Enemy* other = enemyOf(2, 1, 1);
    EnemyTurn::Battle opening;
    opening.firstAttack = true;
    EnemyTurn::chooseActionSets(enemies, list, opening);
    EXPECT_EQ(opener->getRemainingTurn(), 0);
    EXPECT_EQ(opener->getActionSetIndex(), 0);
    EXPECT_EQ(other->getRemainingTurn(), 1);
    EXPECT_EQ(other->getActionSetIndex(), -1);
}

// Roots A (HP from 50 % to full) and B (always): the enemy stays on B once A failed.
TEST_F(EnemyTurnTest, AFailedRootIsNotTriedAgainInLaterTurns) {
    writeActions({{Set{-1, 2, 100, 50, 0, {1}}, Set{-1, 0, 0, 0, 0, {1}}}});
    Enemy* enemy = enemyOf(1, 1);
    std::vector<int32_t> chosen;
    // 1000 lies within root A's range and chooses index 0; 400 falls below half and moves the
    // choice to B; the last 1000 would fit A again but stays with 1.
    for (int32_t hp : {1000, 400, 1000}) {
        enemy->setCurrentHP(hp);
        // Each choice takes the counter down to 0, so it is put back to 1 for the next round to
        // count down to 0 again.
        enemy->setRemainingTurn(1);
        EnemyTurn::chooseActionSets(enemies, list, EnemyTurn::Battle{});
        chosen.push_back(enemy->getActionSetIndex());
    }
    EXPECT_EQ(chosen, (std::vector<int32_t>{0, 1, 1}));
}

namespace {

// A chosen value of -1 means that the set's condition was not met and nothing was picked.
struct BattleCase {
    const char* name;
    Set set;
    EnemyTurn::Battle battle;
    bool secondEnemyAlive;
    int32_t chosen;

    friend void PrintTo(const BattleCase& c, std::ostream* out) { *out << c.name; }
};

class EnemyTurnBattleTest : public EnemyTurnTest, public testing::WithParamInterface<BattleCase> {};

}  // namespace

// Condition 6 with 1 passes with at most one living enemy, counting the one that acts. Condition 5
// with 50 passes strictly below half of the party's HP: 499 of 1000 passes and 500 does not.
// Condition 8 with 3 passes from turn 3 on and fails on turn 2.
TEST_P(EnemyTurnBattleTest, ConditionsReadTheBattle) {
    const BattleCase& c = GetParam();
    writeActions({{c.set}});
    Enemy* enemy = enemyOf(1, 1, 0);
    // Has no sets and a counter of 5, so it does not act and matters just for the number of living
    // enemies.
    Enemy* second = enemyOf(0, 5, 1);
    if (!c.secondEnemyAlive)
        second->damageHP(second->getMaxHP());
    EnemyTurn::chooseActionSets(enemies, list, c.battle);
    EXPECT_EQ(enemy->getActionSetIndex(), c.chosen);
}

// Party HP and max, turn, opening.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyTurnBattleTest,
    testing::Values(
        BattleCase{"LivingEnemiesAtMost", Set{-1, 6, 1, 0, 0, {1}}, {}, false, 0},
        BattleCase{"TooManyLivingEnemies", Set{-1, 6, 1, 0, 0, {1}}, {}, true, -1},
        BattleCase{"PartyHPBelow", Set{-1, 5, 50, 0, 0, {1}}, {499, 1000, 1, false}, true, 0},
        BattleCase{"PartyHPNotBelow", Set{-1, 5, 50, 0, 0, {1}}, {500, 1000, 1, false}, true, -1},
        BattleCase{"TurnReached", Set{-1, 8, 3, 0, 0, {1}}, {0, 0, 3, false}, true, 0},
        BattleCase{"TurnNotReached", Set{-1, 8, 3, 0, 0, {1}}, {0, 0, 2, false}, true, -1}));
