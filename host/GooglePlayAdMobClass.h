#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "host/HostSettings.h"

namespace host {

class JavaRuntime;

// jp/co/velta/hollowick/GooglePlayAdMob: the ad banner. Shows nothing; records each call and
// reports the banner and screen sizes of the settings.
class GooglePlayAdMobClass {
public:
    static constexpr const char* kClassPath = "jp/co/velta/hollowick/GooglePlayAdMob";

    explicit GooglePlayAdMobClass(const HostSettings::Banner& banner) : mBanner(banner) {}

    // "show_s", "hide_s" ()V and "getBannerSize_s" ()String.
    void registerMethods(JavaRuntime& runtime);

    // The names of the methods called, in order.
    std::vector<std::string> calls() const;
    bool isShown() const;
    // {"bannerWidth", "bannerHeight", "screenWidth", "screenHeight"} in pixels.
    std::string bannerSizeJson() const;

private:
    void record(const std::string& call, bool shown);

    HostSettings::Banner mBanner;
    mutable std::mutex mMutex;
    std::vector<std::string> mCalls;
    bool mShown = false;
};

}  // namespace host
