/*
 * Keeps C++ functions under class path, method name and JNI signature so that native code can call
 * them as static Java methods, and finds exported native functions by their mangled names. The
 * address of a registered JavaMethod serves as its method ID, and mMethods holds the live
 * addresses so that an ID can be checked before use. The typed register functions wrap a plain C++
 * function in a body that returns a jvalue, then hand it to registerStaticMethod. One mutex guards
 * the two method tables, another the map from threads to environments.
 */
#include "host/JavaRuntime.h"

#include <dlfcn.h>

#include <cassert>
#include <cstdint>
#include <cstdio>

#include "engine/Log.h"

namespace host {

namespace {

// Reads one field type at position; false when the text there is not one.
bool readType(const std::string& signature, size_t& position, std::string& type) {
    // On success position stands just past the type: for "[BI" from 0, the bracket is skipped, B
    // is accepted, type becomes "[B" and position 2. On failure position may already have moved
    // past brackets.
    const size_t start = position;
    while (position < signature.size() && signature[position] == '[')
        ++position;
    if (position >= signature.size())
        return false;
    const char letter = signature[position];
    if (letter == 'L') {
        const size_t end = signature.find(';', position);
        // Rejects a class name without its closing ';' as well as the empty name "L;".
        if (end == std::string::npos || end == position + 1)
            return false;
        position = end + 1;
    } else if (std::string("ZBCSIJFD").find(letter) != std::string::npos) {
        ++position;
    } else {
        return false;
    }
    type = signature.substr(start, position - start);
    return true;
}

// The UTF-16 code units of UTF-8 text (malformed bytes pass as themselves).
std::vector<uint16_t> utf16(const std::string& text) {
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80    ? 1
                              : lead >= 0xf0 ? 4
                              : lead >= 0xe0 ? 3
                              : lead >= 0xc0 ? 2
                                             : 1;
        // The mask keeps the payload bits of the lead byte: 0x1f for a length of 2, 0x0f for 3,
        // 0x07 for 4. The bytes c3 a9 give 3, then (3 << 6) | 0x29 = 0xe9.
        uint32_t point = length == 1 ? lead : lead & (0x3f >> (length - 1));
        // A sequence cut off by the end of the text passes its lead byte alone, and the loop goes
        // on with the next byte, so nothing is read past the end.
        if (i + length > text.size()) {
            units.push_back(lead);
            ++i;
            continue;
        }
        for (size_t k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        // Points beyond 16 bits become a surrogate pair: 0x1f600 leaves 0xf600, which splits into
        // 0xd83d and 0xde00.
        if (point >= 0x10000) {
            point -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xd800 + (point >> 10)));
            units.push_back(static_cast<uint16_t>(0xdc00 + (point & 0x3ff)));
        } else {
            units.push_back(static_cast<uint16_t>(point));
        }
        i += length;
    }
    return units;
}

// JNI's mangling of names into C identifiers.
std::string mangle(const std::string& text) {
    std::string out;
    for (const uint16_t c : utf16(text)) {
        if (c == '/') {
            out += '_';
        } else if (c == '_') {
            // A plain '_' already stands for '/', so a real underscore needs an escape to keep
            // "a/b" and "a_b" apart.
            out += "_1";
        } else if (c == ';') {
            out += "_2";
        } else if (c == '[') {
            out += "_3";
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += static_cast<char>(c);
        } else {
            // One UTF-16 unit gives "_0" and four lower-case hex digits, so 0xe9 becomes "_000e9";
            // with the terminator that is 7 of the 8 chars. A surrogate pair gives two such
            // escapes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_0%04x", c);
            out += escaped;
        }
    }
    return out;
}

std::string dotted(std::string classPath) {
    for (char& c : classPath) {
        if (c == '/')
            c = '.';
    }
    return classPath;
}

// Clears the union through its 64-bit member, so a body that then sets a narrower one leaves no
// stray bits in the rest.
jvalue noValue() {
    jvalue value;
    value.j = 0;
    return value;
}

}  // namespace

std::string JavaCall::stringArgument(size_t index) const {
    const jvalue& value = argument(index, 'L');
    return mEnvironment.stringValue(value.l, mMethod.name.c_str());
}

jint JavaCall::intArgument(size_t index) const {
    return argument(index, 'I').i;
}

