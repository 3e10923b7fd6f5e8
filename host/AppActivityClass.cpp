/*
 * Answers the game's questions about the device and, at start-up, asks the game's native methods
 * for feature switches. The device data is settled in the constructor, so the registered methods
 * read it without a lock; onCreate writes the switches later, under mMutex.
 */
#include "host/AppActivityClass.h"

#include "engine/Log.h"
#include "host/CryptoSupport.h"
#include "host/JavaRuntime.h"

namespace host {

AppActivityClass::AppActivityClass(const HostSettings::Device& device) : mDevice(device) {
    // Like the phone's per-install ID: 64 random bits as 16 hexadecimal digits.
    if (mDevice.id.empty())
        mDevice.id = hexEncode(randomBytes(8));
}

// The lambdas hold this, so the object must stay in place while the runtime can call them.
void AppActivityClass::registerMethods(JavaRuntime& runtime) {
    const char* const noArguments = "()Ljava/lang/String;";
    runtime.registerStringMethod(kClassPath, "getDeviceModel", noArguments,
                                 [this](const JavaCall&) { return deviceModel(); });
    runtime.registerStringMethod(kClassPath, "getDeviceName", noArguments,
                                 [this](const JavaCall&) { return deviceName(); });
    runtime.registerStringMethod(kClassPath, "getDeviceID", noArguments,
                                 [this](const JavaCall&) { return deviceId(); });
    runtime.registerStringMethod(kClassPath, "getUUID", noArguments,
                                 [this](const JavaCall&) { return uuid(); });
}

std::string AppActivityClass::uuid() const {
    if (!mDevice.uuid.empty())
        return mDevice.uuid;
    std::string bytes = randomBytes(16);
    // Byte 6 gets version 4 in its high half, 0xff becoming 0x4f; byte 8 gets the variant bits 10
    // on top, 0xff becoming 0xbf.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    const std::string digits = hexEncode(bytes);
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" +
           digits.substr(16, 4) + "-" + digits.substr(20);
}

void AppActivityClass::onCreate(JniEnvironment& environment, const std::string& certificatePath) {
    for (const char* name :
         {"isEnableMAT", "isEnableTapjoy", "tapjoyIsEnableDebug", "isEnableFacebook"}) {
        jboolean enabled = JNI_FALSE;
        // A switch skipped here keeps its value from an earlier onCreate, as the map is not
        // cleared.
        if (!environment.callNative(enabled, kClassPath, name, "()Z"))
            continue;
        engine::logDebug("AppActivity: %s = %s", name, enabled ? "true" : "false");
        // Locked only after the native call has returned, so native code may itself ask for
        // featureSwitches without a deadlock.
        std::lock_guard<std::mutex> lock(mMutex);
        mSwitches[name] = enabled != JNI_FALSE;
    }
    environment.callNativeVoid(kClassPath, "setPemFilePath", "(Ljava/lang/String;)V",
                               certificatePath);
}

std::map<std::string, bool> AppActivityClass::featureSwitches() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mSwitches;
}

}  // namespace host
