/*
 * Implements the JNI invocation calls on top of the runtime's per-thread environments. A call
 * through the JavaVM table lands in a free function, which recovers the host object from reserved0
 * and hands over to its member function. The mutex guards the map of attached threads; that map
 * owns just the environments made by attaching, not those that the runtime got in another way.
 */
#include "host/JavaVirtualMachine.h"

#include <cstdlib>

#include "engine/Log.h"
#include "host/JavaRuntime.h"
#include "host/JniEnvironment.h"

namespace host {

namespace {

bool supportedVersion(jint version) {
    return version == JNI_VERSION_1_1 || version == JNI_VERSION_1_2 || version == JNI_VERSION_1_4 ||
           version == JNI_VERSION_1_6;
}

// The output is nulled before the version check, so JNI_EVERSION and JNI_EDETACHED both leave null
// in it.
jint GetEnv(JavaVM* vm, void** penv, jint version) {
    if (penv == nullptr)
        return JNI_ERR;
    *penv = nullptr;
    if (!supportedVersion(version))
        return JNI_EVERSION;
    JNIEnv* env = nullptr;
    const jint result = JavaVirtualMachine::from(vm).getEnv(&env);
    *penv = env;
    return result;
}

jint AttachCurrentThread(JavaVM* vm, void** penv, void*) {
    if (penv == nullptr)
        return JNI_ERR;
    JNIEnv* env = nullptr;
    const jint result = JavaVirtualMachine::from(vm).attachCurrentThread(&env);
    *penv = env;
    return result;
}

jint AttachCurrentThreadAsDaemon(JavaVM* vm, void** penv, void* args) {
    return AttachCurrentThread(vm, penv, args);
}

jint DetachCurrentThread(JavaVM* vm) {
    return JavaVirtualMachine::from(vm).detachCurrentThread();
}

jint DestroyJavaVM(JavaVM*) {
    return JNI_ERR;
}

}  // namespace

JavaVirtualMachine::JavaVirtualMachine(JavaRuntime& runtime) : mRuntime(runtime), mFunctions{} {
    // The way back from a JavaVM pointer to this object, which from() follows; it ties the table
    // to this address.
    mFunctions.reserved0 = this;
    mFunctions.DestroyJavaVM = DestroyJavaVM;
    mFunctions.AttachCurrentThread = AttachCurrentThread;
    mFunctions.DetachCurrentThread = DetachCurrentThread;
    mFunctions.GetEnv = GetEnv;
    mFunctions.AttachCurrentThreadAsDaemon = AttachCurrentThreadAsDaemon;
    mVM.functions = &mFunctions;
}

JavaVirtualMachine::~JavaVirtualMachine() = default;

JavaVirtualMachine& JavaVirtualMachine::from(JavaVM* vm) {
    if (vm == nullptr || vm->functions == nullptr || vm->functions->reserved0 == nullptr) {
        engine::log("JNI DETECTED ERROR IN APPLICATION: not a JavaVM of this host");
        std::abort();
    }
    return *static_cast<JavaVirtualMachine*>(vm->functions->reserved0);
}

jint JavaVirtualMachine::getEnv(JNIEnv** env) {
    JniEnvironment* environment = mRuntime.currentThreadEnvironment();
    *env = environment != nullptr ? environment->jni() : nullptr;
    return environment != nullptr ? JNI_OK : JNI_EDETACHED;
}

// A thread that already has an environment gets that one back and no map entry is added, so a
// later detach fails unless an earlier attach made it.
jint JavaVirtualMachine::attachCurrentThread(JNIEnv** env) {
    if (getEnv(env) == JNI_OK)
        return JNI_OK;
    // The environment registers itself with the runtime as this thread's.
    auto environment = std::make_unique<JniEnvironment>(mRuntime);
    *env = environment->jni();
    std::lock_guard<std::mutex> lock(mMutex);
    mAttached[std::this_thread::get_id()] = std::move(environment);
    return JNI_OK;
}

jint JavaVirtualMachine::detachCurrentThread() {
    // Declared outside the locked block so that the environment is destroyed after the mutex is
    // released; its destructor calls into the runtime.
    std::unique_ptr<JniEnvironment> environment;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mAttached.find(std::this_thread::get_id());
        if (found == mAttached.end())
            return JNI_ERR;
        environment = std::move(found->second);
        mAttached.erase(found);
    }
    return JNI_OK;
}

size_t JavaVirtualMachine::attachedThreadCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mAttached.size();
}

}  // namespace host
