/*
 * Works out a party attack from its route and from plain candidate data, without keeping anything
 * between calls. Board cells are x and y from 0 to 2, and the ring table turns the outer cells
 * into positions 0 to 7 for the magic square check. chainST builds the value of each cell step by
 * step and applies the attack-wide bonuses last, while the other functions give attack orders,
 * pattern cells and a target index.
 */
#include "battle/AttackRules.h"

#include "data/Int32Arithmetic.h"
#include "data/LeaderSkillData.h"

#include <algorithm>

namespace {

// The outer cells clockwise from the top-left corner.
const CellPosition kRing[8] = {CellPosition(0, 0), CellPosition(1, 0), CellPosition(2, 0),
                               CellPosition(2, 1), CellPosition(2, 2), CellPosition(1, 2),
                               CellPosition(0, 2), CellPosition(0, 1)};
// Matches needed by one run: the lap of eight steps back to the entry cell.
constexpr int kLapLength = 8;

// Gives −1 for the centre cell (1, 1), the one board cell that is not on the ring.
int ringPosition(CellPosition cell) {
    for (int i = 0; i < 8; ++i) {
        if (kRing[i] == cell)
            return i;
    }
    return -1;
}

bool onBoard(CellPosition cell) {
    return cell.x >= 0 && cell.x < 3 && cell.y >= 0 && cell.y < 3;
}

// Whether the step's elements meet the condition of a leader skill of type 12 or 14 (another
// element than the cell before) or of type 13 or 15 (the elements of option2, option3, option4
// over the last three cells).
bool elementChange(const std::vector<Element>& before, Element element) {
    return !before.empty() && before.back() != element;
}
// The size test comes first and guards the reads of before[n - 1] and before[n - 2]; the first two
// steps of a route can therefore never complete a sequence.
bool elementSequence(const LeaderSkillData& skill, const std::vector<Element>& before,
                     Element element) {
    const size_t n = before.size();
    return n >= 2 && static_cast<int32_t>(element) == skill.getOption4() &&
           static_cast<int32_t>(before[n - 1]) == skill.getOption3() &&
           static_cast<int32_t>(before[n - 2]) == skill.getOption2();
}

int32_t percentOf(int32_t value, int32_t percent) {
    // Multiplying before dividing keeps the fraction until the end: 55 at 150 percent is 8250 /
    // 100 = 82.
    return Int32Arithmetic::multiply(value, percent) / 100;
}

}  // namespace

bool AttackRules::closesMagicSquare(const std::vector<CellPosition>& route) {
    if (route.size() < kLapLength)
        return false;
    const int i = ringPosition(route.back());
    if (i < 0)
        return false;
    // Walks back from the last cell and counts both directions at once, each until its first
    // mismatch. A full lap from (0, 0) back to (0, 0) has nine entries: the last one and eight
    // before it, the eighth matching because (i + 8) % 8 is i again. A route of eight entries has
    // only seven to compare and gives false.
    int forward = 0;
    int backward = 0;
    bool forwardRuns = true;
    bool backwardRuns = true;
    int k = 1;
    for (size_t index = route.size() - 1; index-- > 0 && (forwardRuns || backwardRuns); ++k) {
        if (forwardRuns) {
            if (route[index] == kRing[(i + k) % 8])
                ++forward;
            else
                forwardRuns = false;
        }
        if (backwardRuns) {
            // The remainder of a negative number is not positive in C++, so 8 is added: for i = 0
            // and k = 1, −1 becomes 7, the cell before the corner.
            if (route[index] == kRing[((i - k) % 8 + 8) % 8])
                ++backward;
            else
                backwardRuns = false;
        }
    }
    return forward >= kLapLength || backward >= kLapLength;
}

