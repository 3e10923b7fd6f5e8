/*
 * Runs JNI calls made by native code against C++ objects and registered C++ methods. Table
 * functions first pass through environment(), which finds the JniEnvironment behind the JNIEnv and
 * checks the thread and the pending exception; then they look things up in the runtime or work on
 * the environment's own maps. Those maps own the local references and string buffers, and one
 * serial counter numbers both, so the end of a native call can drop what was made during it.
 * Misuse ends in a log line and abort(), while a failed class or method lookup leaves a pending
 * exception.
 */
#include "host/JniEnvironment.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/Log.h"
#include "engine/ModifiedUtf8.h"
#include "host/JavaRuntime.h"

namespace host {

namespace {

// Every slot of the function table first gets a stub that names its index and aborts, then the
// entries the host provides overwrite theirs. A stub has the exact type of its slot, since a
// call through a pointer of another function type is undefined.
constexpr size_t kTableSlots = sizeof(JNINativeInterface_) / sizeof(void*);
static_assert(sizeof(JNINativeInterface_) % sizeof(void*) == 0, "table of pointers");

[[noreturn]] void reportUnprovided(size_t slot) {
    engine::log(
        "JNI DETECTED ERROR IN APPLICATION: JNI function #%zu of JNINativeInterface_ (counting "
        "reserved0 as #0, in jni.h order) is not provided by this host",
        slot);
    std::abort();
}

// Left undefined: a slot type that matches neither specialisation below stops the build instead of
// getting a stub of the wrong type.
template <size_t Slot, class Function>
struct Unprovided;

template <size_t Slot, class Result, class... Arguments>
struct Unprovided<Slot, Result(Arguments...)> {
    static Result call(Arguments...) { reportUnprovided(Slot); }
};

// Matches slots that end in a C ellipsis, such as CallStaticIntMethod, whose type differs from the
// same list without it. Neither stub needs a return statement because reportUnprovided never
// returns.
template <size_t Slot, class Result, class... Arguments>
struct Unprovided<Slot, Result(Arguments..., ...)> {
    static Result call(Arguments..., ...) { reportUnprovided(Slot); }
};

// Initialises slot number Slot of the table: its conversion takes the slot's own type, so the
// stub is made for exactly that type; the reserved slots stay null.
template <size_t Slot>
struct SlotStub {
    template <class Function>
    operator Function*() const {
        return &Unprovided<Slot, Function>::call;
    }
    // For a void* slot the template above would fit too, with Function as void; the non-template
    // conversion is preferred, which is what keeps the reserved slots null.
    operator void*() const { return nullptr; }
};

// Expands to one SlotStub per index in slot order, so the first initialises reserved0 as #0 and
// the number a stub logs matches the field it sits in.
template <size_t... Slots>
JNINativeInterface_ makeStubs(std::index_sequence<Slots...>) {
    return JNINativeInterface_{SlotStub<Slots>{}...};
}

// Entry check shared by the table functions. With the default, a call made while an exception is
// pending aborts; the exception functions, DeleteLocalRef and ReleaseStringUTFChars pass true,
// since native code needs them to clean up in that state.
JniEnvironment& environment(JNIEnv* env, const char* function, bool allowedWithPending = false) {
    JniEnvironment& self = JniEnvironment::from(env);
    self.enter(function, allowedWithPending);
    return self;
}

jint GetVersion(JNIEnv* env) {
    environment(env, "GetVersion");
    return JNI_VERSION_1_6;
}

jclass FindClass(JNIEnv* env, const char* name) {
    JniEnvironment& self = environment(env, "FindClass");
    if (name == nullptr)
        self.fatal("FindClass", "class name is null");
    // A miss is not fatal here: null comes back with an exception pending, and native code has to
    // clear it before it calls an entry that does not allow one.
    if (!self.runtime().hasClass(name)) {
        self.raise("java/lang/NoClassDefFoundError", name);
        return nullptr;
    }
    return self.newClassReference(name);
}

jmethodID GetStaticMethodID(JNIEnv* env, jclass clazz, const char* name, const char* signature) {
    JniEnvironment& self = environment(env, "GetStaticMethodID");
    const JavaObject* object = self.object(clazz, "GetStaticMethodID");
    if (object == nullptr || object->kind != JavaObject::Kind::Class) {
        self.fatal("GetStaticMethodID", "the class argument is not a class");
    }
    if (name == nullptr || signature == nullptr) {
        self.fatal("GetStaticMethodID", "method name or signature is null");
    }
    const JavaMethod* method = self.runtime().findStaticMethod(object->text, name, signature);
    if (method == nullptr) {
        // For class a/B, name run and signature ()V the text ends in "La/B;.run()V".
        self.raise("java/lang/NoSuchMethodError",
                   "no static method \"L" + object->text + ";." + name + signature + "\"");
        return nullptr;
    }
    // Method IDs are opaque handles to the registered method, valid for the runtime's life.
    return reinterpret_cast<jmethodID>(const_cast<JavaMethod*>(method));
}

// Each call while an exception is pending adds a fresh local reference, so two calls give two
// different pointers and take two places in the table. The exception stays pending.
jthrowable ExceptionOccurred(JNIEnv* env) {
    return environment(env, "ExceptionOccurred", true).newExceptionReference();
}

void ExceptionDescribe(JNIEnv* env) {
    JniEnvironment& self = environment(env, "ExceptionDescribe", true);
    if (!self.hasPendingException())
        return;
    engine::log("%s", self.pendingExceptionText().c_str());
    // As on the VM, describing an exception also clears it.
    self.clearPendingException();
}

void ExceptionClear(JNIEnv* env) {
    environment(env, "ExceptionClear", true).clearPendingException();
}

jboolean ExceptionCheck(JNIEnv* env) {
    return environment(env, "ExceptionCheck", true).hasPendingException() ? JNI_TRUE : JNI_FALSE;
}

void DeleteLocalRef(JNIEnv* env, jobject reference) {
    environment(env, "DeleteLocalRef", true).deleteLocalReference(reference);
}

// What a device's checked JNI finds wrong with the bytes handed to NewStringUTF, as its message
// words it; "" when they are modified UTF-8. Modified UTF-8 has sequences of one to three bytes
// only: a four-byte lead (a character beyond U+FFFF in standard UTF-8) is an illegal start byte.
std::string modifiedUtf8Fault(const char* bytes) {
    char text[64];
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(bytes); *at != 0;) {
        const unsigned char lead = *at++;
        size_t continuations = 0;
        if (lead < 0x80) {
            continue;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
        } else {
            // Reached by 0x80 to 0xBF, a continuation byte with no lead, and by 0xF0 and above.
            std::snprintf(text, sizeof text, "illegal start byte 0x%x", lead);
            return text;
        }
        // For 0xC3 0xA9 the lead asks for one continuation, and 0xA9 & 0xC0 is 0x80, so it passes.
        // The terminating zero fails the same test, so a sequence cut short is reported as byte
        // 0x0 and the loop does not read past the end.
        for (; continuations > 0; --continuations, ++at) {
            if ((*at & 0xC0) != 0x80) {
                std::snprintf(text, sizeof text, "illegal continuation byte 0x%x", *at);
                return text;
            }
        }
    }
    return {};
}

// Java strings are held as their characters in standard UTF-8; the JNI's string functions speak
// modified UTF-8, as on a device.
jstring NewStringUTF(JNIEnv* env, const char* utf8) {
    JniEnvironment& self = environment(env, "NewStringUTF");
    if (utf8 == nullptr)
        return nullptr;
    // The check has to come before the conversion, so that toUtf8 gets only input whose leads and
    // continuations fit together. A null pointer has already returned null, with no exception
    // raised.
    const std::string fault = modifiedUtf8Fault(utf8);
    if (!fault.empty())
        self.fatal("NewStringUTF", "input is not valid Modified UTF-8: " + fault);
    return self.newString(engine::ModifiedUtf8::toUtf8(utf8));
}

// Counts the bytes of the modified form, without a terminator, not the stored ones: U+1F600 is
// held as four bytes, but there it is a surrogate pair of three bytes each and adds six.
jsize GetStringUTFLength(JNIEnv* env, jstring text) {
    JniEnvironment& self = environment(env, "GetStringUTFLength");
    if (text == nullptr)
        self.fatal("GetStringUTFLength", "string is null");
    return static_cast<jsize>(
        engine::ModifiedUtf8::fromUtf8(self.stringValue(text, "GetStringUTFLength")).size());
}

const char* GetStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    JniEnvironment& self = environment(env, "GetStringUTFChars");
    if (text == nullptr)
        self.fatal("GetStringUTFChars", "string is null");
    // The caller gets a separate buffer each time, hence JNI_TRUE. It stays valid even if the
    // string reference is deleted first, and has to go back through ReleaseStringUTFChars.
    if (isCopy != nullptr)
        *isCopy = JNI_TRUE;
    return self.holdStringChars(
        engine::ModifiedUtf8::fromUtf8(self.stringValue(text, "GetStringUTFChars")));
}

