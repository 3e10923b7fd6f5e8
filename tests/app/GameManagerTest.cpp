/*
 * Checks two things a GameManager holds: the identifier it builds for the install and the scroll
 * memory of the list screens. The identifier is a device part followed by a UUID part, looked up
 * in the plain store, then in the enciphered store for the UUID, and last in the host's device
 * settings. The tests act on the stores first, then ask a fresh manager, since a manager keeps the
 * string it has built. The scroll tests fill the three maps and empty them, first by a direct call
 * and then by creating a menu scene.
 */
#include "app/GameManager.h"

#include <gtest/gtest.h>

#include "GameFlowTest.h"
#include "engine/UserDefault.h"
#include "menu/MenuScene.h"
#include "menu/MenuState.h"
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
        // The enciphered store needs its key before a test or a manager reads from it. The key is
        // the same device ID that the host settings report.
        EncryptedUserDefault::getInstance().setKey(kDeviceID);
    }
    // The next process start on the same store.
    std::string nextLaunch() {
        // The reload makes the new manager start from the stored file, so a test that writes
        // entries itself calls flush before this.
        plainStore().reload();
        return GameManager().getUniqueID();
    }
    std::string plainUuid() { return plainStore().getStringForKey(Encrypt::md5("uiid_noenc"), ""); }
    std::string plainDeviceID() {
        return plainStore().getStringForKey(Encrypt::md5("device_id"), "");
    }
};

TEST_F(UniqueIDTest, FirstLaunchTakesBothPartsFromTheActivityAndStoresThem) {
    // The parts are joined with no separator, device first: 16 characters and then 36 give an
    // identifier of 52.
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
    // The default "none" comes back because a UUID found in the plain store is used as it is and
    // not copied to the enciphered one.
    EXPECT_EQ(EncryptedUserDefault::getInstance().getStringForKey("uiid", "none"), "none");
}

TEST_F(UniqueIDTest, AMissingPlainCopyComesFromTheEncipheredOne) {
    EncryptedUserDefault::getInstance().setStringForKey("uiid", "enciphered-uuid");
    EncryptedUserDefault::getInstance().flush();
    // Nothing is stored for the device part here, so it still comes from the host, while the UUID
    // comes from the enciphered entry.
    EXPECT_EQ(nextLaunch(), std::string(kDeviceID) + "enciphered-uuid");
    plainStore().reload();
    // The recovered UUID is also written back to the plain store, where the next launch finds it
    // first.
    EXPECT_EQ(plainUuid(), "enciphered-uuid");
}

TEST_F(UniqueIDTest, AnUndecipherableInstallIDIsReplacedByANewOne) {
    // Writing through the plain store under the hashed name puts a value that was not enciphered
    // where the enciphered store looks for "uiid". The launch must treat it as absent, take the
    // host's UUID and overwrite the entry.
    plainStore().setStringForKey(Encrypt::md5("uiid"), "bm90IGEgY2lwaGVydGV4dA==");
    plainStore().flush();
    EXPECT_EQ(nextLaunch(), std::string(kDeviceID) + kUuid);
    EXPECT_EQ(EncryptedUserDefault::getInstance().getStringForKey("uiid", ""), kUuid);
}

TEST_F(UniqueIDTest, IsBuiltOncePerProcess) {
    GameManager manager;
    const std::string first = manager.getUniqueID();
    // The changed entry would give another UUID if the second call went back to the store, so
    // equal results show that the first string was kept.
    plainStore().setStringForKey(Encrypt::md5("uiid_noenc"), "changed");
    EXPECT_EQ(manager.getUniqueID(), first);
}

// The list screens' scroll memory: three maps by menu screen.
TEST(GameManagerScrollMemoryTest, EachMapKeepsItsOwnValuePerScreen) {
    GameManager manager;
    const MenuState giftBox = static_cast<MenuState>(2);
    const MenuState missions = static_cast<MenuState>(4);
    EXPECT_FALSE(manager.getScrollPosition(giftBox).has_value());
    EXPECT_FALSE(manager.getFirstContainerPos(giftBox).has_value());
    EXPECT_FALSE(manager.getFirstOffset(giftBox).has_value());

    manager.setScrollPosition(giftBox, engine::Vec2(0, -120));
    manager.setScrollPosition(missions, engine::Vec2(0, -40));
    manager.setFirstContainerPos(giftBox, engine::Vec2(0, -900));
    manager.setFirstOffset(giftBox, engine::Vec2(0, -700));
    manager.setScrollPosition(giftBox, engine::Vec2(0, -150));  // a later visit overwrites
    EXPECT_EQ(manager.getScrollPosition(giftBox), engine::Vec2(0, -150));
    EXPECT_EQ(manager.getScrollPosition(missions), engine::Vec2(0, -40));
    EXPECT_EQ(manager.getFirstContainerPos(giftBox), engine::Vec2(0, -900));
    EXPECT_EQ(manager.getFirstOffset(giftBox), engine::Vec2(0, -700));
    // The missions screen was given a scroll position and nothing else, so an entry in one map
    // must not bring entries in the other two.
    EXPECT_FALSE(manager.getFirstContainerPos(missions).has_value());
    EXPECT_FALSE(manager.getFirstOffset(missions).has_value());

    manager.clearScrollMaps();
    for (const MenuState state : {giftBox, missions}) {
        EXPECT_FALSE(manager.getScrollPosition(state).has_value());
        EXPECT_FALSE(manager.getFirstContainerPos(state).has_value());
        EXPECT_FALSE(manager.getFirstOffset(state).has_value());
    }
}

using GameManagerScrollMemoryFlowTest = GameFlowTest;

TEST_F(GameManagerScrollMemoryFlowTest, ANewMenuSceneForgetsTheScrollPositions) {
    // The shared instance is needed here, because the menu scene clears the maps of that one and
    // not of a manager local to the test.
    GameManager& manager = GameManager::getInstance();
    const MenuState giftBox = static_cast<MenuState>(2);
    manager.setScrollPosition(giftBox, engine::Vec2(0, -120));
    manager.setFirstContainerPos(giftBox, engine::Vec2(0, -900));
    manager.setFirstOffset(giftBox, engine::Vec2(0, -700));
    ASSERT_NE(MenuScene::create(MenuScene::Flag::FromLogin), nullptr);
    EXPECT_FALSE(manager.getScrollPosition(giftBox).has_value());
    EXPECT_FALSE(manager.getFirstContainerPos(giftBox).has_value());
    EXPECT_FALSE(manager.getFirstOffset(giftBox).has_value());
}

}  // namespace
