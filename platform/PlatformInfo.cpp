/*
 * The getters fetch text from the activity through activityText, while the exported functions run
 * when the activity calls its native methods. The four switches answer compile-time constants, so
 * they depend on no state or order of calls. Only setPemFilePath changes anything: it copies the
 * path out of the Java string and stores it in the game manager.
 */
#include "platform/PlatformInfo.h"

#include <jni.h>

#include "app/GameManager.h"
#include "platform/JniBridge.h"

#if !defined(HOLLOWICK_ACTIVITY_CLASS) || !defined(HOLLOWICK_ACTIVITY_NATIVE_PREFIX)
#error "the build defines the activity's class path and the prefix of its native names"
#endif

// The exported name of an activity native: the prefix made from the class path, "_", the name.
#define HOLLOWICK_JOIN_NAME(prefix, name) prefix##_##name
// The extra step is needed because ## pastes its operands unexpanded: joined directly, the result
// would start with the macro's own name. With a prefix Java_a_B, isEnableMAT becomes
// Java_a_B_isEnableMAT.
#define HOLLOWICK_EXPAND_JOIN_NAME(prefix, name) HOLLOWICK_JOIN_NAME(prefix, name)
#define ACTIVITY_NATIVE(name) HOLLOWICK_EXPAND_JOIN_NAME(HOLLOWICK_ACTIVITY_NATIVE_PREFIX, name)

namespace {

std::string activityText(const char* method) {
    std::string text;
    JniBridge::callStaticStringMethod(HOLLOWICK_ACTIVITY_CLASS, method, "()Ljava/lang/String;", {},
                                      text);
    return text;
}

jboolean toJava(bool value) {
    return value ? JNI_TRUE : JNI_FALSE;
}

}  // namespace

std::string PlatformInfo::getDeviceModel() {
    return activityText("getDeviceModel");
}

std::string PlatformInfo::getDeviceName() {
    return activityText("getDeviceName");
}

std::string PlatformInfo::getDeviceID() {
    return activityText("getDeviceID");
}

std::string PlatformInfo::getUUID() {
    return activityText("getUUID");
}

extern "C" {

JNIEXPORT jboolean JNICALL ACTIVITY_NATIVE(isEnableMAT)(JNIEnv*, jclass) {
    return toJava(PlatformInfo::ENABLE_MAT);
}

JNIEXPORT jboolean JNICALL ACTIVITY_NATIVE(isEnableTapjoy)(JNIEnv*, jclass) {
    return toJava(PlatformInfo::ENABLE_TAPJOY);
}

JNIEXPORT jboolean JNICALL ACTIVITY_NATIVE(tapjoyIsEnableDebug)(JNIEnv*, jclass) {
    return toJava(PlatformInfo::TAPJOY_DEBUG);
}

JNIEXPORT jboolean JNICALL ACTIVITY_NATIVE(isEnableFacebook)(JNIEnv*, jclass) {
    return toJava(PlatformInfo::ENABLE_FACEBOOK);
}

// Runs on an Android thread with that thread's env, not the main thread's, so the text is read
// here rather than through JniHelper.
JNIEXPORT void JNICALL ACTIVITY_NATIVE(setPemFilePath)(JNIEnv* env, jclass, jstring path) {
    // A null path, or characters the VM could not provide, leaves this empty, and the empty text
    // is still passed on.
    std::string text;
    if (path != nullptr) {
        const char* chars = env->GetStringUTFChars(path, nullptr);
        if (chars != nullptr) {
            // The copy must be made before the release, after which chars is no longer valid.
            text.assign(chars, static_cast<size_t>(env->GetStringUTFLength(path)));
            env->ReleaseStringUTFChars(path, chars);
        }
    }
    GameManager::getInstance().setPemFilePath(text);
}

}  // extern "C"