void ReleaseStringUTFChars(JNIEnv* env, jstring, const char* chars) {
    environment(env, "ReleaseStringUTFChars", true)
        .releaseStringChars(chars, "ReleaseStringUTFChars");
}

// The shared core of every CallStatic<Type>Method form: checks class, method and result type,
// reads the arguments by the method's signature, and runs the method.
template <typename ReadArgument>
jvalue callStatic(JNIEnv* env, const char* function, char resultKind, jclass clazz,
                  jmethodID methodID, ReadArgument readArgument) {
    JniEnvironment& self = environment(env, function);
    const JavaObject* object = self.object(clazz, function);
    if (object == nullptr || object->kind != JavaObject::Kind::Class) {
        self.fatal(function, "the class argument is not a class");
    }
    const JavaMethod* method = self.runtime().methodForID(methodID);
    if (method == nullptr)
        self.fatal(function, "unknown method ID");
    if (method->classPath != object->text) {
        self.fatal(function, "method " + method->name + " belongs to " + method->classPath +
                                 ", not to " + object->text);
    }
    // Arrays are objects to JNI: a result type of "[I" becomes 'L' and so needs
    // CallStaticObjectMethod, while "I" stays 'I'.
    const char actualKind = method->resultType[0] == '[' ? 'L' : method->resultType[0];
    if (actualKind != resultKind) {
        self.fatal(function, "the result of " + method->classPath + "." + method->name +
                                 method->signature + " is not of this call's type");
    }
    std::vector<jvalue> arguments;
    arguments.reserve(method->argumentTypes.size());
    // Arguments are read strictly in signature order, since the readers keep a position and move
    // on at each call. For an int and then a String parameter, the reader is asked for 'I', then
    // 'L'.
    for (const std::string& type : method->argumentTypes) {
        jvalue value = readArgument(type[0]);
        if (type[0] == 'L' || type[0] == '[') {
            // object() aborts on a stale reference and gives null for a null one, so a null
            // argument is accepted. The kind is compared only for parameters declared exactly as
            // String; other reference types are checked for liveness alone.
            const JavaObject* argument = self.object(value.l, function);
            if (argument != nullptr && type == "Ljava/lang/String;" &&
                argument->kind != JavaObject::Kind::String) {
                // The number of arguments already read is the zero-based position of this one: the
                // second argument is reported as 1.
                self.fatal(function, "argument " + std::to_string(arguments.size()) + " of " +
                                         method->name + " is not a String");
            }
        }
        arguments.push_back(value);
    }
    JavaCall call(self, *method, std::move(arguments));
    return method->body(call);
}

