/*
 * Gives host tests typed calls into static Java methods, a capture of the engine log, and a
 * fixture that runs the app's Android side on a temporary data folder. A typed call hands a small
 * body to one shared routine, which looks the method up, builds the Java strings, runs the body
 * and deletes the references. A virtual machine must be installed in JniHelper first, which the
 * fixture's app does. The fixture's tear-down counts what is still held, so a call that leaks
 * fails its test.
 */
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "host/AndroidApp.h"
#include "support/DrainUntil.h"
#include "support/TemporaryFolder.h"

namespace hosttest {

using ::TemporaryFolder;

// Calls a static Java method exactly as the game's bridges do: JniHelper lookup, strings made
// by JniHelper (modified UTF-8), the varargs CallStatic<Type>Method, the answer converted, and
// every local reference deleted. A missing method gives the type's zero value (and found = false).
class Bridge {
public:
    // Pass found to tell a missing method from one that answered with an empty string, since both
    // return an empty text.
    static std::string callString(const char* className, const char* method, const char* signature,
                                  const std::vector<std::string>& arguments = {},
                                  bool* found = nullptr) {
        std::string answer;
        call(className, method, signature, arguments, found,
             [&answer](engine::JniMethodInfo& info, const std::vector<jstring>& strings) {
                 jstring result = static_cast<jstring>(
                     dispatch<jobject>(info, strings, &JNIEnv::CallStaticObjectMethod));
                 answer = engine::JniHelper::jstring2string(result);
                 info.env->DeleteLocalRef(result);
             });
        return answer;
    }
    static jint callInt(const char* className, const char* method, const char* signature,
                        const std::vector<std::string>& arguments = {}) {
        jint answer = 0;
        call(className, method, signature, arguments, nullptr,
             [&answer](engine::JniMethodInfo& info, const std::vector<jstring>& strings) {
                 answer = dispatch<jint>(info, strings, &JNIEnv::CallStaticIntMethod);
             });
        return answer;
    }
    static jfloat callFloat(const char* className, const char* method, const char* signature) {
        jfloat answer = 0;
        call(className, method, signature, {}, nullptr,
             [&answer](engine::JniMethodInfo& info, const std::vector<jstring>& strings) {
                 answer = dispatch<jfloat>(info, strings, &JNIEnv::CallStaticFloatMethod);
             });
        return answer;
    }
    // A missing method reads as false, so a test that expects false needs another that gets true
    // from the same method.
    static bool callBoolean(const char* className, const char* method, const char* signature,
                            const std::vector<std::string>& arguments = {}) {
        jboolean answer = JNI_FALSE;
        call(className, method, signature, arguments, nullptr,
             [&answer](engine::JniMethodInfo& info, const std::vector<jstring>& strings) {
                 answer = dispatch<jboolean>(info, strings, &JNIEnv::CallStaticBooleanMethod);
             });
        return answer != JNI_FALSE;
    }
    static void callVoid(const char* className, const char* method, const char* signature,
                         const std::vector<std::string>& arguments = {}) {
        call(className, method, signature, arguments, nullptr,
             [](engine::JniMethodInfo& info, const std::vector<jstring>& strings) {
                 dispatch<void>(info, strings, &JNIEnv::CallStaticVoidMethod);
             });
    }

private:
    using Body = std::function<void(engine::JniMethodInfo&, const std::vector<jstring>&)>;

    // Shared frame of the typed calls. On a failed lookup the body never runs, so the caller's
    // answer keeps its initial zero or empty value, and nothing is deleted because the helper
    // leaves no reference behind.
    static void call(const char* className, const char* method, const char* signature,
                     const std::vector<std::string>& arguments, bool* found, const Body& body) {
        engine::JniMethodInfo info;
        const bool exists =
            engine::JniHelper::getStaticMethodInfo(info, className, method, signature);
        if (found != nullptr)
            *found = exists;
        if (!exists)
            return;
        std::vector<jstring> strings;
        for (const std::string& argument : arguments) {
            strings.push_back(engine::JniHelper::string2jstring(info.env, argument));
        }
        body(info, strings);
        // The arguments may go only after the body has run, as the Java call still reads them. The
        // class reference from the lookup has to be deleted here too.
        for (jstring string : strings)
            info.env->DeleteLocalRef(string);
        info.env->DeleteLocalRef(info.classID);
    }

    // Varargs cannot be built from a vector at run time, so each argument count has its own call.
    // It serves signatures of zero to three String arguments: two strings, for example, take case
    // 2 and pass s[0] and s[1]. The signature must ask for the same number, as varargs carry no
    // count.
    template <typename Result, typename Method>
    static Result dispatch(engine::JniMethodInfo& info, const std::vector<jstring>& s,
                           Method method) {
        JNIEnv* env = info.env;
        switch (s.size()) {
            case 0:
                return (env->*method)(info.classID, info.methodID);
            case 1:
                return (env->*method)(info.classID, info.methodID, s[0]);
            case 2:
                return (env->*method)(info.classID, info.methodID, s[0], s[1]);
            default:
                return (env->*method)(info.classID, info.methodID, s[0], s[1], s[2]);
        }
    }
};

using ::waitUntil;

// Lines of the engine log, captured while the object lives.
class LogCapture {
public:
    // The sink keeps a pointer to this object, so the destructor must remove it before the members
    // go. The lock lets other threads log meanwhile.
    LogCapture() {
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mMutex);
            mLines.push_back(line);
        });
    }
    // Clears the sink rather than restoring an earlier one, so captures must not overlap.
    ~LogCapture() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }
    bool contains(const std::string& text) const {
        for (const std::string& line : lines()) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};

// The app's Android side on a fresh data folder, installed in JniHelper. Every test ends by
// checking that the main thread's environment holds no local reference and no string buffer.
class AndroidAppTest : public testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->reset();
        settings.dataFolder = folder.file("data");
        adjustSettings(settings);
        app = std::make_unique<host::AndroidApp>(settings);
    }

    // The counts are read while the app still exists, since they come from its environment. The
    // descriptions are gathered first and shown only if a count is not zero.
    void TearDown() override {
        host::JniEnvironment& environment = app->mainEnvironment();
        std::string held;
        for (const std::string& line : environment.describeHeld())
            held += line + "\n";
        EXPECT_EQ(environment.liveLocalReferenceCount(), 0u) << held;
        EXPECT_EQ(environment.outstandingStringCharsCount(), 0u) << held;
        app.reset();
        engine::FileUtils::getInstance()->reset();
    }

    // Runs after the data folder is set and before the app is built, so an override can change any
    // setting, the folder included.
    virtual void adjustSettings(host::HostSettings&) {}

    TemporaryFolder folder;
    host::HostSettings settings;
    std::unique_ptr<host::AndroidApp> app;
};

}  // namespace hosttest
