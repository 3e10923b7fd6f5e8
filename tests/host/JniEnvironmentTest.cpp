/*
 * Checks the host's JNI environment and engine::JniHelper against each other and against what a
 * device does. The fixture builds a Java runtime with one test class and installs its virtual
 * machine in JniHelper, so the same calls can be made through the raw env or through the helper.
 * The tests cover lookups, argument passing, string encoding, threads and natives found by
 * exported name, and many of them end by counting the references or string buffers still held. A
 * last parameterised group runs faults in child processes, because each one ends the process.
 */
#include "host/JniEnvironment.h"

#include <gtest/gtest.h>

#include <thread>

#include "HostTestSupport.h"
#include "engine/JniHelper.h"
#include "host/JavaRuntime.h"

namespace {

using hosttest::LogCapture;

// Slash form, as FindClass wants it. The exported natives further down spell the same class with
// underscores in their names, so a change here must be made there too.
constexpr const char* kProbe = "jp/co/velta/test/Probe";

// A runtime with one class whose methods echo what they were given.
class JniEnvironmentTest : public testing::Test {
protected:
    void SetUp() override {
        // join answers with the integer and the string only, so 42 and "abc" give "42|abc"; the
        // float and the boolean still take their places in the argument list.
        runtime.registerStringMethod(kProbe, "join", "(ILjava/lang/String;FZ)Ljava/lang/String;",
                                     [](const host::JavaCall& call) {
                                         return std::to_string(call.intArgument(0)) + "|" +
                                                call.stringArgument(1);
                                     });
        // half gives 0.5 whatever it is passed, so it tests the way back of a float and not its
        // argument.
        runtime.registerStaticMethod(kProbe, "half", "(F)F", [](host::JavaCall&) {
            jvalue value;
            value.f = 0.5f;
            return value;
        });
        runtime.registerIntMethod(kProbe, "length", "(Ljava/lang/String;)I",
                                  [](const host::JavaCall& call) {
                                      return static_cast<jint>(call.stringArgument(0).size());
                                  });
        runtime.registerBooleanMethod(
            kProbe, "isEmpty", "(Ljava/lang/String;)Z",
            [](const host::JavaCall& call) { return call.stringArgument(0).empty(); });
        runtime.registerVoidMethod(kProbe, "poke", "()V",
                                   [this](const host::JavaCall&) { ++pokes; });
        env = runtime.mainEnvironment().jni();
        engine::JniHelper::setJavaVM(runtime.virtualMachine().vm());
    }
    // The runtime is a member of the fixture and dies with it, so JniHelper must let go of its
    // virtual machine first.
    void TearDown() override { engine::JniHelper::setJavaVM(nullptr); }

    host::JniEnvironment& environment() { return runtime.mainEnvironment(); }

    host::JavaRuntime runtime;
    JNIEnv* env = nullptr;
    int pokes = 0;
};

// One lookup and its expected outcome. exception is null when both class and method are found,
// otherwise it is a part of the pending exception's text.
struct LookupCase {
    const char* name;
    const char* className;
    const char* method;
    const char* signature;
    bool classFound;
    bool methodFound;
    const char* exception;
    friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }
};