// The list is captured by reference so that each va_arg continues after the last one. Nothing in a
// va_list tells the types, so the caller's actual arguments must match the method's signature.
jvalue callStaticV(JNIEnv* env, const char* function, char resultKind, jclass clazz,
                   jmethodID methodID, va_list list) {
    // Variadic arguments arrive promoted: small integers as int, float as double.
    return callStatic(env, function, resultKind, clazz, methodID, [&list](char type) {
        jvalue value;
        // The narrow members fill only part of the union, so the rest is zeroed first.
        std::memset(&value, 0, sizeof value);
        switch (type) {
            case 'Z':
                value.z = static_cast<jboolean>(va_arg(list, int));
                break;
            case 'B':
                value.b = static_cast<jbyte>(va_arg(list, int));
                break;
            case 'C':
                value.c = static_cast<jchar>(va_arg(list, int));
                break;
            case 'S':
                value.s = static_cast<jshort>(va_arg(list, int));
                break;
            case 'I':
                value.i = va_arg(list, jint);
                break;
            case 'J':
                value.j = va_arg(list, jlong);
                break;
            case 'F':
                value.f = static_cast<jfloat>(va_arg(list, double));
                break;
            case 'D':
                value.d = va_arg(list, double);
                break;
            default:
                value.l = va_arg(list, jobject);
                break;
        }
        return value;
    });
}

