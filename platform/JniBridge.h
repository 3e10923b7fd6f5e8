#pragma once

#include <jni.h>

#include <string>
#include <vector>

// Static calls into the app's Android classes, made the way every bridge makes them: the method
// is found by class path, name and JNI signature; text arguments cross as Java strings made from
// UTF-8 and a text answer comes back as UTF-8; every local reference the call made (class,
// argument strings, answer) is deleted before it returns. Each call answers false, leaving the
// answer at its zero value, when the class or method is missing (logged by the lookup), when the
// Java method threw (logged, and the exception cleared), or when a text answer is null. Any
// thread: each call works with the calling thread's own env (the billing code calls from its
// own thread).
class JniBridge {
public:
    using Arguments = std::vector<std::string>;

    static bool callStaticVoidMethod(const char* classPath, const char* method,
                                     const char* signature, const Arguments& arguments = {});
    static bool callStaticStringMethod(const char* classPath, const char* method,
                                       const char* signature, const Arguments& arguments,
                                       std::string& answer);
    static bool callStaticIntMethod(const char* classPath, const char* method,
                                    const char* signature, const Arguments& arguments,
                                    jint& answer);
    static bool callStaticFloatMethod(const char* classPath, const char* method,
                                      const char* signature, const Arguments& arguments,
                                      jfloat& answer);
    static bool callStaticBooleanMethod(const char* classPath, const char* method,
                                        const char* signature, const Arguments& arguments,
                                        bool& answer);

    // The UTF-8 text of a Java string handed to an exported native function, read through that
    // call's own env (any thread); "" for null. Does not delete the reference.
    static std::string toUTF8(JNIEnv* env, jstring text);
    // A Java string of the whole UTF-8 text for an exported native function to answer with.
    static jstring toJava(JNIEnv* env, const std::string& text);
};
