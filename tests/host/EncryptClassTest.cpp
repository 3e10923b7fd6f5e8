/*
 * Runs the Encrypt class through the bridge: storing a text under a key, reading it back, and MD5.
 * Reading back answers with a status character first, 1 followed by the text or a lone 0 on
 * failure, so callers must strip that character. The tests cover both outcomes, then check that
 * neither key nor text reaches the log.
 */
#include "host/EncryptClass.h"

#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "host/CryptoSupport.h"

namespace {

using hosttest::Bridge;

constexpr const char* kEncrypt = "jp/co/velta/hollowick/Encrypt";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
// The store key as the game makes it: the MD5 text of a device ID.
constexpr const char* kStoreKey = "5f2b7d1c0e9a4b3c8d6e1f0a2b3c4d5e";

// The key comes first here and the text second; swapping them would still compile, as both are
// strings.
std::string encrypt(const std::string& key, const std::string& plain) {
    return Bridge::callString(kEncrypt, "encrypt", kTwoStrings, {key, plain});
}

std::string decrypt2(const std::string& key, const std::string& text) {
    return Bridge::callString(kEncrypt, "decrypt2", kTwoStrings, {key, text});
}

using EncryptClassTest = hosttest::AndroidAppTest;

TEST_F(EncryptClassTest, Decrypt2AnswersOneAndTheText) {
    for (const std::string& plain :
         {std::string(), std::string("12345"), std::string("{\"chara_info\": [1, 2, 3]}"),
          std::string("アカウント"), std::string("1")}) {
        const std::string stored = encrypt(kStoreKey, plain);
        // The status character keeps an empty text, answered as "1", apart from a failure, "0". A
        // stored "1" comes back as "11".
        EXPECT_EQ(decrypt2(kStoreKey, stored), "1" + plain);
    }
}

TEST_F(EncryptClassTest, Decrypt2FailsUnderAnotherKeyOrOnDamagedText) {
    const std::string stored = encrypt(kStoreKey, "contact code");
    std::string bytes;
    ASSERT_TRUE(host::base64Decode(stored, bytes));
    // The change is made on the decoded bytes and encoded again, so the text stays valid base64
    // and the damage has to be noticed during decryption.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x40);
    const struct {
        const char* name;
        std::string key;
        std::string text;
    } cases[] = {
        {"another device", "00000000000000000000000000000000", stored},
        {"empty key", "", stored},
        {"damaged", kStoreKey, host::base64Encode(bytes)},
        {"cut", kStoreKey, stored.substr(0, 12)},
        {"plain text stored", kStoreKey, "1contact code"},
        {"empty", kStoreKey, ""},
    };
    // The cut case keeps 12 characters, three whole base64 groups, so its length is still valid
    // for base64. The plain text case already looks like a successful answer but must not be
    // passed through.
    for (const auto& c : cases)
        EXPECT_EQ(decrypt2(c.key, c.text), "0") << c.name;
}

TEST_F(EncryptClassTest, Md5IsLowercaseHex) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"device_id", "9379346c996b0535a7a98f25887156a2"},
        {"ハロウィック", "84adcaae4d45b98bd4d1b81ac5863603"},
    };
    // The non-ASCII case also pins down which bytes of the text are hashed.
    for (const auto& c : cases) {
        EXPECT_EQ(Bridge::callString(kEncrypt, "md5", "(Ljava/lang/String;)Ljava/lang/String;",
                                     {c.first}),
                  c.second)
            << c.first;
    }
}

TEST_F(EncryptClassTest, KeysAndTextsStayOutOfTheLog) {
    hosttest::LogCapture log;
    // The first call succeeds and the second fails on its key, so the log lines of both paths are
    // searched.
    decrypt2(kStoreKey, encrypt(kStoreKey, "hidden value"));
    decrypt2("other", encrypt(kStoreKey, "hidden value"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kStoreKey), std::string::npos) << line;
        // Looks for the first word only, so a partly logged text is found as well.
        EXPECT_EQ(line.find("hidden"), std::string::npos) << line;
    }
}

}  // namespace
