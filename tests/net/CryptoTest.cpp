/*
 * Checks Crypto from raw inflating up to whole enciphered bodies. The parameterised suites feed
 * Inflate streams made by rawDeflate and compare the output, or the error text and the emptied
 * output, with what each case expects. The CryptoTest cases then pair the client side with
 * host::CryptoClass, which plays the Android class and the server, so a body made on one side has
 * to be readable on the other under the same key. The last test runs where that Android class is
 * absent and expects empty output and a plain failure.
 */
#include "net/Crypto.h"

#include <gtest/gtest.h>

#include "engine/Base64.h"
#include "host/CryptoClass.h"
#include "support/BridgeTest.h"
#include "support/RawDeflate.h"

namespace {

// Bytes that repeat with a period no step boundary falls on twice in the same place.
std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    // The bytes run from 'a' (i = 0) to '}' (i = 28) and start again at i = 29, so a chunk that is
    // lost, repeated or swapped shifts the sequence and shows up in the comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 29);
    return bytes;
}

std::string withZeroBytes() {
    std::string bytes;
    // The explicit length 5 is needed: built from the bare literal, each piece would end at its
    // first zero byte and be just "ab". The result is 300 * 5 = 1500 bytes, 600 of them zero.
    for (int i = 0; i < 300; ++i)
        bytes += std::string("ab\0\0c", 5);
    return bytes;
}

std::string cutShort(const std::string& stream) {
    return stream.substr(0, stream.size() / 2);
}

// Inflates the whole byte string.
bool inflateAll(const std::string& compressed, std::string& out, std::string& error) {
    return Crypto::Inflate(reinterpret_cast<const unsigned char*>(compressed.data()),
                           compressed.size(), out, error);
}

struct InflateCase {
    const char* name;
    std::string plain;
    std::string compressed;
    // Lets googletest print the case by name in its messages instead of dumping the binary stream.
    friend void PrintTo(const InflateCase& c, std::ostream* os) { *os << c.name; }
};

class InflateSucceeds : public testing::TestWithParam<InflateCase> {};

TEST_P(InflateSucceeds, GivesEveryByteOfTheStream) {
    std::string out;
    std::string error;
    ASSERT_TRUE(inflateAll(GetParam().compressed, out, error)) << error;
    EXPECT_EQ(out, GetParam().plain);
    EXPECT_EQ(error, "");
}

// ManySteps ends 17 bytes into a sixth step, so both full steps and a partial last one are
// covered, while ExactlyOneStep fills the output buffer with nothing left over.
INSTANTIATE_TEST_SUITE_P(
    Streams, InflateSucceeds,
    testing::Values(InflateCase{"Text", "{\"result_code\": 0}", rawDeflate("{\"result_code\": 0}")},
                    InflateCase{"Empty", "", rawDeflate("")},
                    InflateCase{"ExactlyOneStep", pattern(Crypto::INFLATE_STEP),
                                rawDeflate(pattern(Crypto::INFLATE_STEP))},
                    InflateCase{"ManySteps", pattern(5 * Crypto::INFLATE_STEP + 17),
                                rawDeflate(pattern(5 * Crypto::INFLATE_STEP + 17))},
                    // A stored block: its length fields and the data hold zero bytes.
                    InflateCase{"ZeroBytesInside", withZeroBytes(),
                                rawDeflate(withZeroBytes(), 0)}),
    [](const testing::TestParamInfo<InflateCase>& info) { return info.param.name; });

TEST(InflateTest, ZeroBytesReallyStandInTheCompressedCase) {
    // Guards the ZeroBytesInside case: if the stream held no zero byte, that case would pass
    // without testing anything about them.
    EXPECT_NE(rawDeflate(withZeroBytes(), 0).find('\0'), std::string::npos);
}

struct InflateFailureCase {
    const char* name;
    std::string compressed;
    // The exact error, or only its beginning when zlib words the message.
    std::string error;
    bool exact;
    friend void PrintTo(const InflateFailureCase& c, std::ostream* os) { *os << c.name; }
};

class InflateFails : public testing::TestWithParam<InflateFailureCase> {};

TEST_P(InflateFails, ReportsWhyAndGivesNothing) {
    // Starts non-empty so that the check below proves a failed inflate clears the output, not just
    // that it added nothing.
    std::string out = "left over";
    std::string error;
    EXPECT_FALSE(inflateAll(GetParam().compressed, out, error));
    EXPECT_EQ(out, "");
    if (GetParam().exact) {
        EXPECT_EQ(error, GetParam().error);
    } else {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
        EXPECT_GT(error.size(), GetParam().error.size()) << "zlib's message is missing";
    }
}