// The values already are jvalues, so the type character is not needed and only the index moves.
// With no parameters the array is never read and may be null.
jvalue callStaticA(JNIEnv* env, const char* function, char resultKind, jclass clazz,
                   jmethodID methodID, const jvalue* array) {
    size_t next = 0;
    return callStatic(env, function, resultKind, clazz, methodID,
                      [array, &next](char) { return array[next++]; });
}

// Generates the three forms for one result type. Kind is the signature letter the method's result
// must have, Member the jvalue field returned. The ellipsis form stores the result first because
// va_end has to run after the method's arguments are read and before the return; the V form leaves
// va_end to its caller.
#define HOST_STATIC_CALL(Name, Type, Member, Kind)                                                \
    Type CallStatic##Name##MethodV(JNIEnv* env, jclass clazz, jmethodID id, va_list list) {       \
        return callStaticV(env, "CallStatic" #Name "MethodV", Kind, clazz, id, list).Member;      \
    }                                                                                             \
    Type CallStatic##Name##Method(JNIEnv* env, jclass clazz, jmethodID id, ...) {                 \
        va_list list;                                                                             \
        va_start(list, id);                                                                       \
        const jvalue result =                                                                     \
            callStaticV(env, "CallStatic" #Name "Method", Kind, clazz, id, list);                 \
        va_end(list);                                                                             \
        return result.Member;                                                                     \
    }                                                                                             \
    Type CallStatic##Name##MethodA(JNIEnv* env, jclass clazz, jmethodID id, const jvalue* args) { \
        return callStaticA(env, "CallStatic" #Name "MethodA", Kind, clazz, id, args).Member;      \
    }

HOST_STATIC_CALL(Object, jobject, l, 'L')
HOST_STATIC_CALL(Int, jint, i, 'I')
HOST_STATIC_CALL(Float, jfloat, f, 'F')
HOST_STATIC_CALL(Boolean, jboolean, z, 'Z')

#undef HOST_STATIC_CALL

void CallStaticVoidMethodV(JNIEnv* env, jclass clazz, jmethodID id, va_list list) {
    callStaticV(env, "CallStaticVoidMethodV", 'V', clazz, id, list);
}

void CallStaticVoidMethod(JNIEnv* env, jclass clazz, jmethodID id, ...) {
    va_list list;
    va_start(list, id);
    callStaticV(env, "CallStaticVoidMethod", 'V', clazz, id, list);
    va_end(list);
}

void CallStaticVoidMethodA(JNIEnv* env, jclass clazz, jmethodID id, const jvalue* args) {
    callStaticA(env, "CallStaticVoidMethodA", 'V', clazz, id, args);
}

// The stubs go in first because the assignments replace single slots; the other order would wipe
// the real entries. A JNI function becomes available only by an assignment here; without one,
// calling it aborts with its slot number.
JNINativeInterface_ makeTable() {
    JNINativeInterface_ table = makeStubs(std::make_index_sequence<kTableSlots>());
    table.GetVersion = GetVersion;
    table.FindClass = FindClass;
    table.GetStaticMethodID = GetStaticMethodID;
    table.ExceptionOccurred = ExceptionOccurred;
    table.ExceptionDescribe = ExceptionDescribe;
    table.ExceptionClear = ExceptionClear;
    table.ExceptionCheck = ExceptionCheck;
    table.DeleteLocalRef = DeleteLocalRef;
    table.NewStringUTF = NewStringUTF;
    table.GetStringUTFLength = GetStringUTFLength;
    table.GetStringUTFChars = GetStringUTFChars;
    table.ReleaseStringUTFChars = ReleaseStringUTFChars;
    table.CallStaticObjectMethod = CallStaticObjectMethod;
    table.CallStaticObjectMethodV = CallStaticObjectMethodV;
    table.CallStaticObjectMethodA = CallStaticObjectMethodA;
    table.CallStaticIntMethod = CallStaticIntMethod;
    table.CallStaticIntMethodV = CallStaticIntMethodV;
    table.CallStaticIntMethodA = CallStaticIntMethodA;
    table.CallStaticFloatMethod = CallStaticFloatMethod;
    table.CallStaticFloatMethodV = CallStaticFloatMethodV;
    table.CallStaticFloatMethodA = CallStaticFloatMethodA;
    table.CallStaticBooleanMethod = CallStaticBooleanMethod;
    table.CallStaticBooleanMethodV = CallStaticBooleanMethodV;
    table.CallStaticBooleanMethodA = CallStaticBooleanMethodA;
    table.CallStaticVoidMethod = CallStaticVoidMethod;
    table.CallStaticVoidMethodV = CallStaticVoidMethodV;
    table.CallStaticVoidMethodA = CallStaticVoidMethodA;
    return table;
}