class JniLookup : public JniEnvironmentTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(JniLookup, FindsOnlyRegisteredClassesAndMethods) {
    const LookupCase& c = GetParam();
    jclass found = env->FindClass(c.className);
    ASSERT_EQ(found != nullptr, c.classFound);
    jmethodID method = nullptr;
    if (found != nullptr)
        method = env->GetStaticMethodID(found, c.method, c.signature);
    EXPECT_EQ(method != nullptr, c.methodFound);
    EXPECT_EQ(env->ExceptionCheck() == JNI_TRUE, c.exception != nullptr);
    if (c.exception != nullptr) {
        EXPECT_NE(environment().pendingExceptionText().find(c.exception), std::string::npos)
            << environment().pendingExceptionText();
        // ExceptionOccurred hands out a new local reference, which has to be deleted for the count
        // below to reach zero. The exception itself stays pending until ExceptionClear.
        jthrowable thrown = env->ExceptionOccurred();
        EXPECT_NE(thrown, nullptr);
        env->DeleteLocalRef(thrown);
        env->ExceptionClear();
        EXPECT_EQ(env->ExceptionCheck(), JNI_FALSE);
    }
    env->DeleteLocalRef(found);
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JniLookup,
    testing::Values(
        LookupCase{"Registered", kProbe, "length", "(Ljava/lang/String;)I", true, true, nullptr},
        LookupCase{"MissingClass", "jp/co/velta/test/Absent", "length", "()V", false, false,
                   "java.lang.NoClassDefFoundError: jp/co/velta/test/Absent"},
        LookupCase{"DottedClassName", "jp.co.velta.test.Probe", "length", "()V", false, false,
                   "NoClassDefFoundError"},
        LookupCase{"MissingMethod", kProbe, "absent", "()V", true, false, "NoSuchMethodError"},
        LookupCase{"OtherSignature", kProbe, "length", "(Ljava/lang/String;)J", true, false,
                   "NoSuchMethodError"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

// The same call goes through three entries: the variadic function in the table, the C++ member,
// and the array form. In the first two 1.5f is promoted to double and JNI_TRUE to int, as C
// varargs require, while jvalue holds the float and the jboolean as they are. Each route must
// answer "42|ハロー".
TEST_F(JniEnvironmentTest, VariadicListAndArrayFormsPassTheSameArguments) {
    jclass probe = env->FindClass(kProbe);
    jmethodID join =
        env->GetStaticMethodID(probe, "join", "(ILjava/lang/String;FZ)Ljava/lang/String;");
    jstring word = env->NewStringUTF("ハロー");

    jobject variadic =
        env->functions->CallStaticObjectMethod(env, probe, join, 42, word, 1.5f, JNI_TRUE);
    jobject viaList = env->CallStaticObjectMethod(probe, join, 42, word, 1.5f, JNI_TRUE);
    jvalue arguments[4];
    arguments[0].i = 42;
    arguments[1].l = word;
    arguments[2].f = 1.5f;
    arguments[3].z = JNI_TRUE;
    jobject viaArray = env->CallStaticObjectMethodA(probe, join, arguments);

    for (jobject answer : {variadic, viaList, viaArray}) {
        EXPECT_EQ(engine::JniHelper::jstring2string(static_cast<jstring>(answer)), "42|ハロー");
        env->DeleteLocalRef(answer);
    }
    env->DeleteLocalRef(word);
    env->DeleteLocalRef(probe);
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
}

TEST_F(JniEnvironmentTest, EveryResultTypeComesBack) {
    jclass probe = env->FindClass(kProbe);
    jstring text = env->NewStringUTF("abc");
    jstring empty = env->NewStringUTF("");
    EXPECT_EQ(env->CallStaticIntMethod(
                  probe, env->GetStaticMethodID(probe, "length", "(Ljava/lang/String;)I"), text),
              3);
    jmethodID isEmpty = env->GetStaticMethodID(probe, "isEmpty", "(Ljava/lang/String;)Z");
    EXPECT_EQ(env->CallStaticBooleanMethod(probe, isEmpty, text), JNI_FALSE);
    EXPECT_EQ(env->CallStaticBooleanMethod(probe, isEmpty, empty), JNI_TRUE);
    EXPECT_EQ(
        env->CallStaticFloatMethod(probe, env->GetStaticMethodID(probe, "half", "(F)F"), 3.0f),
        0.5f);
    env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, "poke", "()V"));
    EXPECT_EQ(pokes, 1);
    env->DeleteLocalRef(empty);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(probe);
}

TEST_F(JniEnvironmentTest, CountsLocalReferencesAndStringBuffersUntilReleased) {
    jstring first = env->NewStringUTF("one");
    jstring second = env->NewStringUTF("two");
    EXPECT_EQ(environment().liveLocalReferenceCount(), 2u);
    const char* chars = env->GetStringUTFChars(first, nullptr);
    EXPECT_STREQ(chars, "one");
    EXPECT_EQ(env->GetStringUTFLength(first), 3);
    EXPECT_EQ(environment().outstandingStringCharsCount(), 1u);
    // Deleting the reference does not release the buffer: what stays is the second string and the
    // characters of the first, hence two lines from describeHeld(). The buffer still needs its own
    // release, here after its string's reference is gone.
    env->DeleteLocalRef(first);
    EXPECT_EQ(environment().describeHeld().size(), 2u);
    env->ReleaseStringUTFChars(first, chars);
    env->DeleteLocalRef(second);
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
    EXPECT_EQ(environment().outstandingStringCharsCount(), 0u);
    EXPECT_TRUE(environment().describeHeld().empty());
}

// The two failures stop at different steps. For the missing method the class was already found, so
// the helper has to delete that reference as well as clear the exception.
TEST_F(JniEnvironmentTest, HelperLookupFailureLeavesNothingBehind) {
    LogCapture log;
    engine::JniMethodInfo info;
    EXPECT_FALSE(
        engine::JniHelper::getStaticMethodInfo(info, "jp/co/velta/test/Absent", "x", "()V"));
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "absent", "()V"));
    EXPECT_EQ(env->ExceptionCheck(), JNI_FALSE);
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
    EXPECT_TRUE(log.contains("NoSuchMethodError"));
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "poke", "()V"));
    EXPECT_EQ(info.env, env);
    env->DeleteLocalRef(info.classID);
}

