#pragma once

#include <map>
#include <mutex>
#include <string>

#include "host/HostSettings.h"

namespace host {

class JavaRuntime;
class JniEnvironment;

// The app's main activity (class path HOLLOWICK_ACTIVITY_CLASS, a build setting): the device
// data the game reads, from the settings, and the activity's start-up calls into the game's
// native methods.
class AppActivityClass {
public:
    static constexpr const char* kClassPath = HOLLOWICK_ACTIVITY_CLASS;

    explicit AppActivityClass(const HostSettings::Device& device);

    // "getDeviceModel", "getDeviceName", "getDeviceID", "getUUID", each ()String.
    void registerMethods(JavaRuntime& runtime);

    std::string deviceModel() const { return mDevice.model; }
    std::string deviceName() const { return mDevice.name; }
    std::string deviceId() const { return mDevice.id; }
    // The UUID of the settings, or a new random (version 4) UUID on each call.
    std::string uuid() const;

    // What the activity does for the native side when it is created: reads the feature
    // switches (isEnableMAT, isEnableTapjoy, tapjoyIsEnableDebug, isEnableFacebook) and hands
    // over the certificate bundle path (setPemFilePath). A missing native is reported and
    // skipped.
    void onCreate(JniEnvironment& environment, const std::string& certificatePath);
    // The switches read by onCreate, by name; a missing one is absent.
    std::map<std::string, bool> featureSwitches() const;

private:
    HostSettings::Device mDevice;
    mutable std::mutex mMutex;
    std::map<std::string, bool> mSwitches;
};

}  // namespace host