const char* kindName(JavaObject::Kind kind) {
    switch (kind) {
        case JavaObject::Kind::Class:
            return "class";
        case JavaObject::Kind::String:
            return "string";
        case JavaObject::Kind::Throwable:
            return "throwable";
    }
    return "object";
}

}  // namespace

// Each environment has its own copy of the table, since reserved0 in it must lead back to this
// object. Registration comes last, once the JNIEnv is usable, and the thread that runs the
// constructor becomes the owner.
JniEnvironment::JniEnvironment(JavaRuntime& runtime)
    : mRuntime(runtime), mThread(std::this_thread::get_id()), mFunctions(makeTable()) {
    mFunctions.reserved0 = this;
    mEnv.functions = &mFunctions;
    mRuntime.enterEnvironment(*this);
}

// Unregisters while the members still exist; the maps then free the references and buffers still
// held.
JniEnvironment::~JniEnvironment() {
    mRuntime.leaveEnvironment(*this);
}

JniEnvironment& JniEnvironment::from(JNIEnv* env) {
    if (env == nullptr || env->functions == nullptr || env->functions->reserved0 == nullptr) {
        engine::log("JNI DETECTED ERROR IN APPLICATION: not a JNIEnv of this host");
        std::abort();
    }
    return *static_cast<JniEnvironment*>(env->functions->reserved0);
}

// The thread is compared first: the exception flag and the maps have no lock and belong to that
// one thread.
void JniEnvironment::enter(const char* function, bool allowedWithPendingException) {
    if (std::this_thread::get_id() != mThread) {
        fatal(function, "JNIEnv used on a thread other than its own");
    }
    if (mHasException && !allowedWithPendingException) {
        fatal(function, "called with pending exception " + pendingExceptionText());
    }
}

void JniEnvironment::fatal(const char* function, const std::string& what) const {
    engine::log("JNI DETECTED ERROR IN APPLICATION: %s in call to %s", what.c_str(), function);
    std::abort();
}

jobject JniEnvironment::addLocal(std::unique_ptr<JavaObject> object, const char* function) {
    // With 511 references alive one more fits; with 512 alive the next request aborts.
    if (mLive.size() >= kLocalReferenceCapacity) {
        fatal(function, "local reference table overflow (max=" +
                            std::to_string(kLocalReferenceCapacity) + ")");
    }
    object->serial = mNextSerial++;
    JavaObject* raw = object.get();
    mLive.emplace(raw, std::move(object));
    // A reference is the address of its object; the pointer is only ever turned back into a
    // JavaObject after the live set has vouched for it.
    return reinterpret_cast<jobject>(raw);
}

jstring JniEnvironment::newString(const std::string& utf8) {
    auto object = std::make_unique<JavaObject>();
    object->kind = JavaObject::Kind::String;
    object->text = utf8;
    return static_cast<jstring>(addLocal(std::move(object), "NewStringUTF"));
}

jclass JniEnvironment::newClassReference(const std::string& classPath) {
    auto object = std::make_unique<JavaObject>();
    object->kind = JavaObject::Kind::Class;
    object->text = classPath;
    return static_cast<jclass>(addLocal(std::move(object), "FindClass"));
}

// The object copies the class and message, so it stays readable after the exception is cleared.
jthrowable JniEnvironment::newExceptionReference() {
    if (!mHasException)
        return nullptr;
    auto object = std::make_unique<JavaObject>();
    object->kind = JavaObject::Kind::Throwable;
    object->text = mExceptionClass;
    object->message = mExceptionMessage;
    return static_cast<jthrowable>(addLocal(std::move(object), "ExceptionOccurred"));
}

const JavaObject* JniEnvironment::object(jobject reference, const char* function) {
    if (reference == nullptr)
        return nullptr;
    // The pointer serves only as a key here and is not dereferenced, so a reference to a freed
    // object can be looked up and refused.
    const auto found = mLive.find(reinterpret_cast<const JavaObject*>(reference));
    if (found == mLive.end()) {
        fatal(function, "use of deleted or foreign local reference");
    }
    return found->second.get();
}