// The caller must ask for an index and type that the signature has; only an assert checks this, so
// builds with NDEBUG don't. Just the first character is compared: 'L' accepts a reference of any
// class, but not an array, whose type starts with '['.
const jvalue& JavaCall::argument(size_t index, char type) const {
    assert(index < mArguments.size() && mMethod.argumentTypes[index][0] == type);
    (void)type;
    return mArguments[index];
}

JavaRuntime::JavaRuntime()
    : mMainEnvironment(std::make_unique<JniEnvironment>(*this)),
      mVirtualMachine(std::make_unique<JavaVirtualMachine>(*this)) {}

JavaRuntime::~JavaRuntime() = default;

// The signature must be well formed. It is parsed before the lock is taken, and registering the
// same class, name and signature again replaces the earlier method.
void JavaRuntime::registerStaticMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, JavaMethodBody body) {
    auto method = std::make_unique<JavaMethod>();
    method->classPath = classPath;
    method->name = name;
    method->signature = signature;
    method->body = std::move(body);
    const bool parsed = parseSignature(signature, method->argumentTypes, method->resultType);
    assert(parsed && "malformed JNI signature");
    (void)parsed;
    std::lock_guard<std::mutex> lock(mMutex);
    // The first method registered for a class path also creates the class, which is what hasClass
    // looks for.
    auto& slot = mClasses[classPath][MethodKey(name, signature)];
    // The old address has to leave mMethods before the slot is overwritten, because that
    // assignment frees the old method and its ID must no longer be found.
    if (slot)
        mMethods.erase(slot.get());
    // Inserted before the move, after which method.get() would be null.
    mMethods.insert(method.get());
    slot = std::move(method);
}

// The signature must not be empty, as back() reads its last character. The body is copied into the
// wrapper and lives as long as the registered method.
void JavaRuntime::registerVoidMethod(const std::string& classPath, const std::string& name,
                                     const std::string& signature,
                                     std::function<void(const JavaCall&)> body) {
    assert(signature.back() == 'V');
    registerStaticMethod(classPath, name, signature, [body](JavaCall& call) {
        body(call);
        return noValue();
    });
}

// The returned text becomes a Java string made by the environment of the calling thread, not by
// the main one.
void JavaRuntime::registerStringMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature,
                                       std::function<std::string(const JavaCall&)> body) {
    static const std::string stringResult = ")Ljava/lang/String;";
    assert(signature.size() > stringResult.size() &&
           signature.compare(signature.size() - stringResult.size(), stringResult.size(),
                             stringResult) == 0);
    registerStaticMethod(classPath, name, signature, [body](JavaCall& call) {
        jvalue value = noValue();
        value.l = call.environment().newString(body(call));
        return value;
    });
}

void JavaRuntime::registerIntMethod(const std::string& classPath, const std::string& name,
                                    const std::string& signature,
                                    std::function<jint(const JavaCall&)> body) {
    assert(signature.back() == 'I');
    registerStaticMethod(classPath, name, signature, [body](JavaCall& call) {
        jvalue value = noValue();
        value.i = body(call);
        return value;
    });
}

void JavaRuntime::registerFloatMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature,
                                      std::function<jfloat(const JavaCall&)> body) {
    assert(signature.back() == 'F');
    registerStaticMethod(classPath, name, signature, [body](JavaCall& call) {
        jvalue value = noValue();
        value.f = body(call);
        return value;
    });
}

// The last character of the signature is compared, so an array result such as "()[Z" would pass
// this check too.
void JavaRuntime::registerBooleanMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature,
                                        std::function<bool(const JavaCall&)> body) {
    assert(signature.back() == 'Z');
    registerStaticMethod(classPath, name, signature, [body](JavaCall& call) {
        jvalue value = noValue();
        value.z = body(call) ? JNI_TRUE : JNI_FALSE;
        return value;
    });
}

JniEnvironment* JavaRuntime::currentThreadEnvironment() const {
    std::lock_guard<std::mutex> lock(mThreadsMutex);
    const auto found = mThreadEnvironments.find(std::this_thread::get_id());
    return found == mThreadEnvironments.end() ? nullptr : found->second;
}

// Emplace leaves an existing entry alone, so a second environment made on the same thread doesn't
// displace the first.
void JavaRuntime::enterEnvironment(JniEnvironment& environment) {
    std::lock_guard<std::mutex> lock(mThreadsMutex);
    mThreadEnvironments.emplace(std::this_thread::get_id(), &environment);
}