TEST_F(JniEnvironmentTest, HelperConvertsStrings) {
    for (const char* text : {"", "plain", "日本語のテキスト", "{\"a\": [1, 2]}"}) {
        jstring java = env->NewStringUTF(text);
        EXPECT_EQ(engine::JniHelper::jstring2string(java), text);
        env->DeleteLocalRef(java);
    }
    // A null string and an empty one both come out as empty text, so the caller cannot tell them
    // apart.
    EXPECT_EQ(engine::JniHelper::jstring2string(nullptr), "");
    EXPECT_EQ(environment().outstandingStringCharsCount(), 0u);
}

// Characters beyond U+FFFF (emoji in a player's name) and NUL bytes cross whole both ways, as
// the Java side holds them.
TEST_F(JniEnvironmentTest, HelperCarriesEveryTextWhole) {
    // The strings with a NUL are built with an explicit length; from the bare literal "a\0b"
    // std::string would stop at the NUL and keep only "a".
    const std::string texts[] = {"ミナ\xF0\x9F\x98\x80", std::string("a\0b", 3),
                                 std::string("\0", 1), "\xF0\x9F\x8C\xB8\xF0\x9F\x8C\xB8"};
    for (const std::string& text : texts) {
        jstring java = engine::JniHelper::string2jstring(env, text);
        ASSERT_NE(java, nullptr);
        // stringValue reads the text on the host's side, without the helper, so a mistake made the
        // same way in both of the helper's conversions would still show.
        EXPECT_EQ(environment().stringValue(java, "test"), text);
        EXPECT_EQ(engine::JniHelper::jstring2string(java), text);
        EXPECT_EQ(engine::JniHelper::jstring2string(env, java), text);
        env->DeleteLocalRef(java);
    }
    EXPECT_EQ(engine::JniHelper::string2jstring(nullptr, "x"), nullptr);
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
    EXPECT_EQ(environment().outstandingStringCharsCount(), 0u);
}

// The env's own string functions speak modified UTF-8, as a device's do.
TEST_F(JniEnvironmentTest, StringFunctionsSpeakModifiedUtf8) {
    // Nine bytes: x takes 1, the character beyond U+FFFF becomes two surrogates of 3 bytes each,
    // and NUL becomes the pair C0 80, so 1 + 6 + 2 = 9. In standard UTF-8 the same text has 1 + 4
    // + 1 = 6.
    jstring java = environment().newString("x\xF0\x9F\x98\x80" + std::string(1, '\0'));
    EXPECT_EQ(env->GetStringUTFLength(java), 9);
    const char* chars = env->GetStringUTFChars(java, nullptr);
    EXPECT_EQ(std::string(chars), "x\xED\xA0\xBD\xED\xB8\x80\xC0\x80");
    env->ReleaseStringUTFChars(java, chars);
    env->DeleteLocalRef(java);

    jstring made = env->NewStringUTF("\xED\xA0\xBD\xED\xB8\x80\xC0\x80");
    EXPECT_EQ(environment().stringValue(made, "test"), "\xF0\x9F\x98\x80" + std::string(1, '\0'));
    env->DeleteLocalRef(made);
}

// What JavaVM::GetEnv answers on the calling thread: the result and the env it handed out.
struct EnvAnswer {
    jint result;
    JNIEnv* env;
};

EnvAnswer getEnv(JavaVM* vm, jint version = JNI_VERSION_1_6) {
    // Starts as a non-null marker, so a null in the answer shows that GetEnv wrote it.
    void* env = reinterpret_cast<void*>(1);
    const jint result = vm->GetEnv(&env, version);
    return {result, static_cast<JNIEnv*>(env)};
}

