/*
 * Makes static Java calls for the other bridges, with one shared routine, callStatic, for lookup,
 * argument strings, exception check and cleanup. The public methods differ only in the JNI
 * function they hand to it as a lambda and in how they read the answer. Primitive answers go
 * through callStaticPrimitive; a text answer is an object reference, which callStaticStringMethod
 * converts and deletes itself. No state is shared between calls.
 */
#include "platform/JniBridge.h"

#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {

// Looks the method up, makes the argument strings, lets invoke make the call, and deletes the
// class and the strings. False when the lookup failed or the call left an exception.
template <typename Invoke>
bool callStatic(const char* classPath, const char* method, const char* signature,
                const JniBridge::Arguments& arguments, Invoke&& invoke) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, classPath, method, signature))
        return false;
    JNIEnv* env = info.env;
    std::vector<jstring> strings;
    // The JNI functions ending in A take their arguments as an array of jvalue, so a signature may
    // name only object parameters that accept a string. Both vectors hold the same references:
    // values for the call, strings for the cleanup.
    std::vector<jvalue> values(arguments.size());
    strings.reserve(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        strings.push_back(engine::JniHelper::string2jstring(env, arguments[i]));
        values[i].l = strings.back();
    }
    invoke(env, info.classID, info.methodID, values.data());
    // A Java exception stays pending after the call returns, and most JNI functions must not be
    // used until it is cleared, so this comes directly after invoke.
    const bool threw = env->ExceptionCheck() == JNI_TRUE;
    if (threw) {
        engine::log("JniBridge: %s.%s threw", classPath, method);
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    // Local references are otherwise freed only when native code returns to Java or the thread
    // detaches, so a long-running native thread could fill the limited reference table.
    for (jstring string : strings) {
        if (string != nullptr)
            env->DeleteLocalRef(string);
    }
    env->DeleteLocalRef(info.classID);
    return !threw;
}

// A call whose answer is a JNI primitive, read with the env's call function; 0 when not called.
template <typename Value>
bool callStaticPrimitive(const char* classPath, const char* method, const char* signature,
                         const JniBridge::Arguments& arguments,
                         Value (JNIEnv::*call)(jclass, jmethodID, const jvalue*),
                         Value& answer) {
    // Value is deduced from both call and answer, so the two must agree: a jint answer goes with
    // CallStaticIntMethodA.
    Value result = 0;
    const bool called = callStatic(
        classPath, method, signature, arguments,
        [&result, call](JNIEnv* env, jclass classID, jmethodID methodID, const jvalue* values) {
            result = (env->*call)(classID, methodID, values);
        });
    // After an exception the value returned by the JNI function means nothing, so it is replaced
    // by 0.
    answer = called ? result : 0;
    return called;
}

}  // namespace

bool JniBridge::callStaticVoidMethod(const char* classPath, const char* method,
                                     const char* signature, const Arguments& arguments) {
    return callStatic(classPath, method, signature, arguments,
                      [](JNIEnv* env, jclass classID, jmethodID methodID, const jvalue* values) {
                          env->CallStaticVoidMethodA(classID, methodID, values);
                      });
}

bool JniBridge::callStaticStringMethod(const char* classPath, const char* method,
                                       const char* signature, const Arguments& arguments,
                                       std::string& answer) {
    answer.clear();
    jobject result = nullptr;
    const bool called = callStatic(
        classPath, method, signature, arguments,
        [&result](JNIEnv* env, jclass classID, jmethodID methodID, const jvalue* values) {
            // This reference outlives callStatic, which deletes only the class and the argument
            // strings.
            result = env->CallStaticObjectMethodA(classID, methodID, values);
        });
    // Covers a failed lookup, where the lambda never ran, as well as a Java method that answered
    // null.
    if (result == nullptr)
        return false;
    if (called)
        answer = engine::JniHelper::jstring2string(static_cast<jstring>(result));
    // The env used inside callStatic is not kept, so it is fetched again; a local reference is
    // valid only on the thread that made it.
    engine::JniHelper::getEnv()->DeleteLocalRef(result);
    return called;
}


bool JniBridge::callStaticIntMethod(const char* classPath, const char* method,
                                    const char* signature, const Arguments& arguments,
                                    jint& answer) {
    return callStaticPrimitive(classPath, method, signature, arguments,
                               &JNIEnv::CallStaticIntMethodA, answer);
}

bool JniBridge::callStaticFloatMethod(const char* classPath, const char* method,
                                      const char* signature, const Arguments& arguments,
                                      jfloat& answer) {
    return callStaticPrimitive(classPath, method, signature, arguments,
                               &JNIEnv::CallStaticFloatMethodA, answer);
}

bool JniBridge::callStaticBooleanMethod(const char* classPath, const char* method,
                                        const char* signature, const Arguments& arguments,
                                        bool& answer) {
    // The JNI type is one byte wide and not a bool, so the answer is read into its own variable
    // and converted; a failed call leaves 0, which becomes false.
    jboolean result = JNI_FALSE;
    const bool called = callStaticPrimitive(classPath, method, signature, arguments,
                                            &JNIEnv::CallStaticBooleanMethodA, result);
    answer = result != JNI_FALSE;
    return called;
}

std::string JniBridge::toUTF8(JNIEnv* env, jstring text) {
    return engine::JniHelper::jstring2string(env, text);
}

jstring JniBridge::toJava(JNIEnv* env, const std::string& text) {
    // The new reference is left alive because the native function returns it to Java.
    return engine::JniHelper::string2jstring(env, text);
}
