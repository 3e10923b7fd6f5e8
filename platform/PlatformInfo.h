#pragma once

#include <string>

// Device data from the app's main activity (class path HOLLOWICK_ACTIVITY_CLASS, a build
// setting). Each getter answers the activity's text, or "" when the activity or its method is
// missing. Main thread only.
//
// The activity's native methods are exported here as well, under the names that the same
// class path gives: four fixed feature switches and setPemFilePath, which hands the game
// manager the certificate bundle path of the blocking server request.
class PlatformInfo {
public:
    // The device type code of this build (Android).
    static int getDeviceType() { return 2; }
    static std::string getDeviceModel();
    static std::string getDeviceName();
    static std::string getDeviceID();
    // A UUID text.
    static std::string getUUID();

    // The feature switches the activity reads at start-up.
    static constexpr bool ENABLE_MAT = true;
    static constexpr bool ENABLE_TAPJOY = false;
    static constexpr bool TAPJOY_DEBUG = false;
    static constexpr bool ENABLE_FACEBOOK = true;
};