TEST_F(JniEnvironmentTest, VirtualMachineHandsOutEachThreadsOwnEnv) {
    JavaVM* vm = runtime.virtualMachine().vm();
    EXPECT_EQ(getEnv(vm).result, JNI_OK);
    EXPECT_EQ(getEnv(vm).env, env);
    EXPECT_EQ(getEnv(vm, 0x7fff0000).result, JNI_EVERSION);
    EXPECT_EQ(vm->DetachCurrentThread(), JNI_ERR) << "the main thread was never attached";
    std::thread([vm] {
        const EnvAnswer never = getEnv(vm);
        EXPECT_EQ(never.result, JNI_EDETACHED);
        EXPECT_EQ(never.env, nullptr);
        EXPECT_EQ(vm->DetachCurrentThread(), JNI_ERR);
        void* attached = nullptr;
        ASSERT_EQ(vm->AttachCurrentThread(&attached, nullptr), JNI_OK);
        EXPECT_EQ(getEnv(vm).env, attached);
        // Attaching an attached thread gives the same env and does not nest, so the single detach
        // below is enough.
        void* again = nullptr;
        EXPECT_EQ(vm->AttachCurrentThread(&again, nullptr), JNI_OK);
        EXPECT_EQ(again, attached);
        // Usable here: the host aborts on an env used off its thread.
        static_cast<JNIEnv*>(attached)->DeleteLocalRef(
            static_cast<JNIEnv*>(attached)->NewStringUTF("x"));
        EXPECT_EQ(vm->DetachCurrentThread(), JNI_OK);
        EXPECT_EQ(getEnv(vm).result, JNI_EDETACHED);
    }).join();
    std::thread([this, vm] {
        host::JniEnvironment own(runtime);
        EXPECT_EQ(getEnv(vm).env, own.jni()) << "an Android thread's own env";
    }).join();
    EXPECT_EQ(runtime.virtualMachine().attachedThreadCount(), 0u);
    EXPECT_EQ(getEnv(vm).env, env);
}

// The worker never attaches itself; the helper does so during the lookup, and the attachment ends
// with the thread. That is why the count is taken inside the thread, where it is 1, and again
// after join(), where it is 0.
TEST_F(JniEnvironmentTest, HelperOnAnotherThreadUsesThatThreadsEnvAndDetachesAtExit) {
    JNIEnv* threadEnv = nullptr;
    size_t attachedDuringCall = 0;
    std::thread([&] {
        engine::JniMethodInfo info;
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(
            info, kProbe, "join", "(ILjava/lang/String;FZ)Ljava/lang/String;"));
        threadEnv = info.env;
        jstring text = info.env->NewStringUTF("thread");
        // 0.0 is a double, which is also what a float becomes in a variadic call, so it fits the F
        // in the signature.
        jobject answer =
            info.env->CallStaticObjectMethod(info.classID, info.methodID, 7, text, 0.0, JNI_TRUE);
        EXPECT_EQ(engine::JniHelper::jstring2string(static_cast<jstring>(answer)), "7|thread");
        for (jobject reference :
             {answer, static_cast<jobject>(text), static_cast<jobject>(info.classID)}) {
            info.env->DeleteLocalRef(reference);
        }
        EXPECT_EQ(engine::JniHelper::getEnv(), threadEnv);
        host::JniEnvironment& environment = host::JniEnvironment::from(threadEnv);
        EXPECT_EQ(environment.liveLocalReferenceCount(), 0u);
        EXPECT_EQ(environment.outstandingStringCharsCount(), 0u);
        attachedDuringCall = runtime.virtualMachine().attachedThreadCount();
    }).join();
    // An ASSERT in the lambda leaves only the lambda, so this line also fails when the lookup did
    // not succeed. join() makes the worker's writes visible here.
    EXPECT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, env);
    EXPECT_EQ(attachedDuringCall, 1u);
    EXPECT_EQ(runtime.virtualMachine().attachedThreadCount(), 0u);
    EXPECT_EQ(engine::JniHelper::getEnv(), env);
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
}

// With no virtual machine there is no env, and the lookup reports that by returning false and
// leaving info.env null instead of stopping the process.
TEST_F(JniEnvironmentTest, HelperWithoutVirtualMachineAnswersNothing) {
    engine::JniHelper::setJavaVM(nullptr);
    LogCapture log;
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    EXPECT_TRUE(log.contains("JniHelper: no Java VM installed"));
    engine::JniMethodInfo info;
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "poke", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(pokes, 0);
}

struct ManglingCase {
    const char* classPath;
    const char* method;
    const char* signature;
    const char* shortName;
    const char* longName;
};

