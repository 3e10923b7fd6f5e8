/*
 * Shows and hides the ad banner through the Android class, and converts its size from screen units
 * to the game's visible area.
 */
#include "platform/MyAdMob.h"

#include "json/Json.h"
#include "platform/JniBridge.h"

namespace {

constexpr const char* kClassPath = "jp/co/velta/hollowick/GooglePlayAdMob";

// visible × part ÷ whole in floating point; 0 for a whole of 0 rather than a division by zero.
float share(float visible, int part, int whole) {
    if (whole == 0)
        return 0;
    return visible * static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

void MyAdMob::show() {
    JniBridge::callStaticVoidMethod(kClassPath, "show_s", "()V");
}

void MyAdMob::hide() {
    JniBridge::callStaticVoidMethod(kClassPath, "hide_s", "()V");
}

MyAdMob::BannerSize MyAdMob::getBannerSize(float visibleWidth, float visibleHeight) {
    std::string answer;
    JniBridge::callStaticStringMethod(kClassPath, "getBannerSize_s", "()Ljava/lang/String;", {},
                                      answer);
    std::string error;
    // A failed call leaves an empty text, which parses to null; the sizes then read as 0 and the
    // banner comes out as 0 by 0.
    const json11::Json size = json11::Json::parse(answer, error);
    BannerSize banner;
    // Only the ratio counts, so the screen's unit cancels out: a banner 540 wide on a screen 1080
    // wide, with a visible width of 640, gives 320.
    banner.width =
        share(visibleWidth, size["bannerWidth"].int_value(), size["screenWidth"].int_value());
    banner.height =
        share(visibleHeight, size["bannerHeight"].int_value(), size["screenHeight"].int_value());
    return banner;
}
