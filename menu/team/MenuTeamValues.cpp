/*
 * Adds up a team's HP, cost and ST per element in one pass over its cells, and formats the cost
 * against its limit.
 */
#include "menu/team/MenuTeamValues.h"

#include "data/CharaData.h"
#include "data/TeamData.h"

MenuTeamValues MenuTeamValues::of(const TeamData* team) {
    MenuTeamValues values;
    if (team == nullptr)
        return values;
    for (int index = 0; index < TeamData::kCellCount; ++index) {
        const TeamData::Type type = team->getType(CellPosition(index));
        if (type != TeamData::Type::Leader && type != TeamData::Type::Member)
            continue;
        const CharaData* chara = team->getChara(index);
        if (chara == nullptr || chara->getCharaID() <= 0)
            continue;
        values.hp += chara->getHP();
        values.cost += chara->getCost();
        // Two characters of element 3 with ST 100 and 50 make st[2] 150. One of element 0 adds no
        // ST, though its HP and cost are already counted.
        const int element = static_cast<int>(chara->getElement());
        if (element >= 1 && element <= kElementCount)
            values.st[element - 1] += chara->getST();
    }
    return values;
}

std::string MenuTeamValues::costText(int32_t maxCost) const {
    return std::to_string(cost) + "/" + std::to_string(maxCost);
}
