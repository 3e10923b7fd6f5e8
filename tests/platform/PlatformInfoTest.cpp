/*
 * These tests check the device data that C++ reads from the Android activity, and the values that
 * travel the other way: the feature switches the activity reads and the certificate path it hands
 * to GameManager. One test writes that path from a second thread while it is being read. The last
 * fixture has no activity, which shows the fallback answers.
 */
#include "platform/PlatformInfo.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/GameManager.h"
#include "support/BridgeTest.h"

namespace {

class PlatformInfoTest : public BridgeTest {
protected:
    // Each text is different, so a getter wired to the wrong Java method would be noticed.
    void adjustSettings(host::HostSettings& s) override {
        s.device.model = "SO-01X";
        s.device.name = "テスト端末";
        s.device.id = "a1b2c3d4e5f60718";
        s.device.uuid = "123e4567-e89b-42d3-a456-426614174000";
    }
};

TEST_F(PlatformInfoTest, DeviceDataComesFromTheActivity) {
    EXPECT_EQ(PlatformInfo::getDeviceType(), 2);
    EXPECT_EQ(PlatformInfo::getDeviceModel(), "SO-01X");
    EXPECT_EQ(PlatformInfo::getDeviceName(), "テスト端末");
    EXPECT_EQ(PlatformInfo::getDeviceID(), "a1b2c3d4e5f60718");
    EXPECT_EQ(PlatformInfo::getUUID(), "123e4567-e89b-42d3-a456-426614174000");
}

// The activity finds the natives under the names its class path gives, as the VM would.
TEST_F(PlatformInfoTest, TheActivityReadsTheSwitchesAndHandsOverTheCertificatePath) {
    hosttest::LogCapture log;
    app->activity().onCreate(app->mainEnvironment(), "/etc/ssl/certs/bundle.pem");
    EXPECT_EQ(app->activity().featureSwitches(), (std::map<std::string, bool>{
                                                     {"isEnableMAT", true},
                                                     {"isEnableTapjoy", false},
                                                     {"tapjoyIsEnableDebug", false},
                                                     {"isEnableFacebook", true},
                                                 }));
    EXPECT_EQ(GameManager::getInstance().getPemFilePath(), "/etc/ssl/certs/bundle.pem");
    // The log would carry this error if the activity had called a native method that could not be
    // found by its name.
    EXPECT_FALSE(log.contains("UnsatisfiedLinkError"));
}

TEST_F(PlatformInfoTest, TheCertificatePathMayBeSetOnAnotherThreadWhileItIsRead) {
    // The paths differ in length as well as content, so a read that mixed the two would match
    // neither.
    const std::string paths[] = {"/data/app/first.pem", "/data/app/second-bundle.pem"};
    std::thread android([this, &paths] {
        // A JNI environment belongs to one thread, so the writer makes its own instead of using
        // the app's main one.
        host::JniEnvironment environment(app->runtime());
        for (int i = 0; i < 2000; ++i) {
            environment.callNativeVoid(HOLLOWICK_ACTIVITY_CLASS, "setPemFilePath",
                                       "(Ljava/lang/String;)V", paths[i % 2]);
        }
        expectNothingHeld(environment);
    });
    for (int i = 0; i < 2000; ++i) {
        const std::string read = GameManager::getInstance().getPemFilePath();
        // Empty is allowed because the reader may run before the first write.
        EXPECT_TRUE(read.empty() || read == paths[0] || read == paths[1]) << read;
    }
    android.join();
    // The last round is i = 1999, which is odd, so the second path must remain. Joining first
    // makes this read certain to come after it.
    EXPECT_EQ(GameManager::getInstance().getPemFilePath(), paths[1]);
}

using PlatformInfoWithoutActivityTest = BareJavaTest;

TEST_F(PlatformInfoWithoutActivityTest, GettersAnswerEmptyTexts) {
    EXPECT_EQ(PlatformInfo::getDeviceModel(), "");
    EXPECT_EQ(PlatformInfo::getDeviceName(), "");
    EXPECT_EQ(PlatformInfo::getDeviceID(), "");
    EXPECT_EQ(PlatformInfo::getUUID(), "");
    // The device type is the same 2 with or without an activity, unlike the texts, which become
    // empty.
    EXPECT_EQ(PlatformInfo::getDeviceType(), 2);
}

}  // namespace
