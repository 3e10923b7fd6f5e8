/*
 * Checks the rules of an attack: which routes close the magic square, how much ST each cell gets
 * from a chain, the order of attackers, the cells of a pattern and the choice of target. No
 * fixture is needed, because each test passes its whole input as routes, steps, skills or
 * candidates. ST results are compared as exact integers, so the place of each truncation matters
 * as much as the factors. Lists of cells are compared in order.
 */
#include "battle/AttackRules.h"
#include "data/LeaderSkillData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cells = std::vector<CellPosition>;

// Cells by board index.
Cells cells(const std::vector<int>& indexes) {
    // Order and repeats are kept, since a route may pass a cell more than once.
    Cells route;
    for (int index : indexes)
        route.emplace_back(index);
    return route;
}

// A leader skill of a type and its options, without a master row.
class LeaderSkill : public LeaderSkillData {
public:
    // Options left out are 0, so a test names only those its skill type needs.
    LeaderSkill(int32_t type, float option1, int32_t option2 = 0, int32_t option3 = 0,
                int32_t option4 = 0)
        : mType(type), mOption1(option1), mOption2(option2), mOption3(option3), mOption4(option4) {}
    int32_t getFuncType() const override { return mType; }
    float getOption1() const override { return mOption1; }
    int32_t getOption2() const override { return mOption2; }
    int32_t getOption3() const override { return mOption3; }
    int32_t getOption4() const override { return mOption4; }

private:
    int32_t mType;
    float mOption1;
    int32_t mOption2;
    int32_t mOption3;
    int32_t mOption4;
};

