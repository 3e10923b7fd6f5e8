/*
 * Keeps single strings in the engine's UserDefault under hashed names, and builds the create-once
 * device ID on that.
 */
#include "app/PlainStoreEntry.h"

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/Encrypt.h"
#include "platform/PlatformInfo.h"

PlainStoreEntry::PlainStoreEntry(const char* name) : mKey(Encrypt::md5(name)) {
    if (mKey.empty())
        engine::log("PlainStoreEntry: no digest of \"%s\"; its plain copy is not used", name);
}

std::string PlainStoreEntry::read() const {
    return mKey.empty() ? std::string()
                        : engine::UserDefault::getInstance()->getStringForKey(mKey, "");
}

void PlainStoreEntry::writeAndFlush(const std::string& value) const {
    if (mKey.empty())
        return;
    engine::UserDefault::getInstance()->setStringForKey(mKey, value);
    // Flushed at once, so the value does not wait in memory for a later save.
    engine::UserDefault::getInstance()->flush();
}

std::string PlainStoreEntry::readOrCreateDeviceID() {
    const PlainStoreEntry entry("device_id");
    std::string deviceID = entry.read();
    // An empty value counts as absent: if the fetch also gives "", the next call fetches again.
    if (deviceID.empty()) {
        deviceID = PlatformInfo::getDeviceID();
        entry.writeAndFlush(deviceID);
    }
    return deviceID;
}
