/*
 * Splits missions into an open and a received list by their type, keeps both sorted and stores
 * them together in one array. Loads and updates add new entries through addMission(), which picks
 * the list and refuses duplicates, while receiveMission() moves an entry from open to received.
 * Positions passed in refer to the current sorted order, so they go stale after an update or a
 * receive.
 */
#include "data/UserData.h"

#include "data/MissionData.h"
#include "data/SortRefList.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr const char* kMissionKey = "Mission_info";
constexpr int32_t kAchievedType = 2;
constexpr int32_t kReceivedType = 3;

// The open list's one order: higher state first, and among equal states the lower entry ID.
bool opensBefore(const MissionData* a, const MissionData* b) {
    // Asking in both directions finds a tie: if neither mission ranks ahead of the other by state,
    // the ID decides. Two missions with equal state and IDs 7 and 4 come out as 4, 7.
    if (MissionData::LessHeight(a, b))
        return true;
    if (MissionData::LessHeight(b, a))
        return false;
    return MissionData::LessID(a, b);
}

void sortMissionLists(engine::Vector<MissionData*>& open, engine::Vector<MissionData*>& received) {
    sortRefList(open, opensBefore);
    sortRefList(received, MissionData::MoreMissionID);
}

}  // namespace

void UserData::initMissionList() {
    mOpenMissionList.clear();
    mReceivedMissionList.clear();
}

void UserData::loadMissionList() {
    initMissionList();
    const json11::Json stored = loadSection(kMissionKey);
    // The type in each stored element decides its list again, so the array needs no marker for
    // where one list ends.
    for (const json11::Json& element : stored["data"].array_items())
        addMission(MissionData::create(element));
    sortMissionLists(mOpenMissionList, mReceivedMissionList);
}

void UserData::updateMissionList(json11::Json response) {
    for (const json11::Json& element : response["result"]["mission_info"]["data"].array_items()) {
        const int32_t entryID = element["id"].int_value();
        // Only the open list is searched, and by entry ID, whereas addMission() compares mission
        // IDs. An element for an already received mission thus falls through to addMission(),
        // which drops it if the received list has that mission ID.
        const auto found =
            std::find_if(mOpenMissionList.begin(), mOpenMissionList.end(),
                         [entryID](const MissionData* mission) { return mission->getID() == entryID; });
        if (found != mOpenMissionList.end())
            (*found)->updateMissionInfo(element);
        else
            addMission(MissionData::create(element));
    }
    // The stored text keeps the merge order; a load sorts again.
    saveMissionList();
    sortMissionLists(mOpenMissionList, mReceivedMissionList);
}

void UserData::saveMissionList() {
    json11::Json::array data;
    for (const MissionData* mission : mOpenMissionList)
        data.push_back(mission->getJsonData());
    for (const MissionData* mission : mReceivedMissionList)
        data.push_back(mission->getJsonData());
    saveSection(kMissionKey, json11::Json::object{{"data", data}});
}

// The duplicate check covers the target list alone, so one mission ID may stand in both lists.
// Within a list the first entry wins and the later one is not added.
void UserData::addMission(MissionData* mission) {
    engine::Vector<MissionData*>& target =
        mission->getType() == kReceivedType ? mReceivedMissionList : mOpenMissionList;
    const int32_t missionID = mission->getMissionId();
    const bool known = std::any_of(target.begin(), target.end(), [missionID](const MissionData* listed) {
        return listed->getMissionId() == missionID;
    });
    if (!known)
        target.pushBack(mission);
}

void UserData::receiveMission(int position) {
    MissionData* mission = getMission1(position);
    // The type has to change too, or the next load after a save would put the mission back among
    // the open ones.
    mission->setType(kReceivedType);
    // Appended before it is erased, so the received list's reference keeps it alive.
    mReceivedMissionList.pushBack(mission);
    // The position still holds, as the append went to the other list, and erasing leaves the open
    // list in order. The move is not saved here.
    mOpenMissionList.erase(static_cast<size_t>(position));
    sortRefList(mReceivedMissionList, MissionData::MoreMissionID);
}

int32_t UserData::getMission1Count() const {
    return static_cast<int32_t>(mOpenMissionList.size());
}

int32_t UserData::getMission2Count() const {
    return static_cast<int32_t>(mReceivedMissionList.size());
}

// Looks through the open list only; received missions have another type and cannot count.
int32_t UserData::getMissionCountType2() const {
    return static_cast<int32_t>(
        std::count_if(mOpenMissionList.begin(), mOpenMissionList.end(),
                      [](const MissionData* mission) { return mission->getType() == kAchievedType; }));
}

MissionData* UserData::getMission1(int position) const {
    assert(position >= 0 && position < getMission1Count());
    return mOpenMissionList.at(static_cast<size_t>(position));
}

MissionData* UserData::getMission2(int position) const {
    assert(position >= 0 && position < getMission2Count());
    return mReceivedMissionList.at(static_cast<size_t>(position));
}