const std::string& JniEnvironment::stringValue(jobject reference, const char* function) {
    // Static because the function returns a reference, and a null input has no object to refer to.
    // For other input the result lives only as long as the string's local reference.
    static const std::string kNone;
    const JavaObject* found = object(reference, function);
    if (found == nullptr)
        return kNone;
    if (found->kind != JavaObject::Kind::String)
        fatal(function, "the reference is not a String");
    return found->text;
}

void JniEnvironment::deleteLocalReference(jobject reference) {
    if (reference == nullptr)
        return;
    const auto found = mLive.find(reinterpret_cast<const JavaObject*>(reference));
    if (found == mLive.end()) {
        fatal("DeleteLocalRef", "deleting a deleted or foreign local reference");
    }
    mLive.erase(found);
}

// Moving the unique_ptr into the map leaves the array where it is, so raw stays valid both as the
// key and as the caller's pointer. The serial comes from the counter that local references use, so
// one mark covers both.
const char* JniEnvironment::holdStringChars(const std::string& text) {
    auto chars = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(chars.get(), text.data(), text.size());
    chars[text.size()] = '\0';
    const char* raw = chars.get();
    mStringChars.emplace(raw, HeldChars{std::move(chars), mNextSerial++});
    return raw;
}

// A second release of the same buffer, or a null pointer, finds no entry and aborts.
void JniEnvironment::releaseStringChars(const char* chars, const char* function) {
    if (mStringChars.erase(chars) == 0) {
        fatal(function, "releasing characters that GetStringUTFChars did not hand out");
    }
}

// The maps keep no order, so the lines can come in any sequence; the serials tell which thing was
// made first.
std::vector<std::string> JniEnvironment::describeHeld() const {
    std::vector<std::string> lines;
    for (const auto& entry : mLive) {
        const JavaObject& object = *entry.second;
        lines.push_back(std::string("local reference #") + std::to_string(object.serial) + " (" +
                        kindName(object.kind) + ") \"" + object.text.substr(0, 80) + "\"");
    }
    for (const auto& entry : mStringChars) {
        lines.push_back("GetStringUTFChars buffer #" + std::to_string(entry.second.serial) +
                        " not released");
    }
    return lines;
}

// Replaces an exception that is already pending. The flag alone marks it as pending; clearing
// leaves the two strings in place.
void JniEnvironment::raise(const std::string& classPath, const std::string& message) {
    mHasException = true;
    mExceptionClass = classPath;
    mExceptionMessage = message;
}

std::string JniEnvironment::pendingExceptionText() const {
    if (!mHasException)
        return {};
    std::string name = mExceptionClass;
    for (char& c : name) {
        if (c == '/')
            c = '.';
    }
    return name + ": " + mExceptionMessage;
}

// enter() runs before the lookup, so a call from the wrong thread or with an exception pending
// aborts even when no such symbol exists.
void* JniEnvironment::nativeSymbol(const std::string& classPath, const std::string& methodName,
                                   const std::string& signature) {
    enter("native method call");
    return mRuntime.findNative(classPath, methodName, signature);
}

// The mark is the serial counter's value from before the call's class reference was made. With a
// mark of 5, the class gets 5, a string argument 6 and a buffer 7, and all three are dropped,
// while 1 to 4 were made before the call and stay.
void JniEnvironment::endNativeCall(const std::string& classPath, const std::string& methodName,
                                   uint64_t mark) {
    // The text has to be built before the flag is cleared, as pendingExceptionText() is empty
    // without it. Clearing lets the next native call pass enter().
    if (mHasException) {
        engine::log("Exception thrown by native method %s.%s: %s", classPath.c_str(),
                    methodName.c_str(), pendingExceptionText().c_str());
        mHasException = false;
    }
    // The VM frees the locals of a native frame when it returns; unreleased UTF chars leak on
    // the phone, so they are reported.
    for (auto it = mLive.begin(); it != mLive.end();) {
        // erase() returns the iterator that follows; advancing the erased one would be undefined.
        it = it->second->serial >= mark ? mLive.erase(it) : std::next(it);
    }
    for (auto it = mStringChars.begin(); it != mStringChars.end();) {
        if (it->second.serial >= mark) {
            engine::log(
                "JNI WARNING: native method %s.%s did not release a GetStringUTFChars "
                "buffer",
                classPath.c_str(), methodName.c_str());
            it = mStringChars.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace host
