/*
 * Checks Base64 in both directions, first with a table of known pairs and then with round trips
 * over longer binary data. The remaining tests fix what the decoder tolerates, which is white
 * space, and what makes it return an empty string.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Base64Case {
    std::string bytes;
    std::string text;
    // GoogleTest finds this by argument lookup and prints the encoded text, which stays readable
    // even when the bytes hold NULs.
    friend void PrintTo(const Base64Case& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class Base64RoundTrip : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64RoundTrip, EncodesAndDecodes) {
    const Base64Case& c = GetParam();
    EXPECT_EQ(engine::base64Encode(c.bytes), c.text);
    const std::vector<unsigned char> asVector(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(engine::base64Encode(asVector), c.text);
    EXPECT_EQ(engine::base64Decode(c.text), c.bytes);
}

// Strings with NUL bytes are built with an explicit length, since a plain literal would end at the
// first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64RoundTrip,
    testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                    Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                    Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"},
                    Base64Case{std::string(1, '\0'), "AA=="},
                    Base64Case{std::string(3, '\0'), "AAAA"},
                    Base64Case{std::string("a\0b\0", 4), "YQBiAA=="},
                    Base64Case{"\xfb\xff\xbf", "+/+/"},
                    Base64Case{"{\"result_code\": 0}", "eyJyZXN1bHRfY29kZSI6IDB9"}));

TEST(Base64, EveryByteValueSurvives) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    for (size_t length = 0; length <= bytes.size(); length += 37) {
        // The tail adds length % 3 bytes, so all three padding forms occur: 37 becomes 38 bytes
        // (one '='), 74 becomes 76 (two), and 111 stays 111 (none).
        const std::string part = bytes.substr(0, length) + bytes.substr(256 - length % 3);
        EXPECT_EQ(engine::base64Decode(engine::base64Encode(part)), part) << length;
    }
}

TEST(Base64, DecodingSkipsLineBreaksAndBlanks) {
    EXPECT_EQ(engine::base64Decode("Zm9v\nYmFy\r\n"), "foobar");
    EXPECT_EQ(engine::base64Decode(" Zm9v\tYg==\n"), "foob");
}

TEST(Base64, InvalidInputDecodesToNothing) {
    // One bad spot voids the whole result: "Zm9v!A==" must not yield the valid "foo" before it.
    for (const char* text : {"Zg", "Zg=", "Zm9vY", "Z===", "====", "=Zg=", "Zg==Zg==", "Zg=a",
                             "Zm9v!A==", "Zm-v", "Zm_v", "Zm9v\x80\x80\x80\x80"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::base64Decode(text), "");
    }
}

}  // namespace
