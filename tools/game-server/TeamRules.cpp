/*
 * Vets a sent team block against the held one and builds changed copies of the held block, keeping
 * no state of its own. canChange has to accept a block before changed merges it, because changed
 * takes each sent team's ID to be held and does not test the result of its search. The other
 * methods work on the held block alone, and those that rewrite it return a new value and leave
 * their argument as it was.
 */
#include "tools/game-server/TeamRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/game-server/JsonHelpers.h"

namespace game_server {

using json11::Json;

namespace {

// A number without a fraction that an int holds: what the app's records write.
bool isWholeNumber(const Json& value) {
    // The range test keeps a later int_value exact: 3 passes, while 3.5 and 3000000000 do not.
    const double number = value.number_value();
    return value.is_number() && std::trunc(number) == number &&
           number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

bool isCell(const Json& position) {
    return isWholeNumber(position) && position.int_value() >= 0 &&
           position.int_value() < static_cast<int>(TeamRules::kCellCount);
}

// A null block gives an empty set, since json11 reads a missing key as null and a null array as
// empty.
std::set<int> teamIDs(const Json& heldTeams) {
    std::set<int> ids;
    for (const Json& team : heldTeams["data"].array_items())
        ids.insert(team["team_id"].int_value());
    return ids;
}

}  // namespace

bool TeamRules::isTeam(const Json& team, const std::set<int>& boxIDs, size_t maxNameBytes) {
    const Json& name = team["team_name"];
    // Both positions are proved to be 0 to 8 here because they index the cells below. The name's
    // limit counts bytes, not characters.
    if (!isCell(team["leader_pos"]) || !isCell(team["friend_pos"]) ||
        (!name.is_null() && (!name.is_string() || name.string_value().size() > maxNameBytes)))
        return false;
    const Json::array& cells = team["id"].array_items();
    if (cells.size() != kCellCount)
        return false;
    std::set<int> members;
    for (const Json& cell : cells) {
        if (!isWholeNumber(cell))
            return false;
        const int uniqueID = cell.int_value();
        // The value -1 may repeat, but a character may not: with 5, -1, 5 the second insert of 5
        // fails and the team is refused.
        if (uniqueID != -1 && (boxIDs.count(uniqueID) == 0 || !members.insert(uniqueID).second))
            return false;
    }
    // Together these tests also keep the leader and the friend off the same cell, which cannot be
    // both filled and empty.
    return cells[team["leader_pos"].int_value()].int_value() != -1 &&
           cells[team["friend_pos"].int_value()].int_value() == -1;
}

bool TeamRules::canChange(const Json& sent, const Json& heldTeams, const std::set<int>& boxIDs,
                          size_t maxNameBytes) {
    const std::set<int> held = teamIDs(heldTeams);
    if (!isWholeNumber(sent["using_team"]) || held.count(sent["using_team"].int_value()) == 0 ||
        !sent["data"].is_array())
        return false;
    std::set<int> changedTeams;
    // An empty list passes, so a request can change just the team in use.
    for (const Json& team : sent["data"].array_items()) {
        if (!isWholeNumber(team["team_id"]) || held.count(team["team_id"].int_value()) == 0 ||
            !changedTeams.insert(team["team_id"].int_value()).second ||
            !isTeam(team, boxIDs, maxNameBytes))
            return false;
    }
    return true;
}

Json TeamRules::changed(const Json& heldTeams, const Json& sent) {
    Json::array teams = heldTeams["data"].array_items();
    for (const Json& team : sent["data"].array_items()) {
        auto held = std::find_if(teams.begin(), teams.end(), [&](const Json& candidate) {
            return candidate["team_id"].int_value() == team["team_id"].int_value();
        });
        // The values as read, so that the team goes back as the app's records write it.
        Json::array cells;
        for (int uniqueID : integers(team["id"]))
            cells.push_back(uniqueID);
        Json::object read{{"team_id", team["team_id"].int_value()},
                          {"id", cells},
                          {"leader_pos", team["leader_pos"].int_value()},
                          {"friend_pos", team["friend_pos"].int_value()}};
        if (team["team_name"].is_string())
            read["team_name"] = team["team_name"];
        *held = overlay(*held, read);
    }
    return overlay(heldTeams, {{"using_team", sent["using_team"].int_value()}, {"data", teams}});
}

std::set<int> TeamRules::members(const Json& heldTeams) {
    std::set<int> uniqueIDs;
    for (const Json& team : heldTeams["data"].array_items()) {
        for (int cell : integers(team["id"])) {
            if (cell != -1)
                uniqueIDs.insert(cell);
        }
    }
    return uniqueIDs;
}

Json TeamRules::withMemberReplaced(const Json& heldTeams, int replacedID, int uniqueID) {
    // A null block stays null instead of becoming a block with an empty team list.
    if (heldTeams.is_null())
        return heldTeams;
    Json::array teams = heldTeams["data"].array_items();
    for (Json& team : teams) {
        Json::array cells = team["id"].array_items();
        // The newcomer takes over the cell itself, so leader_pos and friend_pos need no change.
        std::replace(cells.begin(), cells.end(), Json(replacedID), Json(uniqueID));
        team = overlay(team, {{"id", cells}});
    }
    return overlay(heldTeams, {{"data", teams}});
}

Json TeamRules::withPartner(const Json& heldTeams, int uniqueID) {
    Json::array teams = heldTeams["data"].array_items();
    // Picks by ID, not by place in the list: with IDs 3, 1, 2 the second team is taken.
    auto first = std::min_element(teams.begin(), teams.end(), [](const Json& a, const Json& b) {
        return a["team_id"].int_value() < b["team_id"].int_value();
    });
    if (first == teams.end())
        return heldTeams;
    Json::array cells = (*first)["id"].array_items();
    for (size_t i = 0; i < cells.size(); ++i) {
        // With cells starting 7, -1, -1 and friend_pos 1, cell 1 is passed over and the character
        // goes into cell 2.
        if (cells[i].int_value() < 0 && static_cast<int>(i) != (*first)["friend_pos"].int_value()) {
            cells[i] = uniqueID;
            *first = overlay(*first, {{"id", cells}});
            return overlay(heldTeams, {{"data", teams}});
        }
    }
    return heldTeams;
}

}  // namespace game_server
