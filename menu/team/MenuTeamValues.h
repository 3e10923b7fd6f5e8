#pragma once

#include <array>
#include <cstdint>
#include <string>

class TeamData;

// The totals a team page shows: HP, cost and ST per element, over the leader and member cells
// whose character has a chara ID above 0. Empty and friend cells never count, whatever record
// they hold.
class MenuTeamValues {
public:
    static constexpr int kElementCount = 5;

    // All zero for a null team.
    static MenuTeamValues of(const TeamData* team);

    int32_t hp = 0;
    int32_t cost = 0;
    // Index element − 1; characters of an element outside 1 to 5 add to no row.
    std::array<int32_t, kElementCount> st{};

    // "%d/%d" of the cost and the limit; the editor never warns about a team over it.
    std::string costText(int32_t maxCost) const;
};
