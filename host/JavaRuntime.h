#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "host/JavaVirtualMachine.h"
#include "host/JniEnvironment.h"

namespace host {

struct JavaMethod;

// One call of a registered static method: the caller's environment and the arguments read
// from the caller's variadic list or array, typed by the method's signature.
class JavaCall {
public:
    JavaCall(JniEnvironment& environment, const JavaMethod& method, std::vector<jvalue> arguments)
        : mEnvironment(environment), mMethod(method), mArguments(std::move(arguments)) {}

    JniEnvironment& environment() const { return mEnvironment; }
    const JavaMethod& method() const { return mMethod; }
    // The UTF-8 text of a String argument; "" for null.
    std::string stringArgument(size_t index) const;
    jint intArgument(size_t index) const;

private:
    const jvalue& argument(size_t index, char type) const;

    JniEnvironment& mEnvironment;
    const JavaMethod& mMethod;
    std::vector<jvalue> mArguments;
};

using JavaMethodBody = std::function<jvalue(JavaCall&)>;

// A static method of a class of the app's Android side, implemented in C++.
struct JavaMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    // One JNI type per argument ("I", "Ljava/lang/String;", "[B"...) and the result type.
    std::vector<std::string> argumentTypes;
    std::string resultType;
    JavaMethodBody body;
};

// The Java side of the process without a JVM: the registry of classes and their static
// methods, keyed by class path, method name and JNI signature, the JNI environment of each
// thread that has one (the main thread's first), and the JavaVM that hands them out. Made on the
// main thread. Registration happens before the bridges call in.
class JavaRuntime {
public:
    JavaRuntime();
    ~JavaRuntime();
    JavaRuntime(const JavaRuntime&) = delete;
    JavaRuntime& operator=(const JavaRuntime&) = delete;

    // The environment of the thread that made the runtime.
    JniEnvironment& mainEnvironment() { return *mMainEnvironment; }
    // The process's JavaVM, as JNI_OnLoad receives it on the phone.
    JavaVirtualMachine& virtualMachine() { return *mVirtualMachine; }

    // The calling thread's environment, or null when it has none. An environment enters itself
    // here when made and leaves when destroyed; a thread has at most one (the first made).
    JniEnvironment* currentThreadEnvironment() const;
    void enterEnvironment(JniEnvironment& environment);
    void leaveEnvironment(JniEnvironment& environment);

    void registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, JavaMethodBody body);
    // Shorthands by result type; the signature's result must match.
    void registerVoidMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature,
                            std::function<void(const JavaCall&)> body);
    void registerStringMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature,
                              std::function<std::string(const JavaCall&)> body);
    void registerIntMethod(const std::string& classPath, const std::string& name,
                           const std::string& signature, std::function<jint(const JavaCall&)> body);
    void registerFloatMethod(const std::string& classPath, const std::string& name,
                             const std::string& signature,
                             std::function<jfloat(const JavaCall&)> body);
    void registerBooleanMethod(const std::string& classPath, const std::string& name,
                               const std::string& signature,
                               std::function<bool(const JavaCall&)> body);

    bool hasClass(const std::string& classPath) const;
    // Null when the class has no static method of that name and signature.
    const JavaMethod* findStaticMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature) const;
    // The method behind a method ID this runtime handed out, or null.
    const JavaMethod* methodForID(jmethodID id) const;

    // Splits a method signature into argument types and result type; false when malformed.
    static bool parseSignature(const std::string& signature, std::vector<std::string>& arguments,
                               std::string& result);
    // The names under which the VM looks for a native method: the short name, then the long
    // one with the mangled argument types.
    static std::string nativeShortName(const std::string& classPath, const std::string& name);
    static std::string nativeLongName(const std::string& classPath, const std::string& name,
                                      const std::string& signature);
    // The exported function of a native method, or null after logging an UnsatisfiedLinkError
    // line as the VM reports it.
    void* findNative(const std::string& classPath, const std::string& name,
                     const std::string& signature) const;

private:
    using MethodKey = std::pair<std::string, std::string>;
    mutable std::mutex mMutex;
    std::map<std::string, std::map<MethodKey, std::unique_ptr<JavaMethod>>> mClasses;
    std::unordered_set<const JavaMethod*> mMethods;
    mutable std::mutex mThreadsMutex;
    std::map<std::thread::id, JniEnvironment*> mThreadEnvironments;
    // After the table above: made after it and destroyed before it.
    std::unique_ptr<JniEnvironment> mMainEnvironment;
    std::unique_ptr<JavaVirtualMachine> mVirtualMachine;
};

}  // namespace host
