#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace host {

class JavaRuntime;
class JniEnvironment;

// The process's JavaVM, without a JVM: the invocation table (GetEnv, AttachCurrentThread,
// DetachCurrentThread) over the runtime's per-thread environments. A thread that has an
// environment (the main thread, the app's Android threads) gets it from GetEnv; any other thread
// gets JNI_EDETACHED until it attaches, which makes it an environment of its own.
class JavaVirtualMachine {
public:
    explicit JavaVirtualMachine(JavaRuntime& runtime);
    ~JavaVirtualMachine();
    JavaVirtualMachine(const JavaVirtualMachine&) = delete;
    JavaVirtualMachine& operator=(const JavaVirtualMachine&) = delete;

    JavaVM* vm() { return &mVM; }
    static JavaVirtualMachine& from(JavaVM* vm);

    // The calling thread's environment (JNI_OK), or null and JNI_EDETACHED.
    jint getEnv(JNIEnv** env);
    // The calling thread's environment, made for it when it has none.
    jint attachCurrentThread(JNIEnv** env);
    // Drops the environment AttachCurrentThread made for the calling thread, and with it the
    // thread's local references. JNI_ERR for a thread it did not attach.
    jint detachCurrentThread();

    // Threads attached and not yet detached.
    size_t attachedThreadCount() const;

private:
    JavaRuntime& mRuntime;
    JNIInvokeInterface_ mFunctions;
    JavaVM mVM;
    mutable std::mutex mMutex;
    std::map<std::thread::id, std::unique_ptr<JniEnvironment>> mAttached;
};

}  // namespace host
