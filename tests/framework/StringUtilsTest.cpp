/*
 * Splitting, trimming, replacing, URL decoding, UTF-8 counting, formatting and integer parsing of
 * vlt::StringUtils are checked, mostly as tables of input and expected output. The two split forms
 * differ at the end of the text, and the two format forms differ in how they treat a pattern that
 * does not fit. format() keeps what it cannot substitute and logs it, while formatExactly()
 * refuses the whole pattern silently. Tests that watch the log install a sink and remove it before
 * their list of lines goes away.
 */
#include "framework/StringUtils.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vlt::StringUtils;
using Pieces = std::vector<std::string>;

namespace {

TEST(StringUtils, SplitOnACharacterReadsLikeLines) {
    // A separator at the very end closes the last piece and does not open another: "a," gives one
    // piece and ",," gives two empty ones. Empty text gives no pieces at all.
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a,", {"a"}},
        {",", {""}},         {",,", {"", ""}},         {"", {}},          {"abc", {"abc"}}};
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::split(c.text, ','), c.pieces) << c.text;
}

TEST(StringUtils, SplitOnATextKeepsTheRestAsLastPiece) {
    // Unlike the character form, whatever follows the last separator is a piece even when empty,
    // so "a-" gives two pieces and empty text gives one. Matches do not overlap: "aaa" split on
    // "aa" leaves an empty piece and "a".
    const struct {
        const char* text;
        const char* separator;
        Pieces pieces;
    } cases[] = {{"2016-12-01", "-", {"2016", "12", "01"}},
                 {"a-", "-", {"a", ""}},
                 {"", "-", {""}},
                 {"abc", "-", {"abc"}},
                 {"x<t>y<t><t>z", "<t>", {"x", "y", "", "z"}},
                 {"aaa", "aa", {"", "a"}}};
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::split(c.text, std::string(c.separator)), c.pieces) << c.text;
    }
}

TEST(StringUtils, ListFillingSplitsEmptyTheListFirst) {
    // The stale entry and the longer first result would both show up if a call appended to the
    // list or left its tail in place.
    Pieces pieces = {"stale"};
    StringUtils::split("a,b", ',', pieces);
    StringUtils::split("c", ',', pieces);
    EXPECT_EQ(pieces, Pieces{"c"});
    StringUtils::split("d-e", std::string("-"), pieces);
    StringUtils::split("f", std::string("-"), pieces);
    EXPECT_EQ(pieces, Pieces{"f"});
}

TEST(StringUtils, TrimRemovesOnlyLineBlanksAtTheEnds) {
    // Space, tab, carriage return and line feed are trimmed. Form feed and vertical tab stay, and
    // so does the three-byte ideographic space.
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {" \tabc \r\n", "abc"}, {"\r\n", ""},           {"", ""},
        {"a b", "a b"},         {"\fabc\v", "\fabc\v"}, {"\xE3\x80\x80x", "\xE3\x80\x80x"}};
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::trim(c.text), c.trimmed) << c.text;
}

TEST(StringUtils, ReplaceChangesEveryOccurrenceOnce) {
    // Inserted text is not searched again: "aa" with "a" replaced by "aa" gives four letters and
    // comes to an end, although the replacement contains the searched text.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {{"x<br>y<br>", "<br>", "\n", "x\ny\n"},
                 {"aa", "a", "aa", "aaaa"},
                 {"2016/12/01", "/", "-", "2016-12-01"},
                 {"abc", "z", "y", "abc"},
                 {"abab", "ab", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::replace(c.text, c.from, c.to), c.result) << c.text;
    }
}

