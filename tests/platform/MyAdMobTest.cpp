/*
 * These tests cover the ad banner bridge and the tutorial tracking event. The banner's Java class
 * answers in pixels as a JSON text, and the C++ side scales that to points by the banner's share
 * of the screen. Scripted answers check the arithmetic and the malformed cases, the host app
 * checks that calls arrive in order, and a bare runtime checks that absent classes do no harm.
 */
#include "platform/MyAdMob.h"

#include <gtest/gtest.h>

#include "platform/EventTracking.h"
#include "support/BridgeTest.h"

namespace {

constexpr const char* kAdMob = "jp/co/velta/hollowick/GooglePlayAdMob";

// The banner's answer in pixels, the visible size in points, the size expected in points.
struct BannerCase {
    const char* name;
    const char* answer;
    float visibleWidth;
    float visibleHeight;
    float width;
    float height;
    // GoogleTest finds this by argument lookup and prints the case by name; otherwise it would
    // dump the bytes of the struct.
    friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }
};

class BannerSizeTest : public BareJavaTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(BannerSizeTest, IsTheBannersShareOfTheScreenInPoints) {
    // Copied into a string that the fake captures by value, so it does not depend on the parameter
    // object.
    const std::string answer = GetParam().answer;
    runtime.registerStringMethod(kAdMob, "getBannerSize_s", "()Ljava/lang/String;",
                                 [answer](const host::JavaCall&) { return answer; });
    const MyAdMob::BannerSize size =
        MyAdMob::getInstance().getBannerSize(GetParam().visibleWidth, GetParam().visibleHeight);
    EXPECT_FLOAT_EQ(size.width, GetParam().width);
    EXPECT_FLOAT_EQ(size.height, GetParam().height);
}

// Each side is banner / screen × visible: 540 / 1080 × 640 = 320, and 168 / 1920 × 1136 = 99.4. A
// zero screen gives 0 instead of a division by zero, a missing member zeroes just its own side,
// and text that is not JSON zeroes both.
INSTANTIATE_TEST_SUITE_P(
    Answers, BannerSizeTest,
    testing::Values(
        BannerCase{"HalfWidth",
                   "{\"bannerWidth\": 540, \"bannerHeight\": 50, \"screenWidth\": 1080, "
                   "\"screenHeight\": 1136}",
                   640, 1136, 320, 50},
        BannerCase{"FullWidthOnADenserScreen",
                   "{\"bannerWidth\": 1080, \"bannerHeight\": 168, \"screenWidth\": 1080, "
                   "\"screenHeight\": 1920}",
                   640, 1136, 640, 99.4f},
        BannerCase{"ZeroScreen",
                   "{\"bannerWidth\": 320, \"bannerHeight\": 50, \"screenWidth\": 0, "
                   "\"screenHeight\": 0}",
                   640, 1136, 0, 0},
        BannerCase{"MissingMembers", "{\"bannerWidth\": 320, \"screenWidth\": 640}", 640, 1136, 320,
                   0},
        BannerCase{"NotJson", "banner", 640, 1136, 0, 0}),
    [](const testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

using AdBannerTest = BridgeTest;

TEST_F(AdBannerTest, ShowAndHideReachTheAndroidClass) {
    MyAdMob& banner = MyAdMob::getInstance();
    banner.show();
    EXPECT_TRUE(app->adMob().isShown());
    // Measured between show and hide, so the call list below also fixes the order of the three
    // calls.
    const MyAdMob::BannerSize size = banner.getBannerSize(640, 1136);
    banner.hide();
    EXPECT_FALSE(app->adMob().isShown());
    EXPECT_EQ(app->adMob().calls(),
              (std::vector<std::string>{"show_s", "getBannerSize_s", "hide_s"}));
    // The host's banner: 640 × 100 of 640 × 1136 pixels.
    EXPECT_FLOAT_EQ(size.width, 640);
    // The visible size equals the host's screen, so the scale is 1 and pixels equal points.
    EXPECT_FLOAT_EQ(size.height, 100);
}

TEST_F(AdBannerTest, TheTutorialEventReachesTheTracker) {
    EventTracking::tutorial();
    EXPECT_EQ(app->eventTracking().tutorialEventCount(), 1);
}

using AdsWithoutAndroidClassesTest = BareJavaTest;

// With no class to ask, the size is exactly zero, so a layout reserves no room for a banner.
TEST_F(AdsWithoutAndroidClassesTest, DoNothingAndMeasureNothing) {
    MyAdMob::getInstance().show();
    MyAdMob::getInstance().hide();
    EventTracking::tutorial();
    const MyAdMob::BannerSize size = MyAdMob::getInstance().getBannerSize(640, 1136);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
}

}  // namespace
