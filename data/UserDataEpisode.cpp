/*
 * Holds two tables in memory, cleared stages by area and menu campaigns by event type, each
 * mirrored in a stored section of its own. A load empties its table and refills it from the
 * section, while an update lays the server's elements over the entries already there and then
 * writes the whole table back. Keys the server leaves out therefore survive an update.
 */
#include "data/UserData.h"

#include "data/EpisodeList.h"
#include "data/JsonIntegers.h"
#include "engine/Log.h"

namespace {

constexpr const char* kEpisodeKey = "episode_quest_data";
constexpr const char* kCampaignKey = "menu_campaign";

}  // namespace

void UserData::initEpisodeInfo() {
    mEpisodeMap.clear();
}

void UserData::loadEpisodeInfo() {
    // Runs ahead of the early return below, so the episode list is loaded even when no section is
    // stored.
    EpisodeList::getInstance().load();
    mEpisodeMap.clear();
    const json11::Json stored = loadSection(kEpisodeKey);
    if (stored.is_null())
        return;
    for (const json11::Json& element : stored.array_items())
        mEpisodeMap[element["area_id"].int_value()].clear_stage = jsonIntegers(element["clear_stage"]);
    if (engine::isLogVerbose())
        engine::logDebug("load episodeList json = %s", stored.dump().c_str());
}

void UserData::updateEpisodeInfo(json11::Json episodes) {
    // The area's list is replaced, not merged: if area 5 holds 1 and 2 and the element brings 3,
    // only 3 remains.
    for (const json11::Json& element : episodes.array_items())
        mEpisodeMap[element["area_id"].int_value()].clear_stage = jsonIntegers(element["clear_stage"]);
    if (engine::isLogVerbose())
        engine::logDebug("update episodeList json = %s", episodes.dump().c_str());
    saveEpisodeInfo();
}

void UserData::saveEpisodeInfo() {
    json11::Json::array data;
    for (const auto& [areaID, episode] : mEpisodeMap)
        data.push_back(json11::Json::object{{"area_id", areaID}, {"clear_stage", episode.clear_stage}});
    saveSection(kEpisodeKey, data);
    if (engine::isLogVerbose())
        engine::logDebug("save episodeList json = %s", json11::Json(data).dump().c_str());
}

void UserData::initCampaignData() {
    mCampaignMap.clear();
}

void UserData::loadCampaignData() {
    mCampaignMap.clear();
    const json11::Json stored = loadSection(kCampaignKey);
    for (const json11::Json& element : stored.array_items()) {
        // The stored stamp is carried over unchanged, so a load does not make a campaign look
        // newly received.
        mCampaignMap[element["event_type"].int_value()] =
            CampaignData{element["time"].int_value(), element["timestamp_first"].int_value()};
    }
}

void UserData::updateCampaignData(json11::Json response) {
    // One server time stamps each campaign in the response, overwriting the earlier stamp of a
    // campaign already known.
    const int32_t stamp = response["server_time"].int_value();
    for (const json11::Json& element : response["result"]["menu_campaign"].array_items())
        mCampaignMap[element["event_type"].int_value()] = CampaignData{element["time"].int_value(), stamp};
    saveCampaignData();
}

void UserData::saveCampaignData() {
    json11::Json::array data;
    for (const auto& [kind, campaign] : mCampaignMap) {
        data.push_back(json11::Json::object{{"event_type", kind},
                                            {"time", campaign.time},
                                            {"timestamp_first", campaign.timestamp_first}});
    }
    saveSection(kCampaignKey, data);
}