TEST(StringUtils, UrldecodeDecodesPercentEscapesOnly) {
    // A plus sign is kept, as this is not form decoding. In "%4G" the digit 4 is read, G is
    // swallowed, and the byte 0x04 results. "%zz" has no digit, so the percent sign stays and both
    // letters vanish. In "%%41" the first sign swallows "%4", which leaves "%1".
    const struct {
        const char* text;
        std::string decoded;
    } cases[] = {{"a%20b", "a b"},
                 {"a+b", "a+b"},
                 {"%41%42", "AB"},
                 {"%e3%81%82", "\xE3\x81\x82"},
                 // The two characters after '%' go with it, hex digits or not.
                 {"%4G", "\x04"},
                 {"%4Gx", "\x04x"},
                 {"%zz", "%"},
                 {"%zzy", "%y"},
                 {"%%41", std::string("%") + "1"},
                 // Fewer than two characters left.
                 {"%4", "\x04"},
                 {"100%", "100%"},
                 {"%", "%"}};
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::urldecode(c.text), c.decoded) << c.text;
}

TEST(StringUtils, GetCountCountsUtf8Characters) {
    // The lead byte decides how many bytes belong to a character, and a sequence cut short by the
    // end still counts as one. The literal "\x80" "a" is written in two parts because a hex escape
    // would otherwise take the a as another digit.
    const struct {
        const char* text;
        int32_t count;
    } cases[] = {{"", 0},
                 {"abc", 3},
                 {"\xE3\x81\x82\xE3\x81\x84", 2},  // two kana
                 {"\xF0\x9F\x98\x80", 1},          // one four-byte character
                 {"\xC3\xA9t\xC3\xA9", 3},
                 {"\xE3\x81", 1},  // cut off by the end
                 {"\x80"
                  "a",
                  1}};  // a stray continuation byte leads two bytes
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::getCount(c.text), c.count) << c.text;
}