AttackRules::ChainST AttackRules::chainST(const std::vector<ChainStep>& route,
                                          const std::vector<const LeaderSkillData*>& leaderSkills,
                                          const ChainBonus& bonus) {
    ChainST result;
    float multiplier = 1.0f;
    bool multiplied = false;
    std::vector<Element> elements;
    for (size_t position = 0; position < route.size(); ++position) {
        const ChainStep& step = route[position];
        // Boosts start at 1 in each step and raise that step alone, whereas the multiplier of
        // types 12 and 13 builds up along the route and is applied to all cells at the end.
        int32_t boosts[2] = {1, 1};
        bool boosted = false;
        for (size_t owner = 0; owner < leaderSkills.size() && owner < 2; ++owner) {
            const LeaderSkillData* skill = leaderSkills[owner];
            if (skill == nullptr)
                continue;
            const int32_t type = skill->getFuncType();
            const bool change = elementChange(elements, step.element);
            const bool sequence = elementSequence(*skill, elements, step.element);
            if ((type == 12 && change) || (type == 13 && sequence)) {
                multiplier *= skill->getOption1();
                multiplied = true;
            } else if ((type == 14 && change) || (type == 15 && sequence)) {
                boosts[owner] = Int32Arithmetic::truncate(skill->getOption1());
                boosted = true;
            }
        }
        const double k = static_cast<double>(position + 1);
        // The third step of a chara with ST 100 gives 100 × 1.5 = 150 without boosts. If its cell
        // already holds a value, only 75 is added.
        int32_t value = Int32Arithmetic::truncate(static_cast<double>(step.st) *
                                                  (1 + (k - 1) * 0.25) * boosts[0] * boosts[1]);
        int32_t& cell = result.cells[step.cell.x][step.cell.y];
        if (cell != 0)
            value /= 2;
        cell = Int32Arithmetic::add(cell, value);
        // Records the running total of the cell before the final bonuses, so these values can
        // differ from the returned cells.
        result.stepValues.push_back(cell);
        result.boosted.push_back(boosted);
        // Added after the skills were checked, so that each step is compared only with the
        // elements before it.
        elements.push_back(step.element);
    }
    if (route.empty())
        return result;

    const CellPosition last = route.back().cell;
    if (bonus.finishPercent)
        result.cells[last.x][last.y] =
            percentOf(result.cells[last.x][last.y], *bonus.finishPercent);
    // The order affects the result because fractions are dropped along the way. The flag skips the
    // float conversion when no multiplier applies, which would round values above 16777216.
    for (auto& column : result.cells) {
        for (int32_t& value : column) {
            if (bonus.magicSquare)
                value = Int32Arithmetic::multiply(value, 2);
            if (multiplied)
                value = Int32Arithmetic::truncate(static_cast<float>(value) * multiplier);
            if (bonus.partySTUpRate)
                value = Int32Arithmetic::add(value, percentOf(value, *bonus.partySTUpRate));
        }
    }
    return result;
}

std::vector<CellPosition> AttackRules::routeAttackOrder(const std::vector<CellPosition>& route,
                                                        bool ownerFirst) {
    std::vector<CellPosition> order;
    if (route.empty())
        return order;
    // Going backwards meets the last occurrence of each cell first, and inserting at the front
    // restores route order. For A, B, A, C this gives B, A, C, or C, B, A with ownerFirst.
    for (size_t index = route.size(); index-- > 0;) {
        // The finisher attacks once, first, also when the route passed its cell earlier.
        if (ownerFirst && route[index] == route.back())
            continue;
        if (std::find(order.begin(), order.end(), route[index]) == order.end())
            order.insert(order.begin(), route[index]);
    }
    if (ownerFirst)
        order.insert(order.begin(), route.back());
    return order;
}

std::vector<CellPosition> AttackRules::patternCells(CellPosition user, int32_t pattern) {
    std::vector<CellPosition> cells;
    auto add = [&cells](CellPosition cell) {
        if (onBoard(cell))
            cells.push_back(cell);
    };
    switch (pattern) {
        case 1:
            for (int y = 0; y < 3; ++y)
                add(CellPosition(user.x, y));
            break;
        case 2:
            for (int x = 0; x < 3; ++x)
                add(CellPosition(x, user.y));
            break;
        case 3:
            // Offsets from −2 to 2 reach across the board from any cell, and add drops those
            // outside. From the centre this gives (0, 0), (1, 1), (2, 2), then (2, 0), (0, 2).
            for (int k = -2; k <= 2; ++k)
                add(CellPosition(user.x + k, user.y + k));
            for (int k = -2; k <= 2; ++k) {
                if (k != 0)
                    add(CellPosition(user.x - k, user.y + k));
            }
            break;
        case 4:
            add(user);
            add(CellPosition(user.x - 1, user.y));
            add(CellPosition(user.x + 1, user.y));
            add(CellPosition(user.x, user.y - 1));
            add(CellPosition(user.x, user.y + 1));
            break;
        default:
            break;
    }
    return cells;
}

int32_t AttackRules::chooseTarget(const std::vector<TargetCandidate>& candidates) {
    int32_t target = -1;
    bool killFound = false;
    int32_t bestKillTurn = 0;
    // Starts below 0 so that a candidate taking 0 damage can still be chosen when nothing better
    // exists.
    int32_t largestDamage = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const TargetCandidate& candidate = candidates[i];
        if (!candidate.alive || candidate.simulatedHP <= 0)
            continue;
        if (candidate.damage >= candidate.simulatedHP) {
            // The first kill replaces any earlier choice, however large its damage, and from then
            // on only kills compete. With kills at 2, 1 and 1 remaining turns, the second one is
            // chosen.
            if (!killFound || candidate.remainingTurn < bestKillTurn) {
                killFound = true;
                bestKillTurn = candidate.remainingTurn;
                target = static_cast<int32_t>(i);
            }
        } else if (!killFound && candidate.damage > largestDamage) {
            largestDamage = candidate.damage;
            target = static_cast<int32_t>(i);
        }
    }
    return target;
}
