/*
 * Checks the rules applied at the start of a turn: the cursors fixed by the tutorial, the number
 * of cursors revived or upgraded by leader skills, and the search for a cursor to upgrade. The
 * random rules run on scripted draws, so a test fixes both the result and the exact number and
 * order of draws. The generator is shared by the whole process, so each test has to use up what it
 * scripted.
 */
#include "battle/TurnStartRules.h"

#include "framework/Math.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Effect = TurnStartRules::LeaderEffect;

class TurnStartRulesTest : public testing::Test {
protected:
    // Unscripted draws, as in the last search below, then repeat from run to run.
    void SetUp() override { random.seed(3); }
    void TearDown() override {
        // Draws a test scripted but did not use would reach the next test of the process.
        EXPECT_EQ(random.scriptedDrawsLeft(), 0u);
        // The check above only reports leftovers; this loop removes them, one per call.
        while (random.scriptedDrawsLeft() > 0)
            random.rand(0, 0);
    }

    vlt::Math& random = vlt::Singleton<vlt::Math>::getInstance();
};

TEST_F(TurnStartRulesTest, TutorialFixesOneCellAtStep4AndAClosedRouteAtSteps6And7) {
    EXPECT_EQ(TurnStartRules::tutorialCursor(4, CellPosition(0, 0)), BattleChara::DOWN_RIGHT);
    for (int index = 1; index < 9; ++index)
        EXPECT_EQ(TurnStartRules::tutorialCursor(4, CellPosition(index)), BattleChara::NONE);
    for (int step : {0, 1, 3, 5, 8})
        for (int index = 0; index < 9; ++index)
            EXPECT_EQ(TurnStartRules::tutorialCursor(step, CellPosition(index)), BattleChara::NONE)
                << step;
    // Nine different cells in nine moves and a return to the start prove one closed route; a
    // shorter loop would leave the set below nine.
    for (int step : {6, 7}) {
        // Following the cursors from (0, 0) visits every cell once and comes back.
        std::set<int> visited;
        CellPosition cell(0, 0);
        for (int move = 0; move < 9; ++move) {
            visited.insert(cell.getIndex());
            const BattleChara::Direction direction = TurnStartRules::tutorialCursor(step, cell);
            ASSERT_NE(direction, BattleChara::NONE);
            cell = cell + BattleChara::getDirectionPosition(direction);
            ASSERT_TRUE(cell.x >= 0 && cell.x < 3 && cell.y >= 0 && cell.y < 3) << move;
        }
        EXPECT_EQ(visited.size(), 9u) << step;
        EXPECT_EQ(cell, CellPosition(0, 0)) << step;
    }
}

TEST_F(TurnStartRulesTest, RevivalRollsEachSkillOfType7InOrder) {
    // A skill is its type, chance, lowest and highest number. Each skill of type 7 draws a chance
    // and, if that is below its own, a number: 10 < 50 adds 2 and 49 < 50 adds 4, in all 6. A draw
    // of 50 fails against 50 but passes against 50.5.
    struct Case {
        const char* name;
        std::vector<Effect> skills;
        std::vector<double> draws;
        int32_t count;
    } cases[] = {
        {"leader and friend both add", {{7, 50, 1, 3}, {7, 50, 2, 4}}, {10, 2, 49, 4}, 6},
        {"a failed chance draws no number", {{7, 50, 1, 3}, {7, 50, 2, 4}}, {50, 0, 3}, 3},
        {"the chance compares as a float", {{7, 50.5f, 1, 1}}, {50, 1}, 1},
        {"other types draw nothing", {{8, 100, 1, 1}, {11, 3, 0, 0}}, {}, 0},
    };
    for (const Case& c : cases) {
        random.scriptDraws(c.draws);
        EXPECT_EQ(TurnStartRules::cursorRevivalCount(c.skills, random), c.count) << c.name;
        EXPECT_EQ(random.scriptedDrawsLeft(), 0u) << c.name;
    }
}

TEST_F(TurnStartRulesTest, UpgradesCountType8AndType9Apart) {
    // Both chances pass with 0, then 2 goes to the type 8 count and 1 to the type 9 count.
    random.scriptDraws({0, 2, 0, 1});
    EXPECT_EQ(TurnStartRules::cursorUpgradeCounts({{8, 10, 1, 5}, {9, 10, 1, 5}}, random),
              std::make_pair(2, 1));
    // 99 is not below 99, so the first skill draws no number; the second passes with 0 and adds 3.
    random.scriptDraws({99, 0, 3});
    EXPECT_EQ(TurnStartRules::cursorUpgradeCounts({{9, 99, 1, 5}, {9, 100, 1, 5}}, random),
              std::make_pair(0, 3));
    EXPECT_EQ(TurnStartRules::cursorUpgradeCounts({{7, 100, 1, 5}}, random), std::make_pair(0, 0));
}

TEST_F(TurnStartRulesTest, UpgradeSearchStartsAtARandomCellAndDirection) {
    // Cursors that may be upgraded: cell 2 direction 1, cell 5 directions 0 and 6.
    const auto upgradable = [](int32_t index, int32_t direction) {
        return (index == 2 && direction == 1) || (index == 5 && (direction == 0 || direction == 6));
    };
    // The first draw is the start cell, followed by one start direction for each cell visited.
    // From cell 6 the search passes 6, 7, 8, 0, 1 and 2, which makes seven draws; in cell 2 it
    // starts at direction 0 and finds 1.
    struct Case {
        const char* name;
        std::vector<double> draws;
        int32_t index;
        BattleChara::Direction direction;
    } cases[] = {
        {"from cell 5, direction 3 wraps to 6", {5, 3}, 5, BattleChara::DOWN},
        {"from cell 5, direction 7 wraps to 0", {5, 7}, 5, BattleChara::RIGHT},
        // Cells 3 and 4 hold nothing and each draws its own start direction.
        {"from cell 3 on to cell 5", {3, 0, 0, 6}, 5, BattleChara::DOWN},
        {"from cell 6 round to cell 2", {6, 0, 0, 0, 0, 0, 0}, 2, BattleChara::UP_RIGHT},
    };
    for (const Case& c : cases) {
        random.scriptDraws(c.draws);
        TurnStartRules::CursorSlot slot;
        ASSERT_TRUE(TurnStartRules::findUpgradableCursor(upgradable, random, slot)) << c.name;
        EXPECT_EQ(slot.index, c.index) << c.name;
        EXPECT_EQ(slot.direction, c.direction) << c.name;
        EXPECT_EQ(random.scriptedDrawsLeft(), 0u) << c.name;
    }
    TurnStartRules::CursorSlot slot;
    // With nothing to upgrade the search must end and return false instead of going round for
    // ever.
    EXPECT_FALSE(
        TurnStartRules::findUpgradableCursor([](int32_t, int32_t) { return false; }, random, slot));
}

}  // namespace
