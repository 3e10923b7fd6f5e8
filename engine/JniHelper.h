#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A static Java method found by JniHelper::getStaticMethodInfo. The caller owns the local
// reference classID and deletes it (env->DeleteLocalRef) when the call is done.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's way into the app's Java side: finds static methods by class path, name and JNI
// signature, and converts Java strings to UTF-8. The Android side (on this machine, host/)
// installs the process's JavaVM at start-up; every call works with the calling thread's own
// JNIEnv, so these may be called from any thread.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's env. A thread without one is attached to the VM, and detached again
    // when it exits. Null (and a log line) when no VM is installed or attaching fails.
    static JNIEnv* getEnv();

    // Fills info and answers true when the class and its static method exist. Otherwise logs
    // what was missing, clears the Java exception the failed lookup raised, releases what it
    // made and answers false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // Texts cross the boundary here, and only here, converted between the game's standard
    // UTF-8 and the JNI's modified UTF-8 (engine/ModifiedUtf8.h), which a device's JNI demands.

    // The UTF-8 text of a Java string, through the calling thread's env or the given one; ""
    // for null. Does not delete the reference.
    static std::string jstring2string(jstring text);
    static std::string jstring2string(JNIEnv* env, jstring text);
    // A new local Java string of the whole text, NUL bytes and characters beyond U+FFFF
    // included; null when env is null. The caller deletes it.
    static jstring string2jstring(JNIEnv* env, const std::string& text);
};

}  // namespace engine
