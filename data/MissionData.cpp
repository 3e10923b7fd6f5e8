/*
 * Holds one mission as seven plain fields that travel to and from a JSON object. Creation reads
 * them all, a later update overwrites only the changing state, and getJsonData writes the same
 * seven keys that init reads.
 */
#include "data/MissionData.h"

MissionData* MissionData::create(json11::Json json) {
    MissionData* mission = new MissionData();
    return engine::finishCreate(mission, mission->init(json));
}

bool MissionData::init(json11::Json json) {
    mID = json["id"].int_value();
    mMissionID = json["mission_id"].int_value();
    mItemType = json["item_type"].int_value();
    mItemCount = json["item_count"].int_value();
    updateMissionInfo(json);
    return true;
}

// init shares this step. A key missing from the object reads as 0 or false, so a partial update
// resets the fields it leaves out.
void MissionData::updateMissionInfo(json11::Json json) {
    mFlag = json["flag"].bool_value();
    mType = json["type"].int_value();
    mConditionCount = json["condition_count"].int_value();
}

json11::Json MissionData::getJsonData() const {
    return json11::Json::object{{"condition_count", mConditionCount}, {"flag", mFlag},
                                {"id", mID},
                                {"item_count", mItemCount},
                                {"item_type", mItemType},
                                {"mission_id", mMissionID},
                                {"type", mType}};
}
