#pragma once

#include <cstdint>
#include <vector>

class CharaData;
class UserData;

// The materials of a recipe matched against the player's own box: per recipe slot, the copies
// owned and the ones that may be given up, how many the slot needs and why it cannot be
// filled; whether the evolved character would break a team's cost; what gates the evolve
// button. The evolution and the exchange share the matching.
class EvolutionMatch {
public:
    // One recipe slot; the names of the log in brackets.
    struct Slot {
        int32_t charaID = 0;
        // Box indices of the own characters of the slot's chara ID, the base left out
        // [keepCharaID].
        std::vector<int32_t> ownedCopies;
        // Unique IDs of those neither locked, nor in a team, nor the base [uniqueCharaID].
        std::vector<int32_t> candidates;
        // The slot's place in a run of directly adjacent slots of its chara ID, from 1
        // [needMaterial].
        int32_t need = 0;
        // At least need copies are owned [bNeed].
        bool ownedEnough = false;
        // Locked copies, counted on from the slot's index when the slot before it of the same
        // chara ID had any [lock]; whether they are why the slot cannot be filled [bLocked].
        int32_t lock = 0;
        bool locked = false;
        // Team cells holding a copy, every cell counted, carried on the same way [selected];
        // whether they are why the slot cannot be filled [bSelected].
        int32_t inUse = 0;
        bool used = false;
    };
    struct Result {
        std::vector<Slot> slots;
        // Every slot has at least need candidates [enougthMaterial].
        bool enough = true;
    };

    // Matches the recipe's material chara IDs, in recipe order, against the own box. base may
    // be null (nothing to leave out).
    static Result match(const std::vector<int32_t>& materialCharaIDs, const UserData& user,
                        const CharaData* base);
    // Whether a character stands in a cell of any team that is not empty.
    static bool isInTeam(const UserData& user, int32_t uniqueID);
    // The unique IDs given up, per slot the first candidate not taken yet; a slot whose
    // candidates are all taken gives nothing.
    static std::vector<int32_t> chooseMaterials(const Result& result);
    // Writes the tables to the log, five slots each.
    static void log(const Result& result);

    // Whether a team holding the base would go over the maximum cost once the base has the
    // evolved character's cost: its member and leader cells (friend cells do not count).
    static bool isOverCost(const UserData& user, const CharaData& base, int32_t evolvedCost);

    // The red notice under a disabled evolve button.
    enum class Notice { None, LevelNotMax, OverCost };
    struct Gate {
        bool enabled = false;
        Notice notice = Notice::None;
    };
    struct GateInput {
        bool enough = false;
        int32_t materialCount = 0;
        int32_t level = 0;
        int32_t maxLevel = 0;
        bool overCost = false;
        int32_t coins = 0;
        int32_t requiredCoins = 0;
    };
    static Gate gate(const GateInput& input);
};
