#include "app/GameManager.h"

#include <gtest/gtest.h>

#include "engine/UserDefault.h"
#include "platform/Encrypt.h"
#include "platform/EncryptedUserDefault.h"
#include "support/BridgeTest.h"

namespace {

constexpr const char* kDeviceID = "a1b2c3d4e5f60718";
constexpr const char* kUuid = "123e4567-e89b-42d3-a456-426614174000";

engine::UserDefault& plainStore() {
    return *engine::UserDefault::getInstance();
}

// The unique identifier is built once per process: a new GameManager stands for a new process.
class UniqueIDTest : public BridgeTest {
protected:
    void adjustSettings(host::HostSettings& s) override {
        s.device.id = kDeviceID;
        s.device.uuid = kUuid;
    }
    void SetUp() override {
        BridgeTest::SetUp();
        EncryptedUserDefault::getInstance().setKey(kDeviceID);
    }
    // The next process start on the same store.
    std::string nextLaunch() {
        plainStore().reload();
        return GameManager().getUniqueID();
    }
    std::string plainUuid() { return plainStore().getStringForKey(Encrypt::md5("uiid_noenc"), ""); }
    std::string plainDeviceID() {
        return plainStore().getStringForKey(Encrypt::md5("device_id"), "");
    }
};

TEST_F(UniqueIDTest, FirstLaunchTakesBothPartsFromTheActivityAndStoresThem) {
    EXPECT_EQ(GameManager().getUniqueID(), std::string(kDeviceID) + kUuid);
    plainStore().reload();
    EXPECT_EQ(plainUuid(), kUuid);
    EXPECT_EQ(plainDeviceID(), kDeviceID);
    EXPECT_EQ(EncryptedUserDefault::getInstance().getStringForKey("uiid", ""), kUuid);
}

TEST_F(UniqueIDTest, LaterLaunchesKeepTheStoredParts) {
    plainStore().setStringForKey(Encrypt::md5("uiid_noenc"), "stored-uuid");
    plainStore().setStringForKey(Encrypt::md5("device_id"), "stored-device");
    plainStore().flush();
    EXPECT_EQ(nextLaunch(), "stored-devicestored-uuid");
    EXPECT_EQ(EncryptedUserDefault::getInstance().getStringForKey("uiid", "none"), "none");
}

TEST_F(UniqueIDTest, AMissingPlainCopyComesFromTheEncipheredOne) {
    EncryptedUserDefault::getInstance().setStringForKey("uiid", "enciphered-uuid");
    EncryptedUserDefault::getInstance().flush();
    EXPECT_EQ(nextLaunch(), std::string(kDeviceID) + "enciphered-uuid");
    plainStore().reload();
    EXPECT_EQ(plainUuid(), "enciphered-uuid");
}

TEST_F(UniqueIDTest, AnUndecipherableInstallIDIsReplacedByANewOne) {
    plainStore().setStringForKey(Encrypt::md5("uiid"), "bm90IGEgY2lwaGVydGV4dA==");
    plainStore().flush();
    EXPECT_EQ(nextLaunch(), std::string(kDeviceID) + kUuid);
    EXPECT_EQ(EncryptedUserDefault::getInstance().getStringForKey("uiid", ""), kUuid);
}

TEST_F(UniqueIDTest, IsBuiltOncePerProcess) {
    GameManager manager;
    const std::string first = manager.getUniqueID();
    plainStore().setStringForKey(Encrypt::md5("uiid_noenc"), "changed");
    EXPECT_EQ(manager.getUniqueID(), first);
}

}  // namespace
