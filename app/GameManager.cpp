#include "app/GameManager.h"

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/Encrypt.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/PlatformInfo.h"

namespace {

// The plain store's entry of a name, under its MD5 text; reads as "" and is not written when
// the digest cannot be computed, so that nothing lands under an empty key.
class PlainEntry {
public:
    explicit PlainEntry(const char* name) : mKey(Encrypt::md5(name)) {
        if (mKey.empty())
            engine::log("GameManager: no digest of \"%s\"; its plain copy is not used", name);
    }
    std::string read() const {
        return mKey.empty() ? std::string()
                            : engine::UserDefault::getInstance()->getStringForKey(mKey, "");
    }
    void writeAndFlush(const std::string& value) const {
        if (mKey.empty())
            return;
        engine::UserDefault::getInstance()->setStringForKey(mKey, value);
        engine::UserDefault::getInstance()->flush();
    }

private:
    std::string mKey;
};

}  // namespace

std::string GameManager::getPemFilePath() const {
    std::lock_guard<std::mutex> lock(mPemFilePathMutex);
    return mPemFilePath;
}

void GameManager::setPemFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mPemFilePathMutex);
    mPemFilePath = path;
}

std::string GameManager::getUniqueID() {
    if (!mUniqueID.empty())
        return mUniqueID;
    const PlainEntry plainUuid("uiid_noenc");
    std::string uuid = plainUuid.read();
    if (uuid.empty()) {
        uuid = EncryptedUserDefault::getInstance().getStringForKey("uiid", "");
        if (!uuid.empty())
            plainUuid.writeAndFlush(uuid);
    }
    if (uuid.empty()) {
        uuid = PlatformInfo::getUUID();
        plainUuid.writeAndFlush(uuid);
        EncryptedUserDefault::getInstance().setStringForKey("uiid", uuid);
        EncryptedUserDefault::getInstance().flush();
    }
    const PlainEntry plainDeviceID("device_id");
    std::string deviceID = plainDeviceID.read();
    if (deviceID.empty()) {
        deviceID = PlatformInfo::getDeviceID();
        plainDeviceID.writeAndFlush(deviceID);
    }
    mUniqueID = deviceID + uuid;
    return mUniqueID;
}

void GameManager::retryRequest() {
    engine::log("GameManager::retryRequest: no request queue yet");
}
