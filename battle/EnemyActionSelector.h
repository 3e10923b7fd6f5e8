#pragma once

#include <cstdint>

class Enemy;
class EnemyActionList;
class EnemyActionSetData;

// The battle's rules for an enemy's scripted attack: which action set of its action ID it takes
// (a walk over the sets' condition tree that resumes where the last one ended) and which skill of
// that set comes next (by the set's order mode). The battle calls them for every attacking enemy
// and keeps the answers in the enemy. No state of its own.
class EnemyActionSelector {
public:
    // What the conditions read besides the enemy itself.
    struct BattleState {
        int32_t partyHP = 0;
        int32_t partyMaxHP = 0;
        int32_t livingEnemyCount = 0;
        // The battle's turn counter ("battle_turn").
        int32_t battleTurn = 0;
    };
    enum class Phase { Normal, FirstStrike };

    // The set the enemy takes now, or −1 when none. The walk starts at the enemy's previous set
    // (the first set when none); in a normal phase a first-strike root hands over to the first
    // root of parent −1, and without such a root no set is taken; in the first-strike phase it
    // starts at the first set of parent −2. A passed set goes on to its first child not visited
    // yet, a failed root to the next root of its kind, a failed child back to its parent, which
    // tries its next child. The last set that passed is taken.
    static int32_t chooseActionSet(const Enemy& enemy, const EnemyActionList& list,
                                   const BattleState& battle, Phase phase);
    // Whether the condition of set (child kind 0 to 9) holds now; kind 9 draws 0 to 99. An
    // unknown kind fails.
    static bool checkCondition(const Enemy& enemy, int set, const EnemyActionSetData& data,
                               const BattleState& battle);
    // Steps the set's skill order, marks the skill reached used and answers its skill ID; −1 for
    // a set without skills.
    static int32_t nextSkillID(Enemy& enemy, int set, const EnemyActionSetData& data);
};
