/*
 * Runs the Crypto class through the bridge and checks its text format, its refusal of damaged
 * input and what it logs. Encryption returns base64 text; decryption takes such text and returns
 * the plain bytes, again as base64, or an empty text on failure. Server answers are deflated
 * before they are enciphered, so reading one takes deciphering, base64 decoding and then
 * inflating. The helpers below wrap these steps for the tests.
 */
#include "host/CryptoClass.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "HostTestSupport.h"
#include "host/CryptoSupport.h"

namespace {

using hosttest::Bridge;

constexpr const char* kCrypto = "jp/co/velta/hollowick/Crypto";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kKey = "c7d05f1e9a2b6438";

// The text comes first and the key second, for both this call and Decrypt.
std::string encrypt(const std::string& plain, const std::string& key) {
    return Bridge::callString(kCrypto, "EncryptWithBase64Encode", kTwoStrings, {plain, key});
}

std::string decrypt(const std::string& base64, const std::string& key) {
    return Bridge::callString(kCrypto, "Decrypt", kTwoStrings, {base64, key});
}

// The game's side of an answer: raw inflate of the deciphered bytes.
bool rawInflate(const std::string& bytes, std::string& out) {
    // Zeroed fields make zlib use its default allocator.
    z_stream stream{};
    // Negative window bits select raw deflate data without a zlib header or checksum; 15 allows
    // the full 32 KB window.
    if (inflateInit2(&stream, -15) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    char buffer[32768];
    int status = Z_OK;
    // Each round drains up to one buffer of output. Input that stops early leaves inflate unable
    // to progress, so it returns an error instead of Z_OK and the loop ends.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    // Only a complete stream counts as success; after a failure, out may already hold part of the
    // text.
    return status == Z_STREAM_END;
}

using CryptoClassTest = hosttest::AndroidAppTest;

TEST_F(CryptoClassTest, RoundTripsThroughTheBridge) {
    for (const std::string& plain : {std::string(), std::string("{\"api\": \"login\"}"),
                                     std::string("日本語のテキスト"), std::string(5000, 'x')}) {
        const std::string cipher = encrypt(plain, kKey);
        std::string bytes;
        ASSERT_TRUE(host::base64Decode(cipher, bytes)) << cipher;
        // The base64 text must be a single line, without the breaks some encoders insert.
        EXPECT_EQ(cipher.find('\n'), std::string::npos);
        EXPECT_EQ(decrypt(cipher, kKey), host::base64Encode(plain));
    }
}

TEST_F(CryptoClassTest, SameTextEnciphersDifferentlyEachTime) {
    EXPECT_NE(encrypt("same", kKey), encrypt("same", kKey));
}

TEST_F(CryptoClassTest, DecryptFailsWithEmptyTextForBadInput) {
    const std::string good = encrypt("secret text", kKey);
    std::string bytes;
    ASSERT_TRUE(host::base64Decode(good, bytes));
    // The text is IV (16 bytes), one cipher block, MAC (32 bytes). A changed cipher byte breaks
    // the padding as well; a changed IV byte or MAC byte deciphers with good padding, so only
    // the MAC check can refuse them.
    const auto flippedAt = [&bytes](size_t index) {
        // Works on a copy, so every case starts from the same good bytes with a single bit
        // changed.
        std::string flipped = bytes;
        flipped[index] = static_cast<char>(flipped[index] ^ 1);
        return host::base64Encode(flipped);
    };
    // The 11 bytes of text are padded to one block of 16, so 16 + 16 + 32 = 64. The offsets used
    // below depend on this: 0 lies in the IV, 20 in the cipher block and 63 in the MAC.
    ASSERT_EQ(bytes.size(), 64u);
    const struct {
        const char* name;
        std::string text;
        std::string key;
    } cases[] = {
        {"wrong key", good, "0000000000000000"},
        {"empty key", good, ""},
        {"not base64", "***", kKey},
        {"empty", "", kKey},
        {"cut short", host::base64Encode(bytes.substr(0, bytes.size() - 16)), kKey},
        {"changed cipher byte", flippedAt(20), kKey},
        {"changed IV byte", flippedAt(0), kKey},
        {"changed MAC byte", flippedAt(bytes.size() - 1), kKey},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decrypt(c.text, c.key), "") << c.name;
}

TEST_F(CryptoClassTest, ServerAnswerDeciphersAndInflatesToItsText) {
    std::string answer = "{\"result_code\": 0, \"result\": {\"text\": \"ゼロ\\u0000バイト\"}}";
    // Adds a real zero byte with text after it, so code that treats the answer as a C string would
    // lose the tail. The length constructor is needed because a literal would end at the zero.
    answer += std::string(1, '\0') + "tail";
    const std::string body = host::CryptoClass::serverEncipherAnswer(answer, kKey);
    std::string deflated;
    // The body is raw bytes while Decrypt expects base64 text, hence the encoding before the call
    // and the decoding after it.
    ASSERT_TRUE(host::base64Decode(decrypt(host::base64Encode(body), kKey), deflated));
    std::string inflated;
    ASSERT_TRUE(rawInflate(deflated, inflated));
    EXPECT_EQ(inflated, answer);
}

TEST_F(CryptoClassTest, KeysAndTextsStayOutOfTheLog) {
    hosttest::LogCapture log;
    // The three calls cover success, a wrong key and undecodable text, since failure paths may log
    // differently.
    decrypt(encrypt("hidden plain text", kKey), kKey);
    decrypt(encrypt("hidden plain text", kKey), "another key");
    decrypt("not base64 at all!", kKey);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find("hidden"), std::string::npos) << line;
    }
}

}  // namespace
