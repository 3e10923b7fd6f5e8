#pragma once

#include "data/Element.h"

#include <cstdint>
#include <vector>

class CharaData;

// The rules the battle and the menus both compute: element affinities, the damage of a party
// attack on an enemy, and the coins and exp of power-up and evolution. No state.
class CalcData {
public:
    // 2.0 when the attacker's element beats the defender's, 0.5 the other way round, else 1.0.
    static float getElementDamageRate(Element attackerElement, Element defenderElement);
    // +1 where the enemy's element beats the character's among Fire, Water and Wood, -1 where the
    // character's beats the enemy's; Light against Dark and Dark against Light give -1; else 0.
    static int32_t getEnemyElementDamagePoint(Element enemyElement, Element charaElement);
    // The damage of a party attack: attack times the element rate, doubled on a critical hit
    // (defence ignored), otherwise less the defence and at least 1.
    static int32_t getEnemyDamage(int32_t attack, Element attackerElement, int32_t defence,
                                  Element defenderElement, bool critical);
    // Level × price rate of the base × the number of materials.
    static int32_t getPowerUpRequireCoin(const CharaData* base, int32_t materialCount);
    // The exp a base of that element gains from the box characters at the positions: level ×
    // base exp of each, half as much again when its element is the base's, rounded.
    static int32_t getPowerUpAcquisitionExp(Element baseElement,
                                            const std::vector<int32_t>& materialPositions);
    // Maximum level × materials × 100.
    static int32_t getEvolutionRequireCoin(int32_t maxLv, int32_t materialCount);
};
