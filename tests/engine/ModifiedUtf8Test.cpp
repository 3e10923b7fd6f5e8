#include "engine/ModifiedUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ModifiedUtf8::fromUtf8;
using engine::ModifiedUtf8::toUtf8;

const std::string kReplacement = "\xEF\xBF\xBD";

// Texts that both forms can hold, in each form.
TEST(ModifiedUtf8, ConvertsBothWays) {
    const struct {
        const char* name;
        std::string utf8;
        std::string modified;
    } cases[] = {
        {"Empty", "", ""},
        {"Ascii", "abc", "abc"},
        {"TwoAndThreeBytes", "\xC3\xA9\xE3\x81\x82", "\xC3\xA9\xE3\x81\x82"},
        {"Nul", std::string("a\0b", 3),
         "a\xC0\x80"
         "b"},
        {"OnlyNuls", std::string(2, '\0'), "\xC0\x80\xC0\x80"},
        // U+1F600: the surrogates D83D and DE00, three bytes each.
        {"BeyondU+FFFF", "x\xF0\x9F\x98\x80y", "x\xED\xA0\xBD\xED\xB8\x80y"},
        {"HighestCharacter", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
        {"FirstBeyondU+FFFF", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromUtf8(c.utf8), c.modified) << c.name;
        EXPECT_EQ(toUtf8(c.modified), c.utf8) << c.name;
    }
}

// Bytes that are no well-formed character become U+FFFD, byte by byte.
TEST(ModifiedUtf8, MalformedBytesBecomeTheReplacementCharacter) {
    const struct {
        const char* name;
        std::string input;
        std::string fromUtf8;
        std::string toUtf8;
    } cases[] = {
        {"StrayContinuation",
         "a\x80"
         "b",
         "a" + kReplacement + "b", "a" + kReplacement + "b"},
        {"CutSequence", "a\xE3\x81", "a" + kReplacement + kReplacement,
         "a" + kReplacement + kReplacement},
        {"LeadBeyondU+10FFFF", "\xF8", kReplacement, kReplacement},
        // Modified UTF-8 has no four-byte sequences; standard UTF-8 has no surrogates alone.
        {"LoneHighSurrogate", "\xED\xA0\xBDx", "\xED\xA0\xBDx", kReplacement + "x"},
        {"LoneLowSurrogate", "\xED\xB8\x80", "\xED\xB8\x80", kReplacement},
        {"FourByteSequence", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80",
         kReplacement + kReplacement + kReplacement + kReplacement},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromUtf8(c.input), c.fromUtf8) << c.name;
        EXPECT_EQ(toUtf8(c.input), c.toUtf8) << c.name;
    }
}

// Plain text is copied in runs: a byte to convert at either end of a run, or within a stretch of
// eight plain bytes, is still converted, and the plain bytes around it are kept.
TEST(ModifiedUtf8, ConvertsWithinLongPlainRuns) {
    const std::string plain = "0123456789abcdefghij";
    const std::string nul(1, '\0');
    const struct {
        const char* name;
        std::string utf8;
        std::string modified;
    } cases[] = {
        {"NulFirst", nul + plain, "\xC0\x80" + plain},
        {"NulLast", plain + nul, plain + "\xC0\x80"},
        {"NulsAmidRuns", plain + nul + plain + nul + "x", plain + "\xC0\x80" + plain + "\xC0\x80x"},
        {"MultiByteAmidRuns", plain + "\xE3\x81\x82" + plain + "\xC3\xA9",
         plain + "\xE3\x81\x82" + plain + "\xC3\xA9"},
        {"FourBytesAmidRuns", plain + "\xF0\x9F\x98\x80" + plain,
         plain + "\xED\xA0\xBD\xED\xB8\x80" + plain},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromUtf8(c.utf8), c.modified) << c.name;
        EXPECT_EQ(toUtf8(c.modified), c.utf8) << c.name;
    }
    EXPECT_EQ(fromUtf8(plain + "\x80" + plain), plain + kReplacement + plain);
    EXPECT_EQ(toUtf8(plain + "\xED\xB8\x80" + plain), plain + kReplacement + plain);
    EXPECT_EQ(toUtf8(plain + "\xE3\x81"), plain + kReplacement + kReplacement);
}

TEST(ModifiedUtf8, ModifiedFormHoldsNoZeroByte) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    EXPECT_EQ(fromUtf8(every).find('\0'), std::string::npos);
}

}  // namespace
