#pragma once

#include "data/CharaOwnerType.h"

#include <cstdint>
#include <vector>

// What the character grid reads of one record to choose and order it.
struct MenuCharaGridRecord {
    int32_t charaID = 0;
    int32_t uniqueID = 0;
    int32_t level = 0;
    int32_t element = 0;
    int32_t tribe = 0;
    int32_t cursorCount = 0;
    int32_t rarity = 0;
    int32_t hp = 0;
    int32_t st = 0;
    int32_t cost = 0;
    bool locked = false;
    // "user_rank" and "chara_id" of the record's JSON (0 when it has none).
    int32_t jsonUserRank = 0;
    int32_t jsonCharaID = 0;
    // Friend and guest records: the owner's rank, last play (unix seconds) and the friendship.
    int32_t userRank = 0;
    int32_t lastPlay = 0;
    bool accepted = false;
    bool accompanied = false;
};

// The player's data as the character grid sees it: records by owner and index, the teams'
// occupied cells, the player's rank, the clock and the selections the menu scene holds.
class MenuCharaGridSource {
public:
    virtual ~MenuCharaGridSource() = default;

    virtual int32_t getCharaCount(CharaOwnerType owner) const = 0;
    // index lies below getCharaCount(owner).
    virtual MenuCharaGridRecord getRecord(int32_t index, CharaOwnerType owner) const = 0;
    // The IDs of the player's teams, ascending.
    virtual std::vector<int32_t> getTeamIDs() const = 0;
    // The record indices in the leader and member cells of the team of that ID, in cell order;
    // empty when there is no such team.
    virtual std::vector<int32_t> getTeamMembers(int32_t teamID) const = 0;
    virtual std::vector<int32_t> getSelectedTeamMembers() const = 0;
    virtual int32_t getUserRank() const = 0;
    // Unix seconds.
    virtual int64_t getNow() const = 0;
    // The guest positions the helper list offers, and the player record indices chosen in a
    // multiple selection, in the order of choice.
    virtual std::vector<int32_t> getGuestNum() const = 0;
    virtual std::vector<int32_t> getCharaMultipleSelectData() const = 0;
};
