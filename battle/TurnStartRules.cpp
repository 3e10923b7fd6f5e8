/*
 * Decides what a player turn's start does with cursors, leaving the changes on the board to the
 * caller. effectOf copies the needed fields out of a leader skill, the two count functions turn a
 * list of such effects into numbers, and findUpgradableCursor picks a place for one upgrade. The
 * random source belongs to the caller and is shared by these draws, so an added, dropped or
 * reordered draw changes what the later ones receive.
 */
#include "battle/TurnStartRules.h"

#include "data/LeaderSkillData.h"
#include "framework/Math.h"

namespace {

// The closed route of the tutorial's last lessons, by cell [x][y].
constexpr BattleChara::Direction kTutorialCursors[3][3] = {
    {BattleChara::RIGHT, BattleChara::UP, BattleChara::UP},
    {BattleChara::RIGHT, BattleChara::DOWN, BattleChara::LEFT},
    {BattleChara::DOWN, BattleChara::DOWN, BattleChara::UP_LEFT},
};

// Whether the skill's chance holds; draws rand(0, 99).
bool chanceHolds(const TurnStartRules::LeaderEffect& skill, vlt::Math& random) {
    // The comparison is strict: a chance of 30 holds for the draws 0 to 29, 100 holds for every
    // draw and 0 for none.
    return static_cast<float>(random.rand(0, 99)) < skill.option1;
}

}  // namespace

TurnStartRules::LeaderEffect TurnStartRules::effectOf(const LeaderSkillData* skill) {
    LeaderEffect effect;
    // A null skill keeps the defaults, and function type 0 matches no branch of the count
    // functions, so it costs no draw.
    if (skill != nullptr) {
        effect.funcType = skill->getFuncType();
        effect.option1 = skill->getOption1();
        effect.option2 = skill->getOption2();
        effect.option3 = skill->getOption3();
    }
    return effect;
}

BattleChara::Direction TurnStartRules::tutorialCursor(int32_t tutorialStep, CellPosition cell) {
    if (tutorialStep == 4)
        return cell == CellPosition(0, 0) ? BattleChara::DOWN_RIGHT : BattleChara::NONE;
    if (tutorialStep == 6 || tutorialStep == 7)
        return kTutorialCursors[cell.x][cell.y];
    return BattleChara::NONE;
}

int32_t TurnStartRules::cursorRevivalCount(const std::vector<LeaderEffect>& skills,
                                           vlt::Math& random) {
    int32_t count = 0;
    for (const LeaderEffect& skill : skills) {
        // The type is tested before the chance, so other skills draw nothing, and the amount is
        // drawn only once the chance has held.
        if (skill.funcType == 7 && chanceHolds(skill, random))
            count += random.rand(skill.option2, skill.option3);
    }
    return count;
}

std::pair<int32_t, int32_t> TurnStartRules::cursorUpgradeCounts(
    const std::vector<LeaderEffect>& skills, vlt::Math& random) {
    int32_t toOnce = 0;
    int32_t toTwice = 0;
    for (const LeaderEffect& skill : skills) {
        if (skill.funcType == 8) {
            if (chanceHolds(skill, random))
                toOnce += random.rand(skill.option2, skill.option3);
        } else if (skill.funcType == 9) {
            if (chanceHolds(skill, random))
                toTwice += random.rand(skill.option2, skill.option3);
        }
    }
    return {toOnce, toTwice};
}

bool TurnStartRules::findUpgradableCursor(
    const std::function<bool(int32_t index, int32_t direction)>& upgradable, vlt::Math& random,
    CursorSlot& found) {
    const int32_t firstCell = random.rand(0, 8);
    for (int32_t i = 0; i < 9; ++i) {
        // The search wraps round the board: from cell 7 it tries 7, 8, 0, 1 and so on, visiting
        // each cell once.
        const int32_t index = (firstCell + i) % 9;
        // A new direction is drawn for every cell tried, so the number of draws depends on how
        // many cells fail before one is accepted.
        const int32_t firstDirection = random.rand(0, 7);
        for (int32_t j = 0; j < BattleChara::kDirectionCount; ++j) {
            const int32_t direction = (firstDirection + j) % BattleChara::kDirectionCount;
            if (upgradable(index, direction)) {
                found.index = index;
                found.direction = static_cast<BattleChara::Direction>(direction);
                return true;
            }
        }
    }
    // By now ten numbers have been drawn, one for the first cell and nine for directions, and
    // found still holds what the caller put in it.
    return false;
}
