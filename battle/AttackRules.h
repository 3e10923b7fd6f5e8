#pragma once

#include "data/CellPosition.h"
#include "data/Element.h"

#include <cstdint>
#include <optional>
#include <vector>

class LeaderSkillData;

// The numbers and orders of a party attack, apart from its presentation: the magic square of a
// route, the chain ST of each cell, the attack orders of routes and of stock skills, the cell
// patterns of stock skills and the choice of an attacker's main target. No state of its own.
class AttackRules {
public:
    // One cell of a route as the chain ST reads it: the cell, its chara's ST (with its own ST up)
    // and element.
    struct ChainStep {
        CellPosition cell;
        int32_t st = 0;
        Element element{};
    };
    // The bonuses of an attack that apply after the last cell.
    struct ChainBonus {
        // The finish skill's percent for the route's last cell; none unless the skill fires and
        // raises the value.
        std::optional<int32_t> finishPercent;
        bool magicSquare = false;
        // The rate of the party's ST up, when it has one.
        std::optional<int32_t> partySTUpRate;
    };
    struct ChainST {
        // [x][y], the values the charas attack with.
        int32_t cells[3][3] = {};
        // Per route position: the cell's value after that step, and whether a leader skill of
        // type 14 or 15 boosted the step.
        std::vector<int32_t> stepValues;
        std::vector<bool> boosted;
    };
    // What the main-target choice reads of one enemy, by enemy index.
    struct TargetCandidate {
        // Current HP above 0.
        bool alive = false;
        int32_t simulatedHP = 0;
        int32_t remainingTurn = 0;
        int32_t damage = 0;
    };

    // Whether the route's last cell closes a magic square: it lies on the ring of the eight
    // outer cells and the eight cells before it go once round the ring back to it, in either
    // direction. Needs at least eight cells.
    static bool closesMagicSquare(const std::vector<CellPosition>& route);

    // The chain ST of a route: each step adds trunc(ST × (1 + (k − 1) × 0.25) × the step's
    // boosts), halved when its cell already holds a value; leader skills of types 12 to 15 read
    // the elements along the route; then the bonuses, in order: finish, magic square, the
    // multiplier of types 12 and 13, the party's ST up.
    static ChainST chainST(const std::vector<ChainStep>& route,
                           const std::vector<const LeaderSkillData*>& leaderSkills,
                           const ChainBonus& bonus);

    // Every route cell once, ordered by its last occurrence; with ownerFirst the route's last
    // cell goes first.
    static std::vector<CellPosition> routeAttackOrder(const std::vector<CellPosition>& route,
                                                      bool ownerFirst);
    // The cells of a stock skill's pattern around the user, in order, only cells on the board:
    // 1 its column, 2 its row, 3 the diagonal through it from the top left, then the other
    // diagonal from the top right without it, 4 the user and its left, right, upper and lower
    // neighbours; any other pattern none.
    static std::vector<CellPosition> patternCells(CellPosition user, int32_t pattern);

    // The main target among the candidates: a kill (damage ≥ simulated HP) wins, among kills the
    // one with strictly the fewest remaining turns; without a kill the strictly largest damage;
    // the earlier index on ties. Only living candidates with simulated HP above 0 count; −1
    // when none does.
    static int32_t chooseTarget(const std::vector<TargetCandidate>& candidates);
};
