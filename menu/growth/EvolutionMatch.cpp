/*
 * Matches a recipe's characters with the player's box and works out whether the evolution can go
 * ahead. match builds one slot per recipe entry, in recipe order, and its Result feeds
 * chooseMaterials and log, so it has to run first. isOverCost reads the teams on its own, and gate
 * takes such outcomes as plain values and turns them into the button's state and notice. Nothing
 * is kept between calls, and a Result holds box indices, which fit only the box as it was when
 * match ran.
 */
#include "menu/growth/EvolutionMatch.h"

#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Log.h"

#include <algorithm>

namespace {

constexpr int kLoggedSlots = 5;

// Visits empty cells too, so a visitor has to check the cell's type and a null character itself.
template <class T>
void forEachTeamCell(const UserData& user, const T& visit) {
    for (const int32_t team : user.getTeamIDs()) {
        const TeamData* data = user.getTeam(team);
        for (int cell = 0; cell < TeamData::kCellCount; ++cell)
            visit(*data, CellPosition(cell));
    }
}

const char* flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

bool EvolutionMatch::isInTeam(const UserData& user, int32_t uniqueID) {
    bool found = false;
    // The visitor cannot stop the walk, so the remaining cells are still visited after a hit.
    forEachTeamCell(user, [&](const TeamData& team, CellPosition cell) {
        const CharaData* chara = team.getChara(cell);
        if (team.getType(cell) != TeamData::Type::Empty && chara != nullptr &&
            chara->getUniqueID() == uniqueID)
            found = true;
    });
    return found;
}

// Works in passes whose order matters: the copies are collected first, then need is numbered, then
// enough is settled over all slots, and only then are locked and used derived, since both read
// enough.
EvolutionMatch::Result EvolutionMatch::match(const std::vector<int32_t>& materialCharaIDs,
                                             const UserData& user, const CharaData* base) {
    Result result;
    // The 0 stands in for a missing base and is never compared, because isBase tests base for null
    // first.
    const int32_t baseUniqueID = base != nullptr ? base->getUniqueID() : 0;
    const int count = user.getCharaCount(CharaOwnerType::Player);
    for (int32_t charaID : materialCharaIDs) {
        Slot slot;
        slot.charaID = charaID;
        for (int i = 0; i < count; ++i) {
            const CharaData* chara = user.getChara(i, CharaOwnerType::Player);
            if (chara == nullptr || chara->getCharaID() != charaID)
                continue;
            const bool isBase = base != nullptr && chara->getUniqueID() == baseUniqueID;
            if (isBase)
                continue;
            // Locked copies and those in a team are recorded here as well, though they are no
            // candidates: the last pass counts them to explain a shortage.
            slot.ownedCopies.push_back(i);
            if (!chara->getLockFlag() && !isInTeam(user, chara->getUniqueID()))
                slot.candidates.push_back(chara->getUniqueID());
        }
        result.slots.push_back(slot);
    }

    std::vector<Slot>& slots = result.slots;
    const auto sameAsNext = [&slots](size_t k) {
        return k + 1 < slots.size() && slots[k + 1].charaID == slots[k].charaID;
    };
    // Each slot hands its number on before the next one adds its own 1. Chara IDs 7, 7, 9, 7 give
    // needs 1, 2, 1, 1: the last 7 starts again because it is not adjacent to the others.
    for (size_t k = 0; k < slots.size(); ++k) {
        slots[k].need += 1;
        if (sameAsNext(k))
            slots[k + 1].need = slots[k].need;
    }
    // Adjacent slots of one chara ID hold the same candidates, so the comparison with need is what
    // notices a shared shortage: two slots of 7 with a single candidate fail at the second, where
    // need is 2. A recipe without materials leaves enough true.
    for (const Slot& slot : slots) {
        if (slot.candidates.empty() || static_cast<int32_t>(slot.candidates.size()) < slot.need)
            result.enough = false;
    }
    for (size_t k = 0; k < slots.size(); ++k) {
        Slot& slot = slots[k];
        const auto owned = static_cast<int32_t>(slot.ownedCopies.size());
        slot.ownedEnough = owned >= slot.need;
        for (int32_t index : slot.ownedCopies) {
            const CharaData* chara = user.getChara(index, CharaOwnerType::Player);
            if (chara->getLockFlag())
                ++slot.lock;
            const int32_t uniqueID = chara->getUniqueID();
            forEachTeamCell(user, [&](const TeamData& team, CellPosition cell) {
                const CharaData* member = team.getChara(cell);
                if (team.getType(cell) != TeamData::Type::Empty && member != nullptr &&
                    member->getUniqueID() == uniqueID)
                    ++slot.inUse;
            });
        }
        // Both reasons are given only when the whole recipe falls short. With 3 copies owned, 1
        // locked and 2 team cells in use, locked stays false (3 - 1 = 2), while used becomes true
        // (3 - 1 - 2 = 0).
        slot.locked = slot.lock != 0 && owned - slot.lock <= 0 && !result.enough;
        slot.used = slot.inUse != 0 && owned - slot.lock - slot.inUse <= 0 && !result.enough;
        // The next slot of the same chara ID counts on from its own index.
        if (sameAsNext(k)) {
            const auto next = static_cast<int32_t>(k + 1);
            if (slot.lock > 0)
                slots[k + 1].lock = next;
            if (slot.inUse > 0)
                slots[k + 1].inUse = next;
        }
    }
    return result;
}

// Greedy in slot order. Two slots of the same chara ID with candidates 11 and 12 take 11 and then
// 12, since the search skips what is already chosen. The list can be shorter than the recipe, so
// its positions need not line up with the slots.
std::vector<int32_t> EvolutionMatch::chooseMaterials(const Result& result) {
    std::vector<int32_t> chosen;
    for (const Slot& slot : result.slots) {
        const auto free = std::find_if(
            slot.candidates.begin(), slot.candidates.end(), [&chosen](int32_t uniqueID) {
                return std::find(chosen.begin(), chosen.end(), uniqueID) == chosen.end();
            });
        if (free != slot.candidates.end())
            chosen.push_back(*free);
    }
    return chosen;
}

void EvolutionMatch::log(const Result& result) {
    // Past the end of the recipe this gives a default Slot, so a short recipe still logs full
    // tables, with zeros and false in the unused rows.
    const auto slotAt = [&result](int k) {
        return k < static_cast<int>(result.slots.size()) ? result.slots[static_cast<size_t>(k)]
                                                         : Slot();
    };
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("uniqueCharaID[%d]:%d", k, static_cast<int>(slotAt(k).candidates.size()));
    engine::logDebug("%s", "");
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("keepCharaID[%d]:%d", k, static_cast<int>(slotAt(k).ownedCopies.size()));
    engine::logDebug("%s", "");
    engine::logDebug("materialIDSise:%d", static_cast<int>(result.slots.size()));
    engine::logDebug("enougthMaterial:%s", flag(result.enough));
    engine::logDebug("%s", "");
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("needMaterial[%d]:%d", k, slotAt(k).need);
    engine::logDebug("%s", "");
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("bNeed[%d]:%s", k, flag(slotAt(k).ownedEnough));
    engine::logDebug("%s", "");
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("lock[%d]:%d", k, slotAt(k).lock);
    engine::logDebug("%s", "");
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("bLocked[%d]:%s", k, flag(slotAt(k).locked));
    engine::logDebug("%s", "");
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("selected[%d]:%d", k, slotAt(k).inUse);
    engine::logDebug("%s", "");
    for (int k = 0; k < kLoggedSlots; ++k)
        engine::logDebug("bSelected[%d]:%s", k, flag(slotAt(k).used));
}

bool EvolutionMatch::isOverCost(const UserData& user, const CharaData& base, int32_t evolvedCost) {
    for (const int32_t team : user.getTeamIDs()) {
        const TeamData* data = user.getTeam(team);
        bool holdsBase = false;
        int32_t cost = 0;
        for (int index = 0; index < TeamData::kCellCount; ++index) {
            const CellPosition cell(index);
            const CharaData* chara = data->getChara(cell);
            if (chara == nullptr)
                continue;
            if (chara->getUniqueID() == base.getUniqueID())
                holdsBase = true;
            const TeamData::Type type = data->getType(cell);
            if ((type == TeamData::Type::Member || type == TeamData::Type::Leader) &&
                chara->getCharaID() > 0)
                cost += chara->getCost();
        }
        // Tested after the whole team is summed, because the base may stand in any cell. With a
        // team cost of 50, a base of 10 and an evolved cost of 15, the new total is 55: a maximum
        // of 55 still passes, 54 does not.
        if (holdsBase && cost - base.getCost() + evolvedCost > user.getMaxCost())
            return true;
    }
    return false;
}

EvolutionMatch::Gate EvolutionMatch::gate(const GateInput& input) {
    Gate gate;
    const bool levelNotMax = input.level < input.maxLevel;
    // A shortage of materials blocks only when the recipe asks for at least one.
    gate.enabled = !(!input.enough && input.materialCount >= 1) && !levelNotMax &&
                   !input.overCost && input.coins >= input.requiredCoins;
    // The level notice wins when both apply. Missing materials or coins disable the button without
    // a notice.
    if (levelNotMax)
        gate.notice = Notice::LevelNotMax;
    else if (input.overCost)
        gate.notice = Notice::OverCost;
    return gate;
}