// Searches by environment instead of by thread ID, so one that never got an entry removes nothing,
// and the entry goes even when another thread makes this call.
void JavaRuntime::leaveEnvironment(JniEnvironment& environment) {
    std::lock_guard<std::mutex> lock(mThreadsMutex);
    for (auto it = mThreadEnvironments.begin(); it != mThreadEnvironments.end(); ++it) {
        if (it->second == &environment) {
            mThreadEnvironments.erase(it);
            return;
        }
    }
}

bool JavaRuntime::hasClass(const std::string& classPath) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mClasses.count(classPath) != 0;
}

// The pointer outlives the lock: it stays valid until the same method is registered again or the
// runtime is destroyed.
const JavaMethod* JavaRuntime::findStaticMethod(const std::string& classPath,
                                                const std::string& name,
                                                const std::string& signature) const {
    std::lock_guard<std::mutex> lock(mMutex);
    const auto javaClass = mClasses.find(classPath);
    if (javaClass == mClasses.end())
        return nullptr;
    const auto method = javaClass->second.find(MethodKey(name, signature));
    return method == javaClass->second.end() ? nullptr : method->second.get();
}

// The ID is only compared as an address, never dereferenced, so an unknown or null one gives null.
const JavaMethod* JavaRuntime::methodForID(jmethodID id) const {
    const auto* method = reinterpret_cast<const JavaMethod*>(id);
    std::lock_guard<std::mutex> lock(mMutex);
    return mMethods.count(method) != 0 ? method : nullptr;
}

// "(I[BLjava/lang/String;)V" gives the arguments "I", "[B" and "Ljava/lang/String;" and the result
// "V". When it answers false, arguments may hold the types read so far.
bool JavaRuntime::parseSignature(const std::string& signature, std::vector<std::string>& arguments,
                                 std::string& result) {
    arguments.clear();
    result.clear();
    if (signature.empty() || signature[0] != '(')
        return false;
    size_t position = 1;
    while (position < signature.size() && signature[position] != ')') {
        std::string type;
        if (!readType(signature, position, type))
            return false;
        arguments.push_back(type);
    }
    if (position >= signature.size())
        return false;
    ++position;
    // Void is handled here because readType doesn't know 'V', which makes it malformed as an
    // argument or array element.
    if (position + 1 == signature.size() && signature[position] == 'V') {
        result = "V";
        return true;
    }
    // The result type must end the signature, so "()II" is malformed.
    return readType(signature, position, result) && position == signature.size();
}

// The class path "com/example/My_App" and the name "run" give "Java_com_example_My_1App_run".
std::string JavaRuntime::nativeShortName(const std::string& classPath, const std::string& name) {
    return "Java_" + mangle(classPath) + "_" + mangle(name);
}

// Only the text between the parentheses is mangled: "(I[B)V" adds "__I_3B", and "()V" adds just
// "__". The result type plays no part, so methods that differ only in it share a name.
std::string JavaRuntime::nativeLongName(const std::string& classPath, const std::string& name,
                                        const std::string& signature) {
    const size_t close = signature.find(')');
    const std::string arguments =
        close == std::string::npos ? std::string() : signature.substr(1, close - 1);
    return nativeShortName(classPath, name) + "__" + mangle(arguments);
}

// The short name wins when both are exported. It carries no argument types, so overloads of a
// native method can be told apart only by their long names.
void* JavaRuntime::findNative(const std::string& classPath, const std::string& name,
                              const std::string& signature) const {
    const std::string shortName = nativeShortName(classPath, name);
    const std::string longName = nativeLongName(classPath, name, signature);
    // The executables export their symbols, so the process itself is the "loaded library".
    if (void* symbol = ::dlsym(RTLD_DEFAULT, shortName.c_str()))
        return symbol;
    if (void* symbol = ::dlsym(RTLD_DEFAULT, longName.c_str()))
        return symbol;
    engine::log(
        "java.lang.UnsatisfiedLinkError: No implementation found for %s.%s%s (tried %s and %s)",
        dotted(classPath).c_str(), name.c_str(), signature.c_str(), shortName.c_str(),
        longName.c_str());
    return nullptr;
}

}  // namespace host
