#include "host/AppActivityClass.h"

#include <gtest/gtest.h>

#include <regex>

#include "HostTestSupport.h"
#include "json/Json.h"

namespace {

using hosttest::Bridge;

constexpr const char* kActivity = HOLLOWICK_ACTIVITY_CLASS;
// JNI signature of a method that takes nothing and returns a String.
constexpr const char* kNoArguments = "()Ljava/lang/String;";

// Written by the exported setPemFilePath below and read by the start-up test.
std::string pemPathReceived;
std::thread::id pemPathThread;

}  // namespace

// The exports stand outside the unnamed namespace, which would give them internal linkage and hide
// them from a lookup by symbol name. The name follows the JNI rule: Java_, the package and class
// with underscores for dots, then the method.
extern "C" JNIEXPORT jboolean JNICALL Java_jp_co_velta_hollowick_AppActivity_isEnableMAT(JNIEnv*,
                                                                                         jclass) {
    return JNI_TRUE;
}

// Answers false so that the test can tell a switch that was read as off from one that is absent.
extern "C" JNIEXPORT jboolean JNICALL
Java_jp_co_velta_hollowick_AppActivity_isEnableTapjoy(JNIEnv*, jclass) {
    return JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_AppActivity_setPemFilePath(JNIEnv* env, jclass, jstring path) {
    const char* chars = env->GetStringUTFChars(path, nullptr);
    // Copies the characters, because the pointer is not valid after the release on the next line.
    pemPathReceived = chars;
    env->ReleaseStringUTFChars(path, chars);
    pemPathThread = std::this_thread::get_id();
}

namespace {

using AppActivityClassTest = hosttest::AndroidAppTest;

TEST_F(AppActivityClassTest, DeviceDataDefaults) {
    EXPECT_EQ(Bridge::callString(kActivity, "getDeviceModel", kNoArguments), "Linux");
    EXPECT_EQ(Bridge::callString(kActivity, "getDeviceName", kNoArguments), "hollowick-host");
    const std::string id = Bridge::callString(kActivity, "getDeviceID", kNoArguments);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;
    // The device ID must stay the same from call to call, while the UUID further down must be new
    // each time. The UUID pattern also fixes the version digit 4 and a variant digit from 8 to b.
    EXPECT_EQ(Bridge::callString(kActivity, "getDeviceID", kNoArguments), id);
    const std::string uuid = Bridge::callString(kActivity, "getUUID", kNoArguments);
    EXPECT_TRUE(std::regex_match(
        uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << uuid;
    EXPECT_NE(Bridge::callString(kActivity, "getUUID", kNoArguments), uuid);
}

class ConfiguredActivityTest : public hosttest::AndroidAppTest {
protected:
    // These values differ from the defaults, so an answer that ignored the settings would fail the
    // comparison.
    void adjustSettings(host::HostSettings& s) override {
        s.device.model = "SO-01X";
        s.device.name = "テスト端末";
        s.device.id = "a1b2c3d4e5f60718";
        s.device.uuid = "123e4567-e89b-42d3-a456-426614174000";
    }
};

TEST_F(ConfiguredActivityTest, DeviceDataComesFromTheSettings) {
    const std::pair<const char*, const char*> cases[] = {
        {"getDeviceModel", "SO-01X"},
        {"getDeviceName", "テスト端末"},
        {"getDeviceID", "a1b2c3d4e5f60718"},
        {"getUUID", "123e4567-e89b-42d3-a456-426614174000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bridge::callString(kActivity, c.first, kNoArguments), c.second);
}

TEST_F(AppActivityClassTest, StartUpReadsTheSwitchesAndHandsOverTheCertificatePath) {
    // Capturing has to begin before onCreate, which is what logs the missing switches.
    hosttest::LogCapture log;
    app->activity().onCreate(app->mainEnvironment(), "/etc/ssl/certs/bundle.pem");
    EXPECT_EQ(pemPathReceived, "/etc/ssl/certs/bundle.pem");
    // An equal thread ID shows that the native function ran on the thread that called onCreate,
    // not on a worker.
    EXPECT_EQ(pemPathThread, std::this_thread::get_id());
    // The two switches this test does not export are reported missing and skipped.
    EXPECT_EQ(app->activity().featureSwitches(),
              (std::map<std::string, bool>{{"isEnableMAT", true}, {"isEnableTapjoy", false}}));
    EXPECT_TRUE(
        log.contains("UnsatisfiedLinkError: No implementation found for "
                     "jp.co.velta.hollowick.AppActivity.isEnableFacebook()Z"));
}

TEST_F(AppActivityClassTest, AdBannerCallsAreRecordedAndSizesReported) {
    const char* adMob = "jp/co/velta/hollowick/GooglePlayAdMob";
    Bridge::callVoid(adMob, "show_s", "()V");
    EXPECT_TRUE(app->adMob().isShown());
    std::string error;
    const json11::Json size =
        json11::Json::parse(Bridge::callString(adMob, "getBannerSize_s", kNoArguments), error);
    // The size was read while the banner was shown. The recorded calls are compared in order at
    // the end, so moving this line changes the expected list.
    Bridge::callVoid(adMob, "hide_s", "()V");
    EXPECT_FALSE(app->adMob().isShown());
    // If the text were not valid JSON, these lookups would yield 0 and the comparisons would fail.
    EXPECT_EQ(size["bannerWidth"].int_value(), 640);
    EXPECT_EQ(size["bannerHeight"].int_value(), 100);
    EXPECT_EQ(size["screenWidth"].int_value(), 640);
    EXPECT_EQ(size["screenHeight"].int_value(), 1136);
    EXPECT_EQ(app->adMob().calls(),
              (std::vector<std::string>{"show_s", "getBannerSize_s", "hide_s"}));
}

TEST_F(AppActivityClassTest, TutorialEventIsCounted) {
    Bridge::callVoid("jp/co/velta/hollowick/EventTracking", "tutorial", "()V");
    Bridge::callVoid("jp/co/velta/hollowick/EventTracking", "tutorial", "()V");
    EXPECT_EQ(app->eventTracking().tutorialEventCount(), 2);
}

}  // namespace
