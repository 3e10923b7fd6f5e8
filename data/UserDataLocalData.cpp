/*
 * Keeps the device's settings as JSON values by key, with typed getters and setters over one map.
 * Setters touch memory only, and saveLocalData() writes the map out, so a caller can group several
 * changes into one save. Loading also applies the two sound switches.
 */
#include "data/UserData.h"

#include "app/SoundManager.h"

namespace {

constexpr const char* kLocalDataKey = "local_json";

}  // namespace

void UserData::initLocalData() {
    mLocalData.clear();
}

void UserData::loadLocalData() {
    mLocalData.clear();
    const json11::Json stored = loadSection(kLocalDataKey);
    // The map must be complete before the switches below run, since they read it and trigger a
    // save that would otherwise store only part of the settings.
    for (const auto& [key, value] : stored.object_items())
        mLocalData[key] = value;
    // Each switch writes its key back and saves the settings.
    SoundManager& sound = SoundManager::getInstance();
    sound.setIsPlayBackGroundMusic(getBool("play_bgm", true));
    sound.setIsPlayEffect(getBool("play_se", true));
}

void UserData::saveLocalData() {
    json11::Json::object stored;
    for (const auto& [key, value] : mLocalData) {
        // Booleans and strings are stored as they are and numbers as integers, so 2.7 becomes 2.
        // Null, arrays and objects are left out and last only in memory.
        if (value.is_bool() || value.is_string())
            stored[key] = value;
        else if (value.is_number())
            stored[key] = value.int_value();
    }
    saveSection(kLocalDataKey, stored);
}

bool UserData::getBool(const std::string& key, bool defaultValue) const {
    const auto found = mLocalData.find(key);
    // The default stands in for a missing or null value only; a value of another kind, such as a
    // string, reads as false.
    if (found == mLocalData.end() || found->second.is_null())
        return defaultValue;
    return found->second.bool_value();
}

int32_t UserData::getInt(const std::string& key, int32_t defaultValue) const {
    const auto found = mLocalData.find(key);
    // As in getBool(), a value of the wrong kind does not give the default; here it reads as 0.
    if (found == mLocalData.end() || found->second.is_null())
        return defaultValue;
    return found->second.int_value();
}

std::string UserData::getString(const std::string& key, const std::string& defaultValue) const {
    const auto found = mLocalData.find(key);
    if (found == mLocalData.end() || found->second.is_null())
        return defaultValue;
    return found->second.string_value();
}

json11::Json UserData::getJsonData(const std::string& key) const {
    const auto found = mLocalData.find(key);
    // A missing key gives the null value, which the caller cannot tell from a null set on purpose.
    return found == mLocalData.end() ? json11::Json() : found->second;
}

void UserData::setBool(const std::string& key, bool value) {
    mLocalData[key] = value;
}

void UserData::setInt(const std::string& key, int32_t value) {
    mLocalData[key] = value;
}

void UserData::setString(const std::string& key, const std::string& value) {
    mLocalData[key] = value;
}
