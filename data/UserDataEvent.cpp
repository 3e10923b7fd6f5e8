#include "data/UserData.h"

// FIXME: least bodies until the event section lands: the maps are emptied, nothing is merged,
// stored or loaded. Replaced whole by the section's own file.

void UserData::initNormalEventData() {
    mAreaEventMap.clear();
    mEventStageMap.clear();
}

void UserData::loadNormalEventData() {
    initNormalEventData();
}

void UserData::updateNormalEventData(json11::Json) {}

void UserData::saveNormalEventData() {}

void UserData::copyEventSelectedStage(int areaID, int stageID) {
    mEventStageMap[areaID].selected_stage.push_back(stageID);
}
