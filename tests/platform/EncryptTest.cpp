/*
 * These tests check the C++ cipher wrapper, which passes its texts over JNI to an Android class
 * and turns the answer into a success flag and an output string. One group uses the host's working
 * cipher class and cross-checks results by calling that class directly. The others register
 * scripted answers, or nothing, to fix how the wrapper reads the answer and what it leaves in the
 * output on failure.
 */
#include "platform/Encrypt.h"

#include <gtest/gtest.h>

#include <thread>

#include "host/EncryptClass.h"
#include "support/BridgeTest.h"

namespace {

constexpr const char* kEncrypt = "jp/co/velta/hollowick/Encrypt";
// JNI signature shared by encrypt and decrypt2: two strings in, one string out.
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

using EncryptTest = BridgeTest;

TEST_F(EncryptTest, DigestIsTheAndroidClassMd5Text) {
    EXPECT_EQ(Encrypt::md5("device_id"), "9379346c996b0535a7a98f25887156a2");
    EXPECT_EQ(Encrypt::md5("uiid_noenc"), "ad9dfc73e09668d315360b39e4133627");
}

TEST_F(EncryptTest, EnciphersUnderTheKeyAndDeciphersOnlyUnderIt) {
    std::string ciphered;
    ASSERT_TRUE(Encrypt::encrypt("store key", "{\"name\": \"ヒロ\"}", ciphered));
    EXPECT_EQ(ciphered.find("ヒロ"), std::string::npos);
    std::string plain;
    // Deciphering with the host class directly shows that key and text crossed the bridge in the
    // right order; a round trip through the wrapper alone could hide a swap made both ways.
    EXPECT_TRUE(host::EncryptClass::decrypt("store key", ciphered, plain));
    EXPECT_EQ(plain, "{\"name\": \"ヒロ\"}");

    EXPECT_TRUE(Encrypt::decrypt("store key", ciphered, plain));
    EXPECT_EQ(plain, "{\"name\": \"ヒロ\"}");
    EXPECT_FALSE(Encrypt::decrypt("other key", ciphered, plain));
    // plain still held the deciphered text from the call above, so the failed call must have
    // emptied it.
    EXPECT_EQ(plain, "");
}

// Bridge arguments and answers cross whole: characters beyond U+FFFF and NUL bytes included.
TEST_F(EncryptTest, EveryTextCrossesTheBridgeWhole) {
    // JNI's modified UTF-8 writes the emoji as a surrogate pair and NUL as two bytes, so plain
    // UTF-8 cannot be passed as it is. The explicit length 12 (6 + 1 + 5) keeps the second text
    // from ending at its NUL.
    const std::string texts[] = {"{\"name\": \"ミナ\xF0\x9F\x98\x80\"}",
                                 std::string("before\0after", 12)};
    for (const std::string& text : texts) {
        std::string ciphered;
        ASSERT_TRUE(Encrypt::encrypt("store key", text, ciphered));
        std::string plain;
        EXPECT_TRUE(host::EncryptClass::decrypt("store key", ciphered, plain));
        EXPECT_EQ(plain, text);
        EXPECT_TRUE(Encrypt::decrypt("store key", ciphered, plain));
        EXPECT_EQ(plain, text);
    }
}

TEST_F(EncryptTest, WorksOnAThreadOfItsOwnWithThatThreadsEnv) {
    std::string digest;
    JNIEnv* threadEnv = nullptr;
    // Starts at 1 so that the 0 expected below must have been written by the thread.
    size_t held = 1;
    std::thread caller([&] {
        digest = Encrypt::md5("device_id");
        threadEnv = engine::JniHelper::getEnv();
        held = host::JniEnvironment::from(threadEnv).liveLocalReferenceCount() +
               host::JniEnvironment::from(threadEnv).outstandingStringCharsCount();
    });
    caller.join();
    EXPECT_EQ(digest, "9379346c996b0535a7a98f25887156a2");
    // The pointers are merely compared; the thread has ended, so its env must not be used here.
    EXPECT_NE(threadEnv, app->mainEnvironment().jni());
    EXPECT_EQ(held, 0u);
    // The thread attached itself by calling md5 and must be detached again once it has ended.
    EXPECT_EQ(app->runtime().virtualMachine().attachedThreadCount(), 0u);
}

using Decrypt2AnswerTest = BareJavaTest;

TEST_F(Decrypt2AnswerTest, SucceedsOnlyWhenTheAnswerStartsWithOne) {
    struct Case {
        std::string answer;
        bool success;
        std::string plain;
    };
    // The first character is the verdict and is cut off whatever it is; the rest is handed out
    // even on failure. So "11" succeeds with "1", while " 1plain" fails on its space and leaves
    // "1plain".
    const Case cases[] = {
        {"1plain", true, "plain"},
        {"1", true, ""},
        {"11", true, "1"},
        {"0plain", false, "plain"},
        {"2plain", false, "plain"},
        {" 1plain", false, "1plain"},
        {"", false, ""},
    };
    // Captured by reference, so one registration serves all cases and the loop just changes the
    // text.
    std::string answer;
    runtime.registerStringMethod(kEncrypt, "decrypt2", kTwoStrings,
                                 [&answer](const host::JavaCall&) { return answer; });
    for (const Case& c : cases) {
        answer = c.answer;
        std::string plain = "stale";
        EXPECT_EQ(Encrypt::decrypt("key", "cipher", plain), c.success) << c.answer;
        EXPECT_EQ(plain, c.plain) << c.answer;
    }
}

using EncryptWithoutAndroidClassTest = BareJavaTest;

TEST_F(EncryptWithoutAndroidClassTest, EveryCallFails) {
    hosttest::LogCapture log;
    // A non-empty start value shows that a failed call clears the output instead of leaving it
    // alone.
    std::string out = "stale";
    EXPECT_FALSE(Encrypt::encrypt("key", "plain", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(Encrypt::decrypt("key", "cipher", out));
    EXPECT_EQ(Encrypt::md5("device_id"), "");
    EXPECT_TRUE(log.contains("class jp/co/velta/hollowick/Encrypt not found"));
}

TEST_F(EncryptWithoutAndroidClassTest, AnEmptyCipherAnswerIsACipherTextButNullIsAFailure) {
    runtime.registerStringMethod(kEncrypt, "encrypt", kTwoStrings,
                                 [](const host::JavaCall&) { return std::string(); });
    std::string out = "stale";
    EXPECT_TRUE(Encrypt::encrypt("key", "plain", out));
    EXPECT_EQ(out, "");

    // Registers the method again in its raw form, because a fake returning std::string cannot
    // answer null. An empty text counts as a valid cipher text, and null alone marks the failure.
    runtime.registerStaticMethod(kEncrypt, "encrypt", kTwoStrings, [](host::JavaCall&) {
        jvalue value;
        value.l = nullptr;
        return value;
    });
    out = "stale";
    EXPECT_FALSE(Encrypt::encrypt("key", "plain", out));
    EXPECT_EQ(out, "");
}

}  // namespace