struct FormatCase {
    const char* name;
    const char* pattern;
    // Each element remembers whether it was given as an integer, a decimal or a text, which
    // decides the conversions it fits.
    std::vector<StringUtils::FormatArgument> arguments;
    std::string result;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class StringUtilsFormat : public testing::TestWithParam<FormatCase> {};

// The arguments are passed to format() as a braced list, whose length is fixed in the source, so
// each length held by a case is spelled out here.
std::string formatWith(const std::string& pattern,
                       const std::vector<StringUtils::FormatArgument>& arguments) {
    switch (arguments.size()) {
        case 0:
            return StringUtils::format(pattern, {});
        case 1:
            return StringUtils::format(pattern, {arguments[0]});
        case 2:
            return StringUtils::format(pattern, {arguments[0], arguments[1]});
        // Meant for exactly three arguments: a fourth would be dropped without notice, so a longer
        // case needs its own branch.
        default:
            return StringUtils::format(pattern, {arguments[0], arguments[1], arguments[2]});
    }
}

TEST_P(StringUtilsFormat, SubstitutesOnlyConversionsWithFittingArguments) {
    EXPECT_EQ(formatWith(GetParam().pattern, GetParam().arguments), GetParam().result);
}

// A conversion that is refused for its type still uses up its argument: "%s then %d" with 5 and 6
// keeps "%s" and prints 6, and "%y%d" with 1 and 2 prints 2. With "%5.1f" the value 2.25 lies
// exactly between two results and rounds to the even 2.2, padded to five places. A width of 255 is
// accepted and gives 254 blanks and the digit. The case names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Patterns, StringUtilsFormat,
    testing::Values(
        FormatCase{"Integer", "%d個", {12}, "12個"},
        FormatCase{"Text", "%sさん", {"勇者"}, "勇者さん"},
        FormatCase{"InOrder", "%s: %d/%d", {"HP", 30, 100}, "HP: 30/100"},
        FormatCase{"WidthAndPadding", "[%03d|%-4s|%5.1f]", {7, "ab", 2.25}, "[007|ab  |  2.2]"},
        FormatCase{"LengthModifierDropped", "%ld %lld %hd", {1, 2, 3}, "1 2 3"},
        FormatCase{"Hex", "%x %X %u", {255, 255, 3u}, "ff FF 3"},
        FormatCase{"Character", "%c", {'A'}, "A"},
        FormatCase{"IntegerForDecimal", "%.1f", {3}, "3.0"},
        FormatCase{"PercentSign", "100%%", {}, "100%"},
        FormatCase{"NoArgumentLeft", "%d and %d", {1}, "1 and %d"},
        FormatCase{"NoArgumentsAtAll", "%s%d%f", {}, "%s%d%f"},
        FormatCase{"TextForInteger", "%d", {"x"}, "%d"},
        FormatCase{"IntegerForText", "%s then %d", {5, 6}, "%s then 6"},
        FormatCase{"DecimalForInteger", "%d", {1.5}, "%d"},
        FormatCase{"WriteBackRefused", "a%nb", {1}, "a%nb"},
        FormatCase{"StarWidthRefused", "%*d", {3, 4}, "%*d"},
        FormatCase{"PositionRefused", "%1$d", {3}, "%1$d"},
        FormatCase{"HugeWidthRefused", "%999999d", {3}, "%999999d"},
        FormatCase{"WidthAtLimit", "%255d", {3}, std::string(254, ' ') + "3"},
        FormatCase{"TrailingPercent", "50%", {1}, "50%"},
        FormatCase{"UnknownConversion", "%y%d", {1, 2}, "%y2"},
        FormatCase{"SpareArgumentsIgnored", "plain", {1, "x"}, "plain"},
        FormatCase{
            "ColourMarkupKept", "<color=255,10,10>%d</color>", {9}, "<color=255,10,10>9</color>"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(StringUtils, FormatLogsWhatItKept) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(StringUtils::format("%d", {}), "%d");
    engine::setLogSink(nullptr);
    // One conversion was kept, so one line is expected, and it has to quote the conversion so that
    // the faulty text can be found.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("%d"), std::string::npos);
}

TEST(StringUtils, FormatExactlyTakesAPatternOnlyWhenItFitsTheArguments) {
    const struct {
        const char* pattern;
        std::vector<StringUtils::FormatArgument> arguments;
        // True only when each conversion finds a fitting argument and no argument is left over;
        // "%%" counts as neither.
        bool exact;
        std::string result;
    } cases[] = {
        {"%d/%d", {4, 10}, true, "4/10"},
        {"%d%%", {99}, true, "99%"},
        {"%d/%d", {4}, false, ""},         // an argument is missing
        {"ダウンロード中", {4}, false, ""},  // the argument is not shown
        {"%d %s", {4, 10}, false, ""},     // a conversion does not fit its argument
        {"%n%d", {4}, false, ""},
    };
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    for (const auto& c : cases) {
        // A marker that no case produces, so a refused pattern that still wrote to the output is
        // noticed.
        std::string out = "unchanged";
        const auto& a = c.arguments;
        // The braced list needs its length spelled out again. Cases must hold one or two
        // arguments, since the second branch reads a[1].
        const bool exact = a.size() == 1 ? StringUtils::formatExactly(c.pattern, {a[0]}, out)
                                         : StringUtils::formatExactly(c.pattern, {a[0], a[1]}, out);
        EXPECT_EQ(exact, c.exact) << c.pattern;
        EXPECT_EQ(out, c.exact ? c.result : "unchanged") << c.pattern;
    }
    engine::setLogSink(nullptr);
    // Checked once for all cases: refusals are reported by the return value alone, unlike those of
    // format().
    EXPECT_TRUE(lines.empty());
}

}  // namespace

// Leading blanks and one sign are accepted, then digits are read up to the first other character.
// "- 5" gives 0 because no digit follows the sign directly, and "0x1F" stops at the x after
// reading 0. Values beyond the range must stop at INT32_MAX or INT32_MIN, a result that atoi
// itself does not promise.
TEST(StringUtils, ToIntReadsTheLeadingIntegerLikeAtoi) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"42", 42},
                 {"  \t\n-17", -17},
                 {"+8", 8},
                 {"12px", 12},
                 {"3 rects", 3},
                 {"7\r", 7},
                 {"", 0},
                 {"abc", 0},
                 {"-", 0},
                 {"- 5", 0},
                 {"0x1F", 0},
                 {"2147483647", 2147483647},
                 {"-2147483648", INT32_MIN},
                 {"99999999999999999999", INT32_MAX},
                 {"-99999999999999999999", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::toInt(c.text), c.value) << c.text;
}
