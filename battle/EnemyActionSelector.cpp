/*
 * Turns an enemy's condition tree and its stored progress into one action set, then into one
 * skill. The walk copies the sets of the enemy's action ID, tests those it reaches through
 * checkCondition and leaves the enemy unchanged; the caller stores the answer, and the next walk
 * resumes from it. nextSkillID then moves the enemy's position in that set and marks the skill
 * used, which condition kind 1 reads in later walks.
 */
#include "battle/EnemyActionSelector.h"

#include "battle/Enemy.h"
#include "battle/EnemyActionList.h"
#include "framework/Math.h"

#include <vector>

namespace {

constexpr int32_t kRoot = -1;
constexpr int32_t kFirstStrikeRoot = -2;

// a% of x, with integer division.
int64_t percentOf(int32_t x, int32_t a) {
    // Widened before the multiplication, since 30,000,000 × 100 would overflow 32 bits. The
    // division drops the fraction: 33% of 150 is 49.
    return static_cast<int64_t>(x) * a / 100;
}

bool isBetweenPercents(int32_t value, int32_t maximum, int32_t lowPercent, int32_t highPercent) {
    return percentOf(maximum, lowPercent) <= value && value <= percentOf(maximum, highPercent);
}

// The search begins behind after, so −1 searches from set 0; −1 is also the answer when no set
// fits.
int firstSetOfParent(const std::vector<EnemyActionSetData>& sets, int32_t parent, int after,
                     const std::vector<bool>& visited) {
    for (int i = after + 1; i < static_cast<int>(sets.size()); ++i) {
        if (sets[static_cast<size_t>(i)].getParent() == parent && !visited[static_cast<size_t>(i)])
            return i;
    }
    return -1;
}

}  // namespace

int32_t EnemyActionSelector::chooseActionSet(const Enemy& enemy, const EnemyActionList& list,
                                             const BattleState& battle, Phase phase) {
    const int32_t actionID = enemy.getActionID();
    std::vector<EnemyActionSetData> sets;
    for (int i = 0; i < list.getEnemyActionSetDataCount(actionID); ++i)
        sets.push_back(list.getEnemyActionSetData(actionID, i));
    const int count = static_cast<int>(sets.size());
    std::vector<bool> visited(sets.size(), false);
    std::vector<bool> passed(sets.size(), false);

    int current = -1;
    if (phase == Phase::FirstStrike) {
        current = firstSetOfParent(sets, kFirstStrikeRoot, -1, visited);
    } else {
        const int firstRoot = firstSetOfParent(sets, kRoot, -1, visited);
        // This also covers an action ID without sets, so set 0 exists when the fallback below
        // picks it.
        if (firstRoot < 0)
            return -1;
        const int previous = enemy.getActionSetIndex();
        current = previous >= 0 && previous < count ? previous : 0;
        if (sets[static_cast<size_t>(current)].getParent() == kFirstStrikeRoot)
            current = firstRoot;
    }

    int32_t chosen = -1;
    while (current >= 0) {
        const size_t index = static_cast<size_t>(current);
        if (!visited[index]) {
            // A condition is tested once per walk, so a kind 9 set keeps its draw when a failed
            // child leads back to it.
            visited[index] = true;
            passed[index] = checkCondition(enemy, current, sets[index], battle);
        } else if (!passed[index]) {
            break;  // a malformed tree led back to a set that failed
        }
        if (passed[index]) {
            // A parent reached again after a failed child becomes the choice again. With root 0
            // passing and its children 1 and 2 (parent 1) failing, the walk goes 0, 1, 0, 2, 0 and
            // takes set 0.
            chosen = current;
            current = firstSetOfParent(sets, current + 1, -1, visited);
            continue;
        }
        const int32_t parent = sets[index].getParent();
        // Roots are searched forward from the failed one. A parent number of 0 or above the set
        // count ends the walk.
        if (parent == kRoot || parent == kFirstStrikeRoot)
            current = firstSetOfParent(sets, parent, current, visited);
        else
            current = parent >= 1 && parent <= count ? parent - 1 : -1;
    }
    return chosen;
}

bool EnemyActionSelector::checkCondition(const Enemy& enemy, int set,
                                         const EnemyActionSetData& data,
                                         const BattleState& battle) {
    const int32_t option1 = data.getOption1();
    const int32_t option2 = data.getOption2();
    switch (data.getChild()) {
        case 0:
            return true;
        case 1:
            // One unused skill is enough to pass; a set without skills fails.
            for (int skill = 0; skill < data.getSkillIDListCount(); ++skill) {
                if (!enemy.getActionSetSkillUsed(set, skill))
                    return true;
            }
            return false;
        case 2:
            // Option 1 is the upper bound and option 2 the lower, both included: with 50 and 20
            // and a maximum of 1000, HP 200 to 500 passes.
            return isBetweenPercents(enemy.getCurrentHP(), enemy.getMaxHP(), option2, option1);
        case 3:
            return enemy.getCurrentHP() < percentOf(enemy.getMaxHP(), option1);
        case 4:
            return isBetweenPercents(battle.partyHP, battle.partyMaxHP, option2, option1);
        case 5:
            return battle.partyHP < percentOf(battle.partyMaxHP, option1);
        case 6:
            return battle.livingEnemyCount <= option1;
        case 7:
            return battle.livingEnemyCount >= option1;
        case 8:
            return battle.battleTurn >= option1;
        case 9:
            // Option 30 passes on the draws 0 to 29.
            return vlt::Math::getInstance().rand(0, 99) < option1;
        default:
            return false;
    }
}

int32_t EnemyActionSelector::nextSkillID(Enemy& enemy, int set, const EnemyActionSetData& data) {
    const int32_t skillCount = data.getSkillIDListCount();
    if (skillCount == 0)
        return -1;
    const int32_t order = data.getOrder();
    int32_t position = enemy.getSelectedActionSetSkillOrderListIndex(set);
    // Order 4 refills and shuffles the index list at every use and takes its first entry, so a
    // skill can come twice in a row.
    if (order == 4) {
        enemy.setActionSetSkillListIndex(set);
        enemy.shuffleActionSetSkillListIndex(set);
        position = 0;
    } else if (position == -1) {
        enemy.setActionSetSkillListIndex(set);
        if (order == 2 || order == 3)
            enemy.shuffleActionSetSkillListIndex(set);
        position = 0;
    } else if (position >= skillCount - 1) {
        // Except in order 3, the list repeats unchanged: three skills run through positions 0, 1,
        // 2, 0.
        if (order == 3)
            enemy.shuffleActionSetSkillListIndex(set);
        position = 0;
    } else {
        ++position;
    }
    enemy.setSelectedActionSetSkillOrderListIndex(set, position);
    // Marks the list index found at the position, not the position itself, so kind 1 sees the
    // right skill after a shuffle.
    enemy.setActionSetSkillUsed(set, enemy.getActionSetSkillListIndex(set, position), true);
    return enemy.getSelectedActionSetSkillID(set, data);
}