// The closing lap is the last nine cells: the eight ring cells in either direction, then the entry
// cell again. In the row that starts at the centre, the leading 4 falls outside the lap, which
// runs from 1 back to 1.
TEST(AttackRulesTest, MagicSquareNeedsALapOfNineCellsBackToTheEntryCell) {
    // Ring by index, clockwise from the top left: 0, 1, 2, 5, 8, 7, 6, 3.
    struct Case {
        const char* name;
        std::vector<int> route;
        bool closes;
    } cases[] = {
        {"clockwise from the corner", {0, 1, 2, 5, 8, 7, 6, 3, 0}, true},
        {"anticlockwise from the corner", {0, 3, 6, 7, 8, 5, 2, 1, 0}, true},
        {"clockwise from an edge", {5, 8, 7, 6, 3, 0, 1, 2, 5}, true},
        {"after a start at the centre", {4, 1, 2, 5, 8, 7, 6, 3, 0, 1}, true},
        {"the eighth cell of the lap", {0, 1, 2, 5, 8, 7, 6, 3}, false},
        {"ending at the centre", {1, 2, 5, 8, 7, 6, 3, 0, 4}, false},
        {"a turn back inside the lap", {0, 1, 2, 5, 8, 5, 8, 7, 6, 3, 0}, false},
        {"a lap that skips a cell", {0, 1, 2, 5, 8, 7, 3, 0, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttackRules::closesMagicSquare(cells(c.route)), c.closes) << c.name;
}

// The factor starts at 1 and grows by 0.25 with each step, revisits included. A later pass over a
// cell adds half of its own truncated value to what the cell already has.
TEST(AttackRulesTest, ChainSTGrowsAlongTheRouteAndHalvesRevisits) {
    using Step = AttackRules::ChainStep;
    const CellPosition a(0), b(1), c(2), d(5);
    // Worked example: A, B, C, A, D with a finish of 150 % on D.
    AttackRules::ChainBonus finish;
    finish.finishPercent = 150;
    // By step: 100 × 1 = 100, 80 × 1.25 = 100, 120 × 1.5 = 180, then A again with 100 × 1.75 =
    // 175, halved to 87 and added to 100 for 187, and last 50 × 2 = 100. The finish turns D's 100
    // into 150.
    const AttackRules::ChainST worked = AttackRules::chainST(
        {Step{a, 100}, Step{b, 80}, Step{c, 120}, Step{a, 100}, Step{d, 50}}, {}, finish);
    EXPECT_EQ(worked.cells[a.x][a.y], 187);
    EXPECT_EQ(worked.cells[b.x][b.y], 100);
    EXPECT_EQ(worked.cells[c.x][c.y], 180);
    EXPECT_EQ(worked.cells[d.x][d.y], 150);
    // The labels count to the value before the bonuses.
    EXPECT_EQ(worked.stepValues, (std::vector<int32_t>{100, 100, 180, 187, 100}));

    // A, B, A: A = ST + trunc(trunc(ST × 1.5) / 2).
    const AttackRules::ChainST back =
        AttackRules::chainST({Step{a, 33}, Step{b, 21}, Step{a, 33}}, {}, {});
    // 33 × 1.5 = 49.5 becomes 49, and half of that becomes 24, so A ends at 57.
    EXPECT_EQ(back.cells[a.x][a.y], 33 + 49 / 2);
    // 21 × 1.25 = 26.25, cut to 26.
    EXPECT_EQ(back.cells[b.x][b.y], 26);

    // A first pass of 0 is no earlier pass.
    const AttackRules::ChainST zero =
        AttackRules::chainST({Step{a, 0}, Step{b, 10}, Step{a, 10}}, {}, {});
    // The second pass counts in full, 10 × 1.5 = 15; halving it would give 7.
    EXPECT_EQ(zero.cells[a.x][a.y], 15);
}

TEST(AttackRulesTest, ChainSTBonusesApplyInOrderWithTheirOwnTruncations) {
    using Step = AttackRules::ChainStep;
    const CellPosition a(0), b(1);
    const std::vector<Step> route{Step{a, 10, Element::Fire}, Step{b, 11, Element::Water}};
    // The case table stores plain pointers to these three skills, so they must be declared before
    // it and live until the loop ends.
    const LeaderSkill change(12, 1.5f);
    const LeaderSkill boost(14, 2.7f);
    // The options 1, 2, 1 are the element order to find in the route, and 3.0 is the factor for
    // the whole chain: 10 becomes 30, and b's 12.5 is cut to 12 before it becomes 36.
    const LeaderSkill sequence(13, 3.0f, 1, 2, 1);
    // Two rows show where truncation happens. With both owners, b is 13 × 2.25 = 29.25, so 29;
    // cutting after each factor would give 28. With the boost, b is 11 × 1.25 × 2 = 27.5, so 27;
    // cutting before the doubling would give 26.
    struct Case {
        const char* name;
        std::vector<const LeaderSkillData*> skills;
        std::vector<Step> route;
        AttackRules::ChainBonus bonus;
        int32_t a;
        int32_t b;
        std::vector<bool> boosted;
    } cases[] = {
        // b: trunc(11 × 1.25) = 13.
        {"no bonus", {}, route, {}, 10, 13, {false, false}},
        // Doubled first (26), then × 1.5 = 39; a: 20 × 1.5 = 30.
        {"magic square then the element change",
         {&change},
         route,
         {std::nullopt, true, {}},
         30,
         39,
         {false, false}},
        // Leader and friend both count: × 1.5 × 1.5 = 2.25.
        {"both owners multiply", {&change, &change}, route, {}, 22, 29, {false, false}},
        // The boost is truncated to 2 for its step only.
        {"a step boost", {&boost}, route, {}, 10, 27, {false, true}},
        // Fire, Water, Fire in that order on the third step.
        {"an element sequence",
         {&sequence},
         {Step{a, 10, Element::Fire}, Step{b, 10, Element::Water},
          Step{CellPosition(2), 10, Element::Fire}},
         {},
         30,
         36,
         {false, false, false}},
        // 13 + 13 × 30 / 100 = 16.
        {"party ST up", {}, route, {std::nullopt, false, 30}, 13, 16, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AttackRules::ChainST result = AttackRules::chainST(c.route, c.skills, c.bonus);
        EXPECT_EQ(result.cells[a.x][a.y], c.a);
        EXPECT_EQ(result.cells[b.x][b.y], c.b);
        // One flag per step of the route, set only where a step boost applied; the other bonuses
        // leave it false.
        EXPECT_EQ(result.boosted, c.boosted);
    }
}

// Cell 1 is passed twice in the first route, so its earlier place is dropped and 0, 2, 1, 5
// remains. The flag moves the last cell of the route to the front and keeps the order of the rest.
TEST(AttackRulesTest, RouteAttackOrderTakesEachCellByItsLastOccurrence) {
    const Cells route = cells({0, 1, 2, 1, 5});
    EXPECT_EQ(AttackRules::routeAttackOrder(route, false), cells({0, 2, 1, 5}));
    EXPECT_EQ(AttackRules::routeAttackOrder(route, true), cells({5, 0, 2, 1}));
    // The finisher passed earlier still attacks once, first.
    EXPECT_EQ(AttackRules::routeAttackOrder(cells({0, 1, 0}), true), cells({0, 1}));
    // An empty route has no last cell to move, so the flag must not make the function read one.
    EXPECT_TRUE(AttackRules::routeAttackOrder({}, true).empty());
}

// Pattern 1 covers the user's line of equal x, 2 that of equal y, 3 the diagonals through the user
// and 4 the user with the direct neighbours. Cells beyond the edge are left out, so pattern 4 in a
// corner gives three cells. Numbers outside 1 to 4 give none.
TEST(AttackRulesTest, PatternCellsStayOnTheBoard) {
    struct Case {
        CellPosition user;
        int32_t pattern;
        Cells expected;
    } cases[] = {
        {CellPosition(1, 2), 1, {CellPosition(1, 0), CellPosition(1, 1), CellPosition(1, 2)}},
        {CellPosition(1, 2), 2, {CellPosition(0, 2), CellPosition(1, 2), CellPosition(2, 2)}},
        {CellPosition(1, 1),
         3,
         {CellPosition(0, 0), CellPosition(1, 1), CellPosition(2, 2), CellPosition(2, 0),
          CellPosition(0, 2)}},
        {CellPosition(0, 0), 3, {CellPosition(0, 0), CellPosition(1, 1), CellPosition(2, 2)}},
        {CellPosition(0, 2), 4, {CellPosition(0, 2), CellPosition(1, 2), CellPosition(0, 1)}},
        {CellPosition(1, 1), 0, {}},
        {CellPosition(1, 1), 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttackRules::patternCells(c.user, c.pattern), c.expected)
            << "pattern " << c.pattern << " at " << c.user.getIndex();
}

// A candidate lists whether it is alive, its remaining HP, its turns until it acts and the damage
// of the hit. Damage equal to the HP is already a kill, as with 40 against 40. Ties go to the
// lower index, and -1 means that no candidate is left to hit.
TEST(AttackRulesTest, TargetIsAKillActingSoonestElseTheHardestHit) {
    using Candidate = AttackRules::TargetCandidate;
    struct Case {
        const char* name;
        std::vector<Candidate> candidates;
        int32_t target;
    } cases[] = {
        {"the kill with fewer turns", {{true, 50, 3, 60}, {true, 50, 2, 60}}, 1},
        {"the first of equal kills", {{true, 50, 2, 60}, {true, 50, 2, 60}}, 0},
        {"a kill over a harder hit", {{true, 500, 1, 90}, {true, 40, 5, 40}}, 1},
        {"the harder hit without a kill", {{true, 500, 1, 30}, {true, 500, 1, 31}}, 1},
        {"the first of equal hits", {{true, 500, 1, 30}, {true, 500, 1, 30}}, 0},
        {"a hit of 0 still counts", {{true, 500, 1, 0}}, 0},
        {"brought to 0 by earlier attackers", {{true, 0, 1, 30}, {true, 500, 1, 10}}, 1},
        {"a dead enemy", {{false, 50, 1, 0}, {true, 500, 1, 10}}, 1},
        {"nobody left", {{true, 0, 1, 30}, {false, 0, 1, 0}}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttackRules::chooseTarget(c.candidates), c.target) << c.name;
}

}  // namespace
