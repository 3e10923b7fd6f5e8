#pragma once

#include <cstddef>
#include <set>

#include "json/Json.h"

namespace game_server {

// The "team_info" block the server holds, and the teams a "change_team" may store in it: those
// the app's team editor sends and the battle can fight. A team is nine cells of a 3 × 3 grid,
// each the unique ID of a box character (each once) or -1 for none; its leader cell holds a
// character and its friend cell, where the battle puts the chosen helper, holds none. Positions
// and IDs are whole numbers, as the app's team records hold them. A null block holds no teams.
class TeamRules {
public:
    static constexpr size_t kCellCount = 9;

    // Whether the "team_info" of a "change_team" names a held team in use and only held teams,
    // each once and each a team as above of the box's characters, with a name of up to
    // maxNameBytes, if any.
    static bool canChange(const json11::Json& sent, const json11::Json& heldTeams,
                          const std::set<int>& boxIDs, size_t maxNameBytes);
    // The held "team_info" block with the sent teams (which canChange accepted) laid over its own
    // and the sent team in use.
    static json11::Json changed(const json11::Json& heldTeams, const json11::Json& sent);
    // The unique IDs of the characters in any held team.
    static std::set<int> members(const json11::Json& heldTeams);
    // The held teams with the character in every cell of the one it replaces.
    static json11::Json withMemberReplaced(const json11::Json& heldTeams, int replacedID,
                                           int uniqueID);
    // The held teams with the character in the first empty cell, not the friend's, of the team
    // with the lowest ID (the one the tutorial battle takes); unchanged when that team is full.
    static json11::Json withPartner(const json11::Json& heldTeams, int uniqueID);

private:
    static bool isTeam(const json11::Json& team, const std::set<int>& boxIDs, size_t maxNameBytes);
};

}  // namespace game_server
