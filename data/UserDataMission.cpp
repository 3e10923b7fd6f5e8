#include "data/UserData.h"

#include "data/MissionData.h"

#include <cassert>

// FIXME: least bodies until the missions land: the lists are emptied, a mission is added to the
// open list, nothing is merged, sorted, stored or loaded. Replaced whole by the section's own
// file.

void UserData::initMissionList() {
    mOpenMissionList.clear();
    mReceivedMissionList.clear();
}

void UserData::loadMissionList() {
    initMissionList();
}

void UserData::updateMissionList(json11::Json) {}

void UserData::saveMissionList() {}

void UserData::addMission(MissionData* mission) {
    mOpenMissionList.pushBack(mission);
}

void UserData::receiveMission(int) {}

int32_t UserData::getMission1Count() const {
    return static_cast<int32_t>(mOpenMissionList.size());
}

int32_t UserData::getMission2Count() const {
    return static_cast<int32_t>(mReceivedMissionList.size());
}

int32_t UserData::getMissionCountType2() const {
    return 0;
}

MissionData* UserData::getMission1(int position) const {
    assert(position >= 0 && position < getMission1Count());
    return mOpenMissionList.at(static_cast<size_t>(position));
}

MissionData* UserData::getMission2(int position) const {
    assert(position >= 0 && position < getMission2Count());
    return mReceivedMissionList.at(static_cast<size_t>(position));
}
