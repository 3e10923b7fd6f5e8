#pragma once

#include <cstdint>

// The kind of an item on the battle board's four item positions; 0 is none. The stage item
// tables and the enemy skills hold these numbers.
enum class BattleItem : int32_t {
    None = 0,
    CureS = 1,
    CureL = 2,
    QuickFire = 3,
    QuickWater = 4,
    QuickWood = 5,
    QuickLight = 6,
    QuickDark = 7,
    QuickAll = 8,
    AppleS = 9,
    AppleL = 10,
    BombS = 11,
    BombL = 12,
    SirenaS = 13,
    SirenaL = 14,
};
