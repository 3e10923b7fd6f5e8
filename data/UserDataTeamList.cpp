/*
 * Keeps the teams by index along with the selected team, loads and saves both as one section and
 * merges server data into them. A team rename brings teams but no selection, so it has its own
 * update path. Two helpers step through a sorted ID list with wrap-around, working on IDs the
 * caller passes in rather than on the table.
 */
#include "data/UserData.h"

#include "data/TeamData.h"
#include "engine/Log.h"

#include <algorithm>

namespace {

constexpr const char* kTeamKey = "team_info";

}  // namespace

void UserData::initTeamList() {
    mTeamMap.clear();
}

int32_t UserData::getTeamCount() const {
    return static_cast<int32_t>(mTeamMap.size());
}

TeamData* UserData::getTeam(int teamID) const {
    return mTeamMap.at(teamID);
}

std::vector<int32_t> UserData::getTeamIDs() const {
    std::vector<int32_t> teamIDs = mTeamMap.keys();
    // Sorted here so that callers and the save do not depend on the order the table gives its keys
    // in.
    std::sort(teamIDs.begin(), teamIDs.end());
    return teamIDs;
}

int32_t UserData::teamPosition(const std::vector<int32_t>& teamIDs, int32_t teamID) {
    const int32_t count = static_cast<int32_t>(teamIDs.size());
    if (count == 0)
        return -1;
    const auto found = std::find(teamIDs.begin(), teamIDs.end(), teamID);
    if (found != teamIDs.end())
        return static_cast<int32_t>(found - teamIDs.begin());
    // An unknown ID is folded into the valid range; adding the count before the second remainder
    // keeps negatives in it. With three teams, 7 gives 1 and -1 gives (-1 + 3) % 3 = 2.
    return (teamID % count + count) % count;
}

// The list must not be empty, since the count is a divisor, and position plus steps must not be
// negative, because the remainder would be too. With IDs 0, 1, 2, one step after 2 is (2 + 1) % 3
// = 0, and going back one from 0 is done with 2 steps.
int32_t UserData::teamIDAfter(const std::vector<int32_t>& teamIDs, int32_t teamID,
                              int32_t steps) {
    const int32_t count = static_cast<int32_t>(teamIDs.size());
    return teamIDs[static_cast<size_t>((teamPosition(teamIDs, teamID) + steps) % count)];
}

TeamData* UserData::getSelectedTeam() const {
    return getTeam(mSelectedTeamIndex);
}

TeamData* UserData::getSelectedBattleTeam() const {
    return getTeam(mSelectedBattleTeamIndex);
}

void UserData::loadTeamList() {
    initTeamList();
    // Nothing readable stored reads as the null value: no teams and team 0 selected.
    const json11::Json stored = loadSection(kTeamKey);
    mSelectedTeamIndex = stored["using_team"].int_value();
    for (const json11::Json& element : stored["data"].array_items()) {
        // An element from which no team can be made is passed over, and the rest still load.
        if (TeamData* team = TeamData::create(element))
            mTeamMap.insert(team->getIndex(), team);
    }
}

void UserData::updateTeamList(json11::Json response) {
    const json11::Json& block = response["result"]["team_info"];
    if (engine::isLogVerbose())
        engine::logDebug("updateTeamList before %d %s", getTeamCount(), block.dump().c_str());
    // Taken from the response even if absent, in which case it reads as 0 and selects team 0.
    mSelectedTeamIndex = block["using_team"].int_value();
    for (const json11::Json& element : block["data"].array_items()) {
        if (TeamData* team = TeamData::create(element))
            mTeamMap.insert(team->getIndex(), team);
    }
    saveTeamList();
}

// Here "data" sits at the top of the object, not under "result", and the selected team stays as it
// was.
void UserData::updateTeamDataAtChangeName(json11::Json object) {
    for (const json11::Json& element : object["data"].array_items()) {
        if (TeamData* team = TeamData::create(element))
            mTeamMap.insert(team->getIndex(), team);
    }
    saveTeamList();
}

void UserData::saveTeamList() {
    // The teams in ascending ID order: for the dense IDs the server keeps that is 0 to count - 1,
    // and a gap in the IDs leaves out nothing and names no missing team.
    json11::Json::array data;
    for (int32_t teamID : getTeamIDs())
        data.push_back(mTeamMap.at(teamID)->getJsonData());
    // Only mSelectedTeamIndex is stored; the battle selection is not part of this section.
    saveSection(kTeamKey, json11::Json::object{{"using_team", mSelectedTeamIndex}, {"data", data}});
    engine::logDebug("saveTeamList after %d", getTeamCount());
}