// In the exact cases the stream merely ends too early and nothing follows the prefix. The other
// two hold bytes that are invalid as raw deflate, and there zlib adds its own wording.
INSTANTIATE_TEST_SUITE_P(
    Streams, InflateFails,
    testing::Values(
        InflateFailureCase{"CutShort", cutShort(rawDeflate(pattern(100000))), "Exception: ", true},
        InflateFailureCase{"NoInput", "", "Exception: ", true},
        InflateFailureCase{"NotDeflate", "\xff\xff\xff\xff", "Exception: ", false},
        // A zlib header is not part of a raw stream.
        InflateFailureCase{"ZlibHeader", "\x78\x9c" + rawDeflate("text"), "Exception: ", false}),
    [](const testing::TestParamInfo<InflateFailureCase>& info) { return info.param.name; });

// A small stream can inflate to a huge size (zeros shrink about a thousandfold), so the output
// has a cap that no answer reaches.
TEST(InflateTest, OutputStopsAtTheLimit) {
    std::string out;
    std::string error;
    EXPECT_TRUE(inflateAll(rawDeflate(std::string(Crypto::INFLATE_LIMIT, '\0')), out, error))
        << error;
    EXPECT_EQ(out.size(), Crypto::INFLATE_LIMIT);

    const std::string bomb = rawDeflate(std::string(Crypto::INFLATE_LIMIT + 1, '\0'));
    // Confirms the input really is tiny next to its output, so the refusal below concerns the
    // inflated size and not the compressed one.
    EXPECT_LT(bomb.size(), Crypto::INFLATE_LIMIT / 500);
    // out still holds the INFLATE_LIMIT bytes of the successful call above, so the empty result
    // also shows that hitting the limit discards what was there.
    EXPECT_FALSE(inflateAll(bomb, out, error));
    EXPECT_EQ(out, "");
    EXPECT_EQ(error, "Exception: inflated size exceeds the limit");
}

using CryptoTest = BridgeTest;

TEST_F(CryptoTest, EnciphersThroughTheAndroidClassUnderItsKey) {
    Crypto crypto;
    crypto.SetKey("first key");
    const std::string plain = "{\"data\": \"アリス & ボブ\"}";
    std::string out;
    crypto.EncryptWithBase64Encode(plain, out);
    std::string deciphered;
    EXPECT_TRUE(host::CryptoClass::decipher(engine::base64Decode(out), "first key", deciphered));
    EXPECT_EQ(deciphered, plain);
    EXPECT_FALSE(host::CryptoClass::decipher(engine::base64Decode(out), "other key", deciphered));
}

TEST_F(CryptoTest, DeciphersAndInflatesAnAnswerOfTheServer) {
    Crypto crypto;
    crypto.SetKey("answer key");
    const std::string answer = "{\"result\": \"a\\u0000b\", \"result_code\": 0}" + pattern(70000);
    std::string out;
    std::string error;
    ASSERT_TRUE(crypto.DecryptWithInflate(
        host::CryptoClass::serverEncipherAnswer(answer, "answer key"), out, error))
        << error;
    EXPECT_EQ(out, answer);
}

TEST_F(CryptoTest, AReplacedKeyTakesEffect) {
    Crypto crypto;
    crypto.SetKey("old");
    const std::string body = host::CryptoClass::serverEncipherAnswer("{}", "new");
    std::string out;
    std::string error;
    EXPECT_FALSE(crypto.DecryptWithInflate(body, out, error));
    // Under the wrong key the Android class answers nothing, which fails the inflate.
    EXPECT_EQ(error, "Exception: ");
    // Same object and same body as before, so the changed key alone has to turn the failure into
    // success.
    crypto.SetKey("new");
    EXPECT_TRUE(crypto.DecryptWithInflate(body, out, error)) << error;
    EXPECT_EQ(out, "{}");
}

TEST_F(CryptoTest, Base64KeepsEveryByte) {
    const std::string bytes("\0\x01\xff\0z", 5);
    std::string text;
    Crypto::Base64Encode(bytes, text);
    // Worked through: 00 01 ff gives "AAH/", and the remaining 00 7a gives "AHo" plus one "=" of
    // padding.
    EXPECT_EQ(text, "AAH/AHo=");
    std::string decoded;
    Crypto::Base64Decode(text, decoded);
    EXPECT_EQ(decoded, bytes);
}

using CryptoWithoutAndroidClassTest = BareJavaTest;

TEST_F(CryptoWithoutAndroidClassTest, EnciphersToNothingAndFailsToDecipher) {
    Crypto crypto;
    crypto.SetKey("key");
    // The old content has to be replaced even when no cipher is available, otherwise a caller
    // could send stale text.
    std::string out = "stale";
    crypto.EncryptWithBase64Encode("{}", out);
    EXPECT_EQ(out, "");
    std::string error;
    EXPECT_FALSE(crypto.DecryptWithInflate("anything", out, error));
    EXPECT_EQ(error, "Exception: ");
}

}  // namespace
