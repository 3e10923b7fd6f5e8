#pragma once

#include "battle/BattleChara.h"
#include "data/CellPosition.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class LeaderSkillData;

namespace vlt {
class Math;
}

// The draws and fixed rules of a player turn's start: the tutorial's fixed cursors, how many
// cursors the leader skills revive and upgrade, and which cursor an upgrade takes. Each takes the
// random source and draws in the battle's order. No state of its own.
class TurnStartRules {
public:
    // What the turn start reads of one leader skill (of the leader or of the friend).
    struct LeaderEffect {
        int32_t funcType = 0;
        // A chance in percent for types 7 to 9, a direction for type 11.
        float option1 = 0;
        // The bounds of the number drawn for types 7 to 9.
        int32_t option2 = 0;
        int32_t option3 = 0;
    };
    // A board index (x + 3y) and a direction of one of its cursors.
    struct CursorSlot {
        int32_t index = 0;
        BattleChara::Direction direction = BattleChara::NONE;
    };

    // The effect of a skill; a null skill has function type 0.
    static LeaderEffect effectOf(const LeaderSkillData* skill);
    // The cursor the tutorial fixes for the cell at that step; NONE when it is dealt at random.
    static BattleChara::Direction tutorialCursor(int32_t tutorialStep, CellPosition cell);
    // The cursors revived (function type 7): each such skill, in order, draws rand(0, 99) and,
    // when that is below option1, adds rand(option2, option3).
    static int32_t cursorRevivalCount(const std::vector<LeaderEffect>& skills, vlt::Math& random);
    // The cursors upgraded to type 2 (function type 8) and to type 3 (function type 9), drawn
    // as for the revival.
    static std::pair<int32_t, int32_t> cursorUpgradeCounts(const std::vector<LeaderEffect>& skills,
                                                           vlt::Math& random);
    // The first cursor that upgradable accepts, from a random cell (rand(0, 8)) onwards and,
    // within each cell tried, from a random direction (rand(0, 7)) onwards; false when none.
    static bool findUpgradableCursor(
        const std::function<bool(int32_t index, int32_t direction)>& upgradable, vlt::Math& random,
        CursorSlot& found);
};
