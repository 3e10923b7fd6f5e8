#pragma once

#include <memory>

#include "host/AppActivityClass.h"
#include "host/EventTrackingClass.h"
#include "host/GooglePlayAdMobClass.h"
#include "host/GooglePlayDownloaderClass.h"
#include "host/GooglePlayPurchaseClass.h"
#include "host/HostSettings.h"
#include "host/JavaRuntime.h"

namespace host {

// The app's whole Android side: a Java runtime with every class of the app registered,
// made on the main thread from the settings. It installs the runtime's JavaVM in the engine's
// JniHelper for its lifetime.
class AndroidApp {
public:
    explicit AndroidApp(const HostSettings& settings);
    ~AndroidApp();
    AndroidApp(const AndroidApp&) = delete;
    AndroidApp& operator=(const AndroidApp&) = delete;

    JavaRuntime& runtime() { return mRuntime; }
    JniEnvironment& mainEnvironment() { return mRuntime.mainEnvironment(); }
    GooglePlayPurchaseClass& purchase() { return mPurchase; }
    GooglePlayDownloaderClass& downloader() { return mDownloader; }
    GooglePlayAdMobClass& adMob() { return mAdMob; }
    EventTrackingClass& eventTracking() { return mEventTracking; }
    AppActivityClass& activity() { return mActivity; }

private:
    // First, so that it outlives the classes' threads and registered methods.
    JavaRuntime mRuntime;
    GooglePlayPurchaseClass mPurchase;
    GooglePlayDownloaderClass mDownloader;
    GooglePlayAdMobClass mAdMob;
    EventTrackingClass mEventTracking;
    AppActivityClass mActivity;
};

}  // namespace host