// Slashes become _, a real underscore _1, a semicolon _2, an opening bracket _3, and other special
// characters _0 with four lower-case hex digits, so $ gives _00024. The long name adds two
// underscores and the argument types without the result: "([B)I" adds "__" and "_3B", and "()V"
// adds only "__".
TEST(JniNativeNames, MangleAsTheVirtualMachineDoes) {
    const ManglingCase cases[] = {
        {"jp/co/velta/hollowick/purchase/GooglePlayPurchase", "purchaseProductCallback",
         "(ILjava/lang/String;)V",
         "Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_purchaseProductCallback",
         "Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_purchaseProductCallback__"
         "ILjava_lang_String_2"},
        {"jp/co/velta/hollowick/downloader/GooglePlayDownloader", "check_s", "([B)I",
         "Java_jp_co_velta_hollowick_downloader_GooglePlayDownloader_check_1s",
         "Java_jp_co_velta_hollowick_downloader_GooglePlayDownloader_check_1s___3B"},
        {"a/Ünï", "m$", "()V", "Java_a__000dcn_000ef_m_00024", "Java_a__000dcn_000ef_m_00024__"},
    };
    for (const ManglingCase& c : cases) {
        EXPECT_EQ(host::JavaRuntime::nativeShortName(c.classPath, c.method), c.shortName);
        EXPECT_EQ(host::JavaRuntime::nativeLongName(c.classPath, c.method, c.signature),
                  c.longName);
    }
}

// An array prefix belongs to the type after it, so "[[J" is one argument and the first signature
// splits into four.
TEST(JniSignatures, SplitIntoArgumentAndResultTypes) {
    std::vector<std::string> arguments;
    std::string result;
    ASSERT_TRUE(host::JavaRuntime::parseSignature("(I[BLjava/lang/String;[[J)Ljava/lang/String;",
                                                  arguments, result));
    EXPECT_EQ(arguments, (std::vector<std::string>{"I", "[B", "Ljava/lang/String;", "[[J"}));
    EXPECT_EQ(result, "Ljava/lang/String;");
    // Rejected in turn: empty text, no parentheses, no closing one, an unknown type letter, a
    // class with no name, no result, two results, and a class name without its semicolon.
    for (const char* bad : {"", "I", "(I", "(X)V", "(L;)V", "()", "()VV", "(Ljava/lang/String)V"}) {
        EXPECT_FALSE(host::JavaRuntime::parseSignature(bad, arguments, result)) << bad;
    }
}

}  // namespace

// Natives the tests below link to, as a game library would export them.
extern "C" JNIEXPORT void JNICALL Java_jp_co_velta_test_Probe_record(JNIEnv* env, jclass,
                                                                     jstring text, jint number) {
    host::JniEnvironment& environment = host::JniEnvironment::from(env);
    // Locals a native makes and leaves are the VM's to free when it returns.
    env->NewStringUTF(
        ("got " + environment.stringValue(text, "test") + " " + std::to_string(number)).c_str());
    // The count is taken inside the native, while its locals are still alive; the test reads it
    // from the log.
    engine::log("record: %s %d, %zu locals", environment.stringValue(text, "test").c_str(), number,
                environment.liveLocalReferenceCount());
}

// Exported under its long name only: __I stands for the argument list of (I)V. A search for the
// short name finds nothing, so the lookup has to go on to this one. The exception stays pending
// when the function returns.
extern "C" JNIEXPORT void JNICALL Java_jp_co_velta_test_Probe_fail__I(JNIEnv* env, jclass, jint) {
    host::JniEnvironment::from(env).raise("java/lang/IllegalStateException", "native refused");
}

