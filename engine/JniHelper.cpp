/*
 * Gives native code on any thread a usable JNIEnv, looks up static Java methods and converts
 * strings both ways. All of it rests on one process-wide VM pointer, which must be installed
 * before the first lookup. getEnv attaches a thread the VM does not know yet and notes that in a
 * thread-local object, whose destructor detaches the thread when it exits. Lookups report failure
 * by their return value and leave no Java exception pending.
 */
#include "engine/JniHelper.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/ModifiedUtf8.h"

namespace engine {

namespace {

// Atomic because any thread may read it while another installs or removes the VM.
std::atomic<JavaVM*> installedVM{nullptr};

// Detaches, at the exit of a thread getEnv attached, what it attached, unless that VM has been
// uninstalled meanwhile (its owner then reclaims the thread's env).
class AttachedThread {
public:
    // mVM is set only for threads that getEnv attached itself. A thread that Java created, or that
    // other code attached, keeps null here and is not detached.
    ~AttachedThread() {
        if (mVM != nullptr && installedVM.load() == mVM)
            mVM->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { mVM = vm; }

private:
    JavaVM* mVM = nullptr;
};

// One object per thread. Its destructor runs at thread exit, which is what triggers the detach.
thread_local AttachedThread attachedThread;

// A failed lookup leaves a Java exception pending; no further JNI call is allowed until it is
// cleared.
void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    installedVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return installedVM.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = installedVM.load();
    if (vm == nullptr) {
        log("JniHelper: no Java VM installed");
        return nullptr;
    }
    void* env = nullptr;
    // Asks before attaching: a thread that already has an env must not be marked for detaching at
    // its exit. Only JNI_EDETACHED leads on to the attach.
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK)
        return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        log("JniHelper: could not attach the thread to the Java VM");
        return nullptr;
    }
    // Noted only after the attach succeeded, so that the exit of the thread detaches nothing it
    // never attached.
    attachedThread.attachedTo(vm);
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    // Emptied first, so that every failing path leaves null fields and not those of an earlier
    // lookup.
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
        // On success this reference passes to the caller through info; here nobody else would
        // delete it. On a natively attached thread local references are not freed by a return to
        // Java, so they would pile up.
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

// Null is tested before getEnv, so a null string neither attaches the thread nor logs.
std::string JniHelper::jstring2string(jstring text) {
    if (text == nullptr)
        return {};
    return jstring2string(getEnv(), text);
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (text == nullptr || env == nullptr)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr)
        return {};
    // Copied with the length in bytes that JNI reports, and before the release, after which chars
    // is no longer valid.
    const std::string modified(chars, static_cast<size_t>(env->GetStringUTFLength(text)));
    env->ReleaseStringUTFChars(text, chars);
    return ModifiedUtf8::toUtf8(modified);
}

// A NUL inside the text is written as the two bytes C0 80 in modified UTF-8: "a", NUL, "b" becomes
// 61 C0 80 62, so NewStringUTF does not stop early.
jstring JniHelper::string2jstring(JNIEnv* env, const std::string& text) {
    if (env == nullptr)
        return nullptr;
    // Modified UTF-8 holds no zero byte, so the C string carries the whole text.
    return env->NewStringUTF(ModifiedUtf8::fromUtf8(text).c_str());
}

}  // namespace engine
