#include "data/CalcData.h"

#include "data/CharaData.h"
#include "data/Int32Arithmetic.h"
#include "data/UserData.h"

#include <cassert>
#include <cmath>

namespace {

constexpr int kElementCount = 5;

// Rows: the attacker's element 1 to 5; columns: the defender's.
constexpr float kDamageRates[kElementCount][kElementCount] = {
    {1.0f, 0.5f, 2.0f, 1.0f, 1.0f},  // Fire
    {2.0f, 1.0f, 0.5f, 1.0f, 1.0f},  // Water
    {0.5f, 2.0f, 1.0f, 1.0f, 1.0f},  // Wood
    {1.0f, 1.0f, 1.0f, 1.0f, 2.0f},  // Light
    {1.0f, 1.0f, 1.0f, 2.0f, 1.0f},  // Dark
};

// Rows: the attacking enemy's element; columns: the character's. Light and Dark give -1 against
// each other in both directions, unlike their damage rates.
constexpr int32_t kEnemyDamagePoints[kElementCount][kElementCount] = {
    {0, -1, 1, 0, 0},  // Fire
    {1, 0, -1, 0, 0},  // Water
    {-1, 1, 0, 0, 0},  // Wood
    {0, 0, 0, 0, -1},  // Light
    {0, 0, 0, -1, 0},  // Dark
};

// The table position of an element, or -1 for a value outside 1 to 5.
int elementIndex(Element element) {
    const int value = static_cast<int>(element);
    return value >= 1 && value <= kElementCount ? value - 1 : -1;
}

// The entry of an element-by-element table, or the neutral value when either is out of range.
template <typename T>
T lookUp(const T (&table)[kElementCount][kElementCount], Element row, Element column, T neutral) {
    const int rowIndex = elementIndex(row);
    const int columnIndex = elementIndex(column);
    if (rowIndex < 0 || columnIndex < 0)
        return neutral;
    return table[rowIndex][columnIndex];
}

}  // namespace

float CalcData::getElementDamageRate(Element attackerElement, Element defenderElement) {
    return lookUp(kDamageRates, attackerElement, defenderElement, 1.0f);
}

int32_t CalcData::getEnemyElementDamagePoint(Element enemyElement, Element charaElement) {
    return lookUp(kEnemyDamagePoints, enemyElement, charaElement, 0);
}

int32_t CalcData::getEnemyDamage(int32_t attack, Element attackerElement, int32_t defence,
                                 Element defenderElement, bool critical) {
    const float rate = getElementDamageRate(attackerElement, defenderElement);
    const int32_t damage = Int32Arithmetic::truncate(static_cast<float>(attack) * rate);
    // Both branches compute in the device's 32-bit int arithmetic, which wraps.
    if (critical)
        return Int32Arithmetic::multiply(2, damage);
    return damage > defence ? Int32Arithmetic::subtract(damage, defence) : 1;
}

int32_t CalcData::getPowerUpRequireCoin(const CharaData* base, int32_t materialCount) {
    return Int32Arithmetic::multiply(Int32Arithmetic::multiply(base->getLv(), base->getPriceRate()),
                                     materialCount);
}

int32_t CalcData::getPowerUpAcquisitionExp(Element baseElement,
                                           const std::vector<int32_t>& materialPositions) {
    UserData& userData = UserData::getInstance();
    const int32_t boxCount = userData.getCharaCount(CharaOwnerType::Player);
    double total = 0.0;
    for (int32_t position : materialPositions) {
        assert(position >= 0 && position < boxCount && "material outside the box");
        if (position < 0 || position >= boxCount)
            continue;
        const CharaData* material = userData.getChara(position, CharaOwnerType::Player);
        const int32_t exp = Int32Arithmetic::multiply(material->getLv(), material->getBaseExp());
        const double factor = material->getElement() == baseElement ? 1.5 : 1.0;
        total += std::round(exp * factor);
    }
    return Int32Arithmetic::truncate(total);
}

int32_t CalcData::getEvolutionRequireCoin(int32_t maxLv, int32_t materialCount) {
    return Int32Arithmetic::multiply(Int32Arithmetic::multiply(maxLv, materialCount), 100);
}