namespace {

TEST_F(JniEnvironmentTest, CallsExportedNativesAndFreesTheirLocals) {
    LogCapture log;
    ASSERT_TRUE(environment().callNativeVoid(kProbe, "record", "(Ljava/lang/String;I)V",
                                             std::string("word"), 7));
    // The class and the string argument, then the native's own string.
    EXPECT_TRUE(log.contains("record: word 7, 3 locals"));
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
}

TEST_F(JniEnvironmentTest, FindsNativesByLongNameAndReportsTheirExceptions) {
    LogCapture log;
    // True says that the native was found and called, not that it ended without an exception. The
    // exception is written to the log and cleared before the call returns.
    ASSERT_TRUE(environment().callNativeVoid(kProbe, "fail", "(I)V", 1));
    EXPECT_TRUE(log.contains("java.lang.IllegalStateException: native refused"));
    EXPECT_FALSE(environment().hasPendingException());
}

TEST_F(JniEnvironmentTest, MissingNativeIsAnUnsatisfiedLinkError) {
    LogCapture log;
    EXPECT_FALSE(environment().callNativeVoid(kProbe, "absent", "()V"));
    EXPECT_TRUE(
        log.contains("java.lang.UnsatisfiedLinkError: No implementation found for "
                     "jp.co.velta.test.Probe.absent()V"));
    EXPECT_EQ(environment().liveLocalReferenceCount(), 0u);
}

// Faults a bridge can make; each stops the process with CheckJNI's message, as on the phone.
struct FaultCase {
    const char* name;
    std::function<void(JNIEnv*)> fault;
    // A regular expression searched for in what the child writes to stderr, which is why the first
    // case can use .* in it.
    const char* message;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class JniFault : public JniEnvironmentTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(JniFault, AbortsWithTheReason) {
    // In this style the child runs the test binary anew for the one test, fixture included,
    // instead of continuing from a bare fork. That suits a case which starts a thread of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().fault(env), GetParam().message);
}

// In the string cases the byte named in the message is the first one that breaks the encoding.
// Four-byte sequences do not exist in modified UTF-8, so 0xf0 is refused; 0x80 cannot start a
// character; and E3 81 lacks its third byte, so the terminating 0x0 is read in its place. Index
// 144 is the position of GetStaticFieldID in JNI's function table.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniFault,
    testing::Values(FaultCase{"UnprovidedFunction",
                              [](JNIEnv* env) { env->GetStaticFieldID(nullptr, "x", "I"); },
                              "JNI function #144 .* is not provided"},
                    FaultCase{"CallWithPendingException",
                              [](JNIEnv* env) {
                                  // The failed lookup leaves its exception pending, and
                                  // NewStringUTF is not among the calls allowed in that state.
                                  env->FindClass("jp/co/velta/test/Absent");
                                  env->NewStringUTF("x");
                              },
                              "called with pending exception java.lang.NoClassDefFoundError"},
                    FaultCase{"DeletedReference",
                              [](JNIEnv* env) {
                                  jstring text = env->NewStringUTF("x");
                                  env->DeleteLocalRef(text);
                                  env->GetStringUTFLength(text);
                              },
                              "use of deleted or foreign local reference"},
                    FaultCase{"DeletedTwice",
                              [](JNIEnv* env) {
                                  jstring text = env->NewStringUTF("x");
                                  env->DeleteLocalRef(text);
                                  env->DeleteLocalRef(text);
                              },
                              "deleting a deleted or foreign local reference"},
                    FaultCase{"WrongResultType",
                              [](JNIEnv* env) {
                                  jclass probe = env->FindClass(kProbe);
                                  jmethodID poke = env->GetStaticMethodID(probe, "poke", "()V");
                                  env->CallStaticIntMethod(probe, poke);
                              },
                              "is not of this call's type"},
                    FaultCase{"StringExpected",
                              [](JNIEnv* env) {
                                  jclass probe = env->FindClass(kProbe);
                                  jmethodID length = env->GetStaticMethodID(
                                      probe, "length", "(Ljava/lang/String;)I");
                                  env->CallStaticIntMethod(probe, length, probe);
                              },
                              "is not a String"},
                    FaultCase{
                        "OtherThread",
                        [](JNIEnv* env) { std::thread([env] { env->NewStringUTF("x"); }).join(); },
                        "used on a thread other than its own"},
                    FaultCase{"FourByteSequence",
                              [](JNIEnv* env) { env->NewStringUTF("a\xF0\x9F\x98\x80"); },
                              "input is not valid Modified UTF-8: illegal start byte 0xf0"},
                    FaultCase{"StrayContinuation", [](JNIEnv* env) { env->NewStringUTF("a\x80"); },
                              "input is not valid Modified UTF-8: illegal start byte 0x80"},
                    FaultCase{"CutSequence", [](JNIEnv* env) { env->NewStringUTF("\xE3\x81"); },
                              "input is not valid Modified UTF-8: illegal continuation byte 0x0"},
                    FaultCase{"TooManyLocals",
                              [](JNIEnv* env) {
                                  // Runs for i from 0 through 512, which makes 513 references with
                                  // none deleted, enough to overflow the table.
                                  for (int i = 0; i <= 512; ++i)
                                      env->NewStringUTF("leak");
                              },
                              "local reference table overflow"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
