#pragma once

#include "data/AreaData.h"

#include <array>
#include <cstdint>
#include <vector>

// An area's challenge conditions tested against a team, over a small view of what the tests
// read: nine cells, the leader, the player's box and the cleared-stage number. Reads only.
class ChallengeConditions {
public:
    struct Cell {
        int32_t ownerType = 0;
        int32_t rarity = 0;
        int32_t st = 0;
        int32_t cost = 0;
        int32_t element = 0;
        int32_t charaID = 0;
    };
    struct TeamView {
        std::array<Cell, 9> cells{};
        int32_t leaderCharaID = 0;
        std::vector<int32_t> boxCharaIDs;
        int32_t clearedStage = 0;
    };
    using Types = std::vector<AreaData::PlayConditionType>;
    using Values = std::vector<int32_t>;

    // The battle team of the player, as the tests see it.
    static TeamView selectedBattleTeam();

    // The four kinds in order; the first that fails ends the test (later kinds are neither
    // logged nor tested). Each kind takes the value of its own position.
    static bool isMatch(const Types& types, const Values& values, const TeamView& team);
    // The test of the one kind at position.
    static bool isKindMatch(AreaData::PlayConditionType type, const Values& values, int position,
                            const TeamView& team);
    // Every non-zero value from position to the last is an element (or chara ID) that some own
    // cell (owner type neither friend nor guest) must have; no such value passes.
    static bool isMatchElement(const Values& values, int position, const TeamView& team);
    static bool isSetChara(const Values& values, int position, const TeamView& team);
};
