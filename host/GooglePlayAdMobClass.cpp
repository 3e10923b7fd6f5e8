/*
 * Stands in for the advertisement banner: it draws nothing, but logs the name of each call and
 * remembers whether the banner would be visible. The three Java methods all go through record,
 * which updates both under one lock.
 */
#include "host/GooglePlayAdMobClass.h"

#include "host/JavaRuntime.h"
#include "json/Json.h"

namespace host {

void GooglePlayAdMobClass::registerMethods(JavaRuntime& runtime) {
    runtime.registerVoidMethod(kClassPath, "show_s", "()V",
                               [this](const JavaCall&) { record("show_s", true); });
    runtime.registerVoidMethod(kClassPath, "hide_s", "()V",
                               [this](const JavaCall&) { record("hide_s", false); });
    runtime.registerStringMethod(kClassPath, "getBannerSize_s", "()Ljava/lang/String;",
                                 [this](const JavaCall&) {
                                     // Asking for the size must not change visibility, so the
                                     // current state is passed back in. isShown has released
                                     // mMutex before record locks it; a std::mutex cannot be
                                     // locked twice by one thread.
                                     record("getBannerSize_s", isShown());
                                     return bannerSizeJson();
                                 });
}

std::vector<std::string> GooglePlayAdMobClass::calls() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mCalls;
}

bool GooglePlayAdMobClass::isShown() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mShown;
}

std::string GooglePlayAdMobClass::bannerSizeJson() const {
    // json11 keeps objects sorted by key, so bannerHeight comes first in the text, whatever the
    // order here.
    return json11::Json(json11::Json::object{{"bannerWidth", mBanner.bannerWidth},
                                             {"bannerHeight", mBanner.bannerHeight},
                                             {"screenWidth", mBanner.screenWidth},
                                             {"screenHeight", mBanner.screenHeight}})
        .dump();
}

void GooglePlayAdMobClass::record(const std::string& call, bool shown) {
    std::lock_guard<std::mutex> lock(mMutex);
    mCalls.push_back(call);
    mShown = shown;
}

}  // namespace host
