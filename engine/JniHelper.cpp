#include "engine/JniHelper.h"

#include <atomic>

#include "engine/Log.h"

namespace engine {

namespace {

std::atomic<JNIEnv*> installedEnv{nullptr};

// A failed lookup leaves a Java exception pending; no further JNI call is allowed until it is
// cleared.
void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

}  // namespace

void JniHelper::setEnv(JNIEnv* env) {
    installedEnv.store(env);
}

JNIEnv* JniHelper::getEnv() {
    return installedEnv.load();
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        log("JniHelper: no JNI environment for %s.%s", className, methodName);
        return false;
    }
    jclass classID = env->FindClass(className);
    if (classID == nullptr) {
        log("JniHelper: class %s not found", className);
        clearPendingException(env);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (methodID == nullptr) {
        log("JniHelper: static method %s.%s%s not found", className, methodName, signature);
        clearPendingException(env);
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

std::string JniHelper::jstring2string(jstring text) {
    JNIEnv* env = getEnv();
    if (text == nullptr || env == nullptr)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr)
        return {};
    std::string result(chars, static_cast<size_t>(env->GetStringUTFLength(text)));
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace engine
