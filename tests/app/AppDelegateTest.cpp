/*
 * Checks the application delegate from launch to background and back, against a simulated Android
 * host and the engine's own singletons. The fixture resets the director and the audio log around
 * each test, and a test normally gives the director a view before it launches the delegate. Launch
 * effects are then read back from the director, the plain store, the encrypted store and the
 * pending server request. The design size and version tests call static functions and need no
 * fixture.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "platform/Encrypt.h"
#include "platform/EncryptedUserDefault.h"
#include "scenes/FirstScene.h"
#include "support/BridgeTest.h"
#include "support/FakeHttpTransport.h"
#include "support/InProcessGameServer.h"

namespace {

using engine::Director;

constexpr const char* kDeviceID = "device-from-android";

// The delegate launched on the app's Android side, whose activity reports kDeviceID, with a
// fresh engine and an empty plain store.
class AppDelegateTest : public BridgeTest {
protected:
    void adjustSettings(host::HostSettings& hostSettings) override {
        hostSettings.device.id = kDeviceID;
    }
    // The base goes first to set up the host. The audio log is cleared after end(), so that the
    // counts in a test start from zero and do not include this cleanup.
    void SetUp() override {
        BridgeTest::SetUp();
        Director::getInstance()->reset();
        engine::AudioEngine::end();
        engine::AudioEngine::clearCallLog();
    }
    // The director lets go of its scenes and view while the host of the base fixture still exists,
    // the reverse of the order in SetUp().
    void TearDown() override {
        Director::getInstance()->reset();
        BridgeTest::TearDown();
    }

    // Must be called before the launch, which then uses this view and derives the design size from
    // its frame.
    void giveView(float width, float height) {
        engine::GLView* view = engine::GLView::create("activity");
        view->setFrameSize(width, height);
        Director::getInstance()->setOpenGLView(view);
    }
    // The plain store holds the ID under the MD5 of its name, so a lookup by the bare name would
    // not find it.
    static std::string plainDeviceID() {
        return engine::UserDefault::getInstance()->getStringForKey(Encrypt::md5("device_id"), "");
    }
    // Whether a text stored enciphered under this device ID reads back after the launch, i.e.
    // whether the launch keyed the encrypted store with it.
    static void storeProbeUnder(const std::string& deviceID) {
        EncryptedUserDefault::getInstance().setKey(deviceID);
        EncryptedUserDefault::getInstance().setStringForKey("probe", "readable");
        // Switching to another key makes the probe unreadable again. It can then be read only if
        // the launch itself sets the key it was written with.
        EncryptedUserDefault::getInstance().setKey("some other device");
    }
    static bool probeReadable() {
        return EncryptedUserDefault::getInstance().getStringForKey("probe", "") == "readable";
    }
    static int audioCallCount(const char* operation) {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getCallLog())
            count += call.operation == operation ? 1 : 0;
        return count;
    }

    // GoogleTest builds a new fixture for each test, so the delegate is new too; it is constructed
    // before SetUp() runs.
    AppDelegate delegate;
};

// A frame size in pixels and the design size expected for it.
struct ScreenCase {
    float width, height;
    float designWidth, designHeight;
};

TEST(AppDelegateDesign, DesignResolutionKeepsTheShortSideAndClamps) {
    const ScreenCase cases[] = {
        {1536, 2048, 720, 960},   // 3:4
        {800, 1280, 640, 1024},   // 10:16
        {1080, 1920, 640, 1136},  // 9:16, 1137 clamped
        {640, 960, 640, 960},     // 2:3 counts as wide
        {1200, 1200, 720, 960},   // wider than 3:4: side borders
        {1080, 2400, 640, 1136},  // narrower than 9:16: top and bottom borders
        {700, 1000, 672, 960},    // wide, inside the clamp
    };
    // Wide screens fix the height at 960: 700x1000 gives 700 * 960 / 1000 = 672. Narrow ones fix
    // the width at 640: 800x1280 gives 1280 * 640 / 800 = 1024. The other side is held to at most
    // 720 or 1136. The comparison is exact, so the function has to return whole numbers here.
    for (const ScreenCase& c : cases) {
        const engine::Size design = AppDelegate::designResolutionFor(c.width, c.height);
        EXPECT_EQ(design.width, c.designWidth) << c.width << "x" << c.height;
        EXPECT_EQ(design.height, c.designHeight) << c.width << "x" << c.height;
    }
}

// The version is also spelled out in RequestsCarryTheAppVersion, so a version change has to touch
// both tests.
TEST(AppDelegateDesign, AppVersionIs153) {
    EXPECT_EQ(AppDelegate::appVersion(), "1.5.3");
}

TEST_F(AppDelegateTest, SurfaceIsRgb565WithDepth16AndStencil8) {
    delegate.initGLContextAttrs();
    const engine::GLContextAttrs attributes = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attributes.redBits, 5);
    EXPECT_EQ(attributes.greenBits, 6);
    EXPECT_EQ(attributes.blueBits, 5);
    EXPECT_EQ(attributes.alphaBits, 0);
    EXPECT_EQ(attributes.depthBits, 16);
    EXPECT_EQ(attributes.stencilBits, 8);
}

TEST_F(AppDelegateTest, LaunchSetsTheViewAndRunsTheBootSceneInNormalMode) {
    giveView(1536, 2048);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    Director* director = Director::getInstance();
    const engine::GLView* view = director->getOpenGLView();
    EXPECT_EQ(view->getDesignResolutionSize().width, 720);
    EXPECT_EQ(view->getDesignResolutionSize().height, 960);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);

    // The scene given to the director at launch becomes the running one only with the next frame,
    // so one frame must pass before it is looked up.
    director->mainLoop(1.0f / 60);
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // Checking the count first makes index 1 valid below. The lookup depends on child order, so a
    // node added ahead of the boot scene would break it.
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    auto* boot = dynamic_cast<FirstScene*>(scene->getChildren().at(1));
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->getFlag(), FirstScene::Flag::Normal);
}

TEST_F(AppDelegateTest, RequestsCarryTheAppVersion) {
    InProcessGameServer server(FakeHttpTransport::install());
    giveView(640, 960);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    GameManager::getInstance().sendRequest("probe", json11::Json::object{});
    // Exactly one pending request also shows that the launch left none of its own waiting, so the
    // envelope read next belongs to the probe.
    ASSERT_EQ(server.pendingCount(), 1u);
    EXPECT_EQ(server.pending().envelope["app_version"].string_value(), "1.5.3");
}

TEST_F(AppDelegateTest, LaunchWithoutAViewMakesOne) {
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    ASSERT_NE(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getViewName(), "My Game");
}

TEST_F(AppDelegateTest, FirstLaunchStoresTheAndroidDeviceIDAndKeysTheStoreWithIt) {
    giveView(640, 960);
    storeProbeUnder(kDeviceID);
    // Without this check, a probe that was readable all along would pass the test without the
    // launch setting any key.
    ASSERT_FALSE(probeReadable());
    const int flushes = engine::UserDefault::getInstance()->getFlushCount();
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_TRUE(probeReadable());
    EXPECT_EQ(plainDeviceID(), kDeviceID);
    EXPECT_GT(engine::UserDefault::getInstance()->getFlushCount(), flushes);
    // Flushed: a restart finds it.
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(plainDeviceID(), kDeviceID);
}

// The activity still reports kDeviceID here, so the test shows that a stored ID wins over the
// reported one, both in the plain store and as the key of the encrypted store.
TEST_F(AppDelegateTest, LaterLaunchKeepsTheStoredDeviceID) {
    giveView(640, 960);
    engine::UserDefault::getInstance()->setStringForKey(Encrypt::md5("device_id"), "stored-id");
    engine::UserDefault::getInstance()->flush();
    storeProbeUnder("stored-id");
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_EQ(plainDeviceID(), "stored-id");
    EXPECT_TRUE(probeReadable());
}

TEST_F(AppDelegateTest, BackgroundStopsFramesAndSoundUntilForeground) {
    giveView(640, 960);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    Director* director = Director::getInstance();
    // This first frame makes the boot scene the running one; before it there is no scene to
    // schedule the counter on.
    director->mainLoop(1.0f / 60);
    int ticks = 0;
    director->getRunningScene()->schedule([&ticks](float) { ++ticks; }, "tick");
    director->mainLoop(1.0f / 60);
    ASSERT_EQ(ticks, 1);
    hosttest::LogCapture log;

    delegate.applicationDidEnterBackground();
    EXPECT_EQ(audioCallCount("pauseAll"), 1);
    EXPECT_TRUE(log.contains("didEnterBackground"));
    director->mainLoop(1.0f / 60);
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(ticks, 1);

    delegate.applicationWillEnterForeground();
    EXPECT_EQ(audioCallCount("resumeAll"), 1);
    EXPECT_TRUE(log.contains("willEnterForeground"));
    director->mainLoop(1.0f / 60);
    // One frame after the return adds one tick, so the two frames skipped in the background are
    // not made up for.
    EXPECT_EQ(ticks, 2);
}

TEST_F(AppDelegateTest, BackgroundSavesNothing) {
    giveView(640, 960);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    // Counted after the launch, which flushes by itself when it stores a new device ID.
    const int flushes = engine::UserDefault::getInstance()->getFlushCount();
    delegate.applicationDidEnterBackground();
    delegate.applicationWillEnterForeground();
    EXPECT_EQ(engine::UserDefault::getInstance()->getFlushCount(), flushes);
}

// Nothing is launched beforehand, so a running scene could only come from the URL call.
TEST_F(AppDelegateTest, OpeningThroughAUrlIsIgnored) {
    EXPECT_FALSE(delegate.applicationOpenURL("hollowick://anything"));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
