#pragma once

#include "data/Element.h"
#include "data/Tribe.h"

#include <cstdint>

class CharaData;
class EnemySkillData;
class LeaderSkillData;
class Panel;
class TeamData;

// The damage one enemy hit does to the party's shared HP: the base of the skill's kind, scaled by
// how the enemy's element fares against the nine charas, reduced (or raised) by the leader skills
// of the team's leader and friend and by an active party guard. Reads the board, changes nothing.
class PartyDamage {
public:
    // The attacking enemy as the hit reads it: its ST with its own status change applied.
    struct Attacker {
        int32_t st = 0;
        Element element = static_cast<Element>(0);
        Tribe tribe = static_cast<Tribe>(0);
    };
    // The leader skills that act on the hit, in the order they apply (null: none; the friend's
    // is null in the tutorial battle), and the team's leader chara, whose element the
    // "not of the leader's element" kind counts against for both skills.
    struct Leaders {
        const LeaderSkillData* leaderSkill = nullptr;
        const LeaderSkillData* friendSkill = nullptr;
        const CharaData* teamLeader = nullptr;
    };

    // The leader skills of the team's leader and friend charas; the friend's is left out in
    // the tutorial battle. None for a missing team or cell.
    static Leaders leadersOf(const TeamData* team, bool tutorial);
    // The damage of one hit, never below 0: once a rule drives it below 0 it stays 0 through
    // the later rules. A fixed attack (kind 11 with option 1 = 1) skips the element, leader and
    // guard steps; a share of the party's HP (kind 12) is returned at once.
    static int32_t calcPlayerDamage(const Panel& party, const Attacker& enemy,
                                    const EnemySkillData& skill, const Leaders& leaders);
    // The sum over the nine cells of each chara's element point against the enemy's element.
    static int32_t getElementPoints(const Panel& party, Element enemyElement);
    // damage × (100 − rate × count) / 100 in the device's 32-bit arithmetic, truncated toward 0.
    static int32_t calcReduceDamage(int32_t damage, int32_t rate, int32_t count);
    // One leader skill's rule on the damage; kinds that do not act on damage leave it.
    static int32_t applyLeaderSkill(int32_t damage, const LeaderSkillData& skill,
                                    const Panel& party, const CharaData* teamLeader);
    // The party guard (status change group 1) against this enemy, if any.
    static int32_t applyGuard(int32_t damage, const Panel& party, const Attacker& enemy);

private:
    static int32_t notBelowZero(int32_t damage);
};
