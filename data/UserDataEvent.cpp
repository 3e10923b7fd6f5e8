/*
 * Keeps two related tables, area events by event ID and stage progress by area ID, and stores both
 * in a single section. Loading rebuilds the two from that section with their saved stamps; a
 * server update overwrites the records it names, stamps them with the response's time and saves.
 * Stages started on this device are added between updates and reach the store only with the next
 * save.
 */
#include "data/UserData.h"

#include "data/JsonIntegers.h"

namespace {

constexpr const char* kEventKey = "event";

}  // namespace

void UserData::initNormalEventData() {
    mAreaEventMap.clear();
    mEventStageMap.clear();
}

void UserData::loadNormalEventData() {
    initNormalEventData();
    // With nothing stored this is the null value, whose members are null and whose arrays are
    // empty, so both loops below do nothing.
    const json11::Json stored = loadSection(kEventKey);
    for (const json11::Json& element : stored["area_event"].array_items()) {
        mAreaEventMap[element["id"].int_value()] =
            AreaEvent{element["event_type"].int_value(), jsonIntegers(element["area_id"]),
                      element["time"].int_value(), element["timestamp_first"].int_value()};
    }
    for (const json11::Json& element : stored["event_stage"].array_items()) {
        // Unlike an update, a load restores the started stages, which is how they outlast a
        // restart once saved.
        mEventStageMap[element["area_id"].int_value()] =
            EventStage{jsonIntegers(element["clear_stage"]),      jsonIntegers(element["selected_stage"]),
                       jsonIntegers(element["is_one_challenge"]), element["strength"].int_value(),
                       element["time"].int_value(),           element["timestamp_first"].int_value()};
    }
}

void UserData::updateNormalEventData(json11::Json response) {
    const int32_t stamp = response["server_time"].int_value();
    // The reference points into the response, which this function owns by value, so it stays valid
    // to the end.
    const json11::Json& block = response["result"]["event"];
    for (const json11::Json& element : block["area_event"].array_items()) {
        // The whole record is replaced, and events missing from the response keep their old record
        // and stamp.
        mAreaEventMap[element["id"].int_value()] = AreaEvent{
            element["event_type"].int_value(), jsonIntegers(element["area_id"]), element["time"].int_value(), stamp};
    }
    // The server's "selected_stage" is not read: the started stages are this device's own and
    // begin anew with every record the server sends for the area.
    for (const json11::Json& element : block["event_stage"].array_items()) {
        mEventStageMap[element["area_id"].int_value()] =
            EventStage{jsonIntegers(element["clear_stage"]), {},
                       jsonIntegers(element["is_one_challenge"]), element["strength"].int_value(),
                       element["time"].int_value(), stamp};
    }
    saveNormalEventData();
}

void UserData::saveNormalEventData() {
    json11::Json::array areaEvents;
    for (const auto& [eventID, event] : mAreaEventMap) {
        areaEvents.push_back(json11::Json::object{{"area_id", event.area_id},
                                                  {"event_type", event.event_type},
                                                  {"id", eventID},
                                                  {"time", event.time},
                                                  {"timestamp_first", event.timestamp_first}});
    }
    json11::Json::array eventStages;
    for (const auto& [areaID, stage] : mEventStageMap) {
        eventStages.push_back(json11::Json::object{{"area_id", areaID},
                                                   {"clear_stage", stage.clear_stage},
                                                   {"is_one_challenge", stage.is_one_challenge},
                                                   {"selected_stage", stage.selected_stage},
                                                   {"strength", stage.strength},
                                                   {"time", stage.time},
                                                   {"timestamp_first", stage.timestamp_first}});
    }
    // The section is written as one object, so each save replaces both lists; saving before a load
    // would store whatever the tables hold then.
    saveSection(kEventKey, json11::Json::object{{"area_event", areaEvents}, {"event_stage", eventStages}});
}

// Appends without looking for duplicates, so starting stage 4 twice lists 4 twice. An area without
// a record gets an empty one through the indexing. Nothing is saved here; the caller has to call
// saveNormalEventData() to keep the entry.
void UserData::copyEventSelectedStage(int areaID, int stageID) {
    mEventStageMap[areaID].selected_stage.push_back(stageID);
}
