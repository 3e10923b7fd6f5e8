#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace host {

class JavaRuntime;

// What a Java reference of this host points at: a class, a string (kept as its UTF-8 bytes) or
// a throwable.
struct JavaObject {
    enum class Kind { Class, String, Throwable };
    Kind kind = Kind::String;
    // The class path of a class or throwable, the text of a string.
    std::string text;
    // The message of a throwable.
    std::string message;
    // Creation order within its environment; local frames release by it.
    uint64_t serial = 0;
};

// One thread's JNIEnv, without a JVM. It fills the function table with what the bridges call
// (class and static method lookup, static calls of every result type bridges use, strings,
// local references, exceptions), dispatches static calls to the runtime's registered C++
// methods, and checks what CheckJNI checks on the phone: a JNI error (stale or foreign
// reference, a call on another thread or with an exception pending, a result type that does
// not match the method) logs "JNI DETECTED ERROR IN APPLICATION" and aborts. A table entry the
// host does not provide aborts the same way. Tests read the local-reference accounting.
class JniEnvironment {
public:
    // As many local references as a thread may hold at once, as on the phone.
    static constexpr size_t kLocalReferenceCapacity = 512;

    // The environment of the calling thread; it may only be used on that thread. It is the
    // thread's environment in the runtime (what JavaVM::GetEnv answers) for its lifetime.
    explicit JniEnvironment(JavaRuntime& runtime);
    ~JniEnvironment();
    JniEnvironment(const JniEnvironment&) = delete;
    JniEnvironment& operator=(const JniEnvironment&) = delete;

    JNIEnv* jni() { return &mEnv; }
    JavaRuntime& runtime() { return mRuntime; }
    static JniEnvironment& from(JNIEnv* env);

    // New local references, as the VM makes them for arguments of native methods.
    jstring newString(const std::string& utf8);
    jclass newClassReference(const std::string& classPath);
    // A reference to the pending exception (ExceptionOccurred); null when none is pending.
    jthrowable newExceptionReference();

    // The object behind a live local reference of this environment; null for a null reference.
    // Any other reference is a JNI error reported for function.
    const JavaObject* object(jobject reference, const char* function);
    // The characters of a string reference as standard UTF-8 ("" for null); a non-string is a
    // JNI error.
    const std::string& stringValue(jobject reference, const char* function);

    // Accounting: local references alive, GetStringUTFChars buffers not released, and one line
    // per thing still held (for a failing test's message).
    size_t liveLocalReferenceCount() const { return mLive.size(); }
    size_t outstandingStringCharsCount() const { return mStringChars.size(); }
    std::vector<std::string> describeHeld() const;

    // The pending Java exception, as raised by a failed lookup.
    void raise(const std::string& classPath, const std::string& message);
    bool hasPendingException() const { return mHasException; }
    std::string pendingExceptionText() const;
    void clearPendingException() { mHasException = false; }

    // Calls an exported native method (found by its JNI name, as the VM links it) on this
    // thread, the way Java code calling it would: a new local reference to the class first,
    // then the arguments (std::string becomes a new Java string). Locals the call made are
    // released when it returns and an exception it left pending is reported. Answers false,
    // after logging an UnsatisfiedLinkError, when no such function is exported.
    template <typename... Args>
    bool callNativeVoid(const std::string& classPath, const std::string& methodName,
                        const std::string& signature, const Args&... arguments);
    template <typename Result, typename... Args>
    bool callNative(Result& result, const std::string& classPath, const std::string& methodName,
                    const std::string& signature, const Args&... arguments);

    // Checks made at the top of every table entry: right thread, and no pending exception
    // unless the entry is one JNI allows then.
    void enter(const char* function, bool allowedWithPendingException = false);
    [[noreturn]] void fatal(const char* function, const std::string& what) const;

    // GetStringUTFChars / ReleaseStringUTFChars bookkeeping.
    const char* holdStringChars(const std::string& text);
    void releaseStringChars(const char* chars, const char* function);
    void deleteLocalReference(jobject reference);

private:
    jobject addLocal(std::unique_ptr<JavaObject> object, const char* function);
    void* nativeSymbol(const std::string& classPath, const std::string& methodName,
                       const std::string& signature);
    uint64_t frameMark() const { return mNextSerial; }
    void endNativeCall(const std::string& classPath, const std::string& methodName, uint64_t mark);

    jstring toJava(const std::string& text) { return newString(text); }
    template <typename Value>
    Value toJava(Value value) {
        return value;
    }

    JavaRuntime& mRuntime;
    std::thread::id mThread;
    JNINativeInterface_ mFunctions;
    JNIEnv mEnv;
    uint64_t mNextSerial = 1;
    std::unordered_map<const JavaObject*, std::unique_ptr<JavaObject>> mLive;
    struct HeldChars {
        std::unique_ptr<char[]> chars;
        uint64_t serial;
    };
    std::unordered_map<const char*, HeldChars> mStringChars;
    bool mHasException = false;
    std::string mExceptionClass;
    std::string mExceptionMessage;
};

template <typename... Args>
bool JniEnvironment::callNativeVoid(const std::string& classPath, const std::string& methodName,
                                    const std::string& signature, const Args&... arguments) {
    void* symbol = nativeSymbol(classPath, methodName, signature);
    if (symbol == nullptr)
        return false;
    using Function = void (*)(JNIEnv*, jclass, decltype(toJava(arguments))...);
    const uint64_t mark = frameMark();
    jclass javaClass = newClassReference(classPath);
    reinterpret_cast<Function>(symbol)(jni(), javaClass, toJava(arguments)...);
    endNativeCall(classPath, methodName, mark);
    return true;
}

template <typename Result, typename... Args>
bool JniEnvironment::callNative(Result& result, const std::string& classPath,
                                const std::string& methodName, const std::string& signature,
                                const Args&... arguments) {
    void* symbol = nativeSymbol(classPath, methodName, signature);
    if (symbol == nullptr)
        return false;
    static_assert(std::is_arithmetic<Result>::value,
                  "a reference returned by a native dies with its call's locals");
    using Function = Result (*)(JNIEnv*, jclass, decltype(toJava(arguments))...);
    const uint64_t mark = frameMark();
    jclass javaClass = newClassReference(classPath);
    result = reinterpret_cast<Function>(symbol)(jni(), javaClass, toJava(arguments)...);
    endNativeCall(classPath, methodName, mark);
    return true;
}

}  // namespace host
