/*
 * Pins down the JSON library's observable behaviour: the bytes dump() writes, what parse() accepts
 * and how it reports failure, and what the accessors return for a value of another type. Four
 * parameterised suites each pair a table of named rows with one test body that reads its row
 * through GetParam(). Single tests cover round trips, indexing, construction and comparison. The
 * error string passed to parse() is checked together with the returned value, because a failed
 * parse shows in both.
 */
#include "json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using json11::Json;

namespace {

struct DumpCase {
    const char* name;
    Json value;
    // The complete expected output. Inputs that contain a zero byte need a std::string with an
    // explicit length, since a plain literal would end at the first zero.
    std::string bytes;
    // GoogleTest finds this by argument-dependent lookup; without it a failing row would be
    // printed as the raw bytes of the struct.
    friend void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }
};

class JsonDump : public testing::TestWithParam<DumpCase> {};

TEST_P(JsonDump, WritesExactBytes) { EXPECT_EQ(GetParam().value.dump(), GetParam().bytes); }

// 0.1 takes 17 significant digits, enough to read back the same double; NaN and infinity become
// null because JSON has no notation for them. Keys sort by byte: B (0x42), _ (0x5F), a, b. Invalid
// UTF-8 is replaced byte by byte, so E3 81 gives two U+FFFD and ED A0 80 gives three. The literal
// "a\xFF" "b" is split because the hex escape would otherwise take the b as another digit. The
// closing lambda supplies test name suffixes, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonDump,
    testing::Values(
        DumpCase{"Null", Json(), "null"},
        DumpCase{"True", Json(true), "true"},
        DumpCase{"False", Json(false), "false"},
        DumpCase{"Int", Json(42), "42"},
        DumpCase{"NegativeInt", Json(-7), "-7"},
        DumpCase{"IntegralDouble", Json(3.0), "3"},
        DumpCase{"Double", Json(0.1), "0.10000000000000001"},
        DumpCase{"LargeDouble", Json(1e20), "1e+20"},
        DumpCase{"NaN", Json(std::nan("")), "null"},
        DumpCase{"Infinity", Json(std::numeric_limits<double>::infinity()), "null"},
        DumpCase{"EmptyArray", Json(Json::array{}), "[]"},
        DumpCase{"EmptyObject", Json(Json::object{}), "{}"},
        DumpCase{"Separators", Json(Json::object{{"a", 1}, {"b", Json::array{1, 2}}}),
                 "{\"a\": 1, \"b\": [1, 2]}"},
        DumpCase{"KeysInByteOrder", Json(Json::object{{"b", 1}, {"B", 2}, {"a", 3}, {"_", 4}}),
                 "{\"B\": 2, \"_\": 4, \"a\": 3, \"b\": 1}"},
        DumpCase{"Nested", Json(Json::array{Json::object{{"x", Json()}}, Json::array{}}),
                 "[{\"x\": null}, []]"},
        DumpCase{"Escapes", Json("q\"b\\\b\f\n\r\t/"), "\"q\\\"b\\\\\\b\\f\\n\\r\\t/\""},
        DumpCase{"ControlCharacters", Json(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\""},
        DumpCase{"ZeroByte", Json(std::string("a\0b", 3)), "\"a\\u0000b\""},
        DumpCase{"LineSeparators", Json("\xE2\x80\xA8|\xE2\x80\xA9"), "\"\\u2028|\\u2029\""},
        DumpCase{"Utf8Kept", Json("ガチャ€"), "\"ガチャ€\""},
        DumpCase{"BadLeadByteReplaced", Json("a\xFF" "b"), "\"a\xEF\xBF\xBD" "b\""},
        DumpCase{"TruncatedSequenceReplaced", Json("\xE3\x81"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        DumpCase{"OverlongReplaced", Json("\xC0\xAF"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        DumpCase{"SurrogateReplaced", Json("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        DumpCase{"IntLimits",
                 Json(Json::array{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}),
                 "[2147483647, -2147483648, 0]"},
        DumpCase{"EscapesBetweenRuns", Json("ab\"cd\n\nガ\\\x01z\xE2\x80\xA8\xFF\xC3\xA9"),
                 "\"ab\\\"cd\\n\\nガ\\\\\\u0001z\\u2028\xEF\xBF\xBD\xC3\xA9\""},
        DumpCase{"EscapeAtBothEnds", Json("\tmiddle\t"), "\"\\tmiddle\\t\""},
        DumpCase{"SequenceCutAtTheEnd", Json("ok\xE2\x80"), "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\""},
        DumpCase{"BadKeyReplaced", Json(Json::object{{"k\xFF", 1}}), "{\"k\xEF\xBF\xBD\": 1}"}),
    [](const testing::TestParamInfo<DumpCase>& info) { return std::string(info.param.name); });

// Members come back in key order (a, n, z) rather than input order, and -3e2 is written as -300.
// 12345678901 does not fit a 32-bit int, yet must keep all its digits.
TEST(Json, ParseThenDumpNormalisesSpacing) {
    std::string err;
    Json value = Json::parse("{\"z\":[1,2.5,-3e2,true,null],\"a\":{\"k\":\"v\"},\"n\":12345678901}", err);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(value.dump(),
              "{\"a\": {\"k\": \"v\"}, \"n\": 12345678901, \"z\": [1, 2.5, -300, true, null]}");
}

// Probes both edges of int. The limits themselves are read with int_value(); the neighbours
// 2147483648 and -2147483649 cannot be returned as an int, so their dump() text is compared
// instead.
TEST(Json, ParseKeepsIntegersAndDoublesApart) {
    std::string err;
    Json value = Json::parse("[7, 7.0, 2147483647, 2147483648, -2147483648, -2147483649]", err);
    ASSERT_TRUE(err.empty()) << err;
    EXPECT_EQ(value[0].dump(), "7");
    EXPECT_EQ(value[1].dump(), "7");
    EXPECT_EQ(value[2].int_value(), 2147483647);
    EXPECT_EQ(value[3].dump(), "2147483648");
    EXPECT_EQ(value[4].int_value(), -2147483648);
    EXPECT_EQ(value[5].dump(), "-2147483649");
}

TEST(Json, ParseDecodesEscapesAndLastDuplicateKeyWins) {
    std::string err;
    // The pair d83d de00 is one code point: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is F0
    // 9F 98 80 in UTF-8. Decoding each half separately would give two invalid sequences.
    Json value = Json::parse("{\"s\": \"\\u3042\\n\\ud83d\\ude00\", \"d\": 1, \"d\": 2}", err);
    ASSERT_TRUE(err.empty()) << err;
    EXPECT_EQ(value["s"].string_value(), "あ\n\xF0\x9F\x98\x80");
    EXPECT_EQ(value["d"].int_value(), 2);
}

struct ParseErrorCase {
    const char* name;
    std::string text;
    friend void PrintTo(const ParseErrorCase& c, std::ostream* os) { *os << c.name; }
};

class JsonParseError : public testing::TestWithParam<ParseErrorCase> {};

// Checks only that some error text is present; the JsonParseErrorText suite compares exact
// wording.
TEST_P(JsonParseError, GivesNullAndAnErrorText) {
    std::string err;
    Json value = Json::parse(GetParam().text, err);
    EXPECT_TRUE(value.is_null());
    EXPECT_FALSE(err.empty());
}

// 201 brackets are one more than the accepted depth of 200. The 100000 unclosed ones would need a
// very deep call stack if a recursive parser had no limit. The NUL rows pass explicit lengths,
// such as 7 + 1 + 4 = 12 for JunkAfterNul, so that the bytes from the NUL onwards reach the
// parser.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonParseError,
    testing::Values(ParseErrorCase{"Empty", ""}, ParseErrorCase{"Blank", "   "},
                    ParseErrorCase{"TrailingGarbage", "{} x"}, ParseErrorCase{"Unterminated", "{\"a\": "},
                    ParseErrorCase{"TrailingComma", "[1,]"}, ParseErrorCase{"BareWord", "hello"},
                    ParseErrorCase{"SingleQuotes", "{'a': 1}"}, ParseErrorCase{"HtmlPage", "<html>502</html>"},
                    ParseErrorCase{"TooDeep", std::string(201, '[') + std::string(201, ']')},
                    ParseErrorCase{"VeryDeep", std::string(100000, '[')},
                    ParseErrorCase{"JunkAfterNul", std::string("{\"a\":1}\0junk", 12)},
                    ParseErrorCase{"NulAfterValue", std::string("[1]\0", 4)},
                    ParseErrorCase{"NulOnly", std::string(1, '\0')}),
    [](const testing::TestParamInfo<ParseErrorCase>& info) { return std::string(info.param.name); });

// Parse errors end up in logs, so their text names the fault and where it is, never the input.
struct SecretCase {
    const char* name;
    std::string text;
    // Must be a non-empty part of text: find() reports an empty string at position 0, which would
    // fail the test.
    std::string secret;
    std::string error;
};

void PrintTo(const SecretCase& c, std::ostream* os) { *os << c.name; }

class JsonParseErrorText : public testing::TestWithParam<SecretCase> {};

// The second check also guards the table itself: an expected error that was edited to quote the
// input would satisfy the exact comparison but not the search.
TEST_P(JsonParseErrorText, NamesKindAndOffsetButNoInput) {
    std::string err;
    EXPECT_TRUE(Json::parse(GetParam().text, err).is_null());
    EXPECT_EQ(err, GetParam().error);
    EXPECT_EQ(err.find(GetParam().secret), std::string::npos) << err;
}

// Offsets count bytes from 0. The cut string is 27 bytes long, so its end is byte 27. The bad
// escape is reported at the q (15), not at its backslash (14); the bare word at its first letter
// (9); the huge number at its last digit (13), once the whole number has been read.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonParseErrorText,
    testing::Values(
        SecretCase{"CutInsideString", R"({"session_id": "5e55-10n-1d)", "5e55-10n-1d",
                   "unexpected end of input at byte 27"},
        SecretCase{"BadEscapeInString", R"({"id": "dev1ce\q"})", "dev1ce", "syntax error at byte 15"},
        SecretCase{"BareWord", R"({"code": s3cr3t})", "s3cr3t", "syntax error at byte 9"},
        SecretCase{"HugeNumber", R"({"n": 1e999999})", "1e999999", "number out of range at byte 13"},
        SecretCase{"JunkAfterNul", std::string("{\"k\": 1}\0pa55w0rd", 18), "pa55w0rd",
                   "NUL byte at byte 8"}),
    [](const testing::TestParamInfo<SecretCase>& info) { return std::string(info.param.name); });

// The accepting side of the depth limit; the TooDeep row above holds the rejecting side at 201.
TEST(Json, ParseAcceptsNestingUpToTheLimit) {
    std::string err;
    Json value = Json::parse(std::string(200, '[') + std::string(200, ']'), err);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_TRUE(value.is_array());
}

TEST(Json, ParseClearsAnEarlierError) {
    std::string err = "stale";
    Json value = Json::parse("{\"a\": 1}", err);
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(value["a"].int_value(), 1);
    // err is known to be empty here, so the text found afterwards must come from this call.
    EXPECT_TRUE(Json::parse(nullptr, err).is_null());
    EXPECT_FALSE(err.empty());
}

// Each row: a value, then what every accessor reads from it.
struct ReadCase {
    const char* name;
    Json value;
    int intValue;
    double numberValue;
    bool boolValue;
    std::string stringValue;
    size_t arraySize;
    size_t objectSize;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class JsonLenientRead : public testing::TestWithParam<ReadCase> {};

TEST_P(JsonLenientRead, ReadsDefaultsForOtherTypes) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(c.value.int_value(), c.intValue);
    EXPECT_DOUBLE_EQ(c.value.number_value(), c.numberValue);
    EXPECT_EQ(c.value.bool_value(), c.boolValue);
    EXPECT_EQ(c.value.string_value(), c.stringValue);
    EXPECT_EQ(c.value.array_items().size(), c.arraySize);
    EXPECT_EQ(c.value.object_items().size(), c.objectSize);
}

// Numbers convert to int by dropping the fraction, so -2.9 gives -2 and not -3, and 1e300 stops at
// the largest int. There is no conversion between kinds: the string "12" reads as 0, and the
// number 1 does not read as true.
INSTANTIATE_TEST_SUITE_P(
    Accessors, JsonLenientRead,
    testing::Values(ReadCase{"Null", Json(), 0, 0, false, "", 0, 0},
                    ReadCase{"Int", Json(5), 5, 5, false, "", 0, 0},
                    ReadCase{"DoubleTruncates", Json(2.9), 2, 2.9, false, "", 0, 0},
                    ReadCase{"NegativeDoubleTruncates", Json(-2.9), -2, -2.9, false, "", 0, 0},
                    ReadCase{"HugeDoubleSaturates", Json(1e300), 2147483647, 1e300, false, "", 0, 0},
                    ReadCase{"True", Json(true), 0, 0, true, "", 0, 0},
                    ReadCase{"False", Json(false), 0, 0, false, "", 0, 0},
                    ReadCase{"NumericString", Json("12"), 0, 0, false, "12", 0, 0},
                    ReadCase{"StringTrue", Json("true"), 0, 0, false, "true", 0, 0},
                    ReadCase{"OneIsNotTrue", Json(1), 1, 1, false, "", 0, 0},
                    ReadCase{"Array", Json(Json::array{1, 2}), 0, 0, false, "", 2, 0},
                    ReadCase{"Object", Json(Json::object{{"a", 1}}), 0, 0, false, "", 0, 1}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(Json, IndexingMissesReadAsNull) {
    Json object = Json::object{{"a", Json::array{1}}};
    EXPECT_TRUE(object["missing"].is_null());
    EXPECT_TRUE(object["a"][5].is_null());
    EXPECT_TRUE(object[0].is_null());
    EXPECT_TRUE(Json(3)["a"].is_null());
    // A miss yields a null value that can itself be indexed, so a lookup several levels deep needs
    // no check in between.
    EXPECT_TRUE(Json()["a"]["b"][1]["c"].is_null());
    EXPECT_EQ(object["a"][0].int_value(), 1);
}

TEST(Json, ContainersOfOtherTypesIterateEmpty) {
    int visited = 0;
    // The + 1 makes a visit count even when the item reads as 0.
    for (const auto& item : Json("text").array_items()) visited += item.int_value() + 1;
    for (const auto& member : Json(7).object_items()) visited += member.second.int_value() + 1;
    EXPECT_EQ(visited, 0);
}

TEST(Json, BuildsFromStandardContainers) {
    std::map<std::string, int> counts{{"b", 2}, {"a", 1}};
    std::vector<std::string> names{"x", "y"};
    EXPECT_EQ(Json(counts).dump(), "{\"a\": 1, \"b\": 2}");
    EXPECT_EQ(Json(names).dump(), "[\"x\", \"y\"]");
}

// Numbers compare by value across int and double, also inside containers, but 1 differs from true
// and from "1". In the ordering, null comes before a number, and an array comes before a longer
// one that starts with the same items.
TEST(Json, ComparesByValue) {
    EXPECT_EQ(Json(1), Json(1.0));
    EXPECT_NE(Json(1), Json(true));
    EXPECT_NE(Json("1"), Json(1));
    EXPECT_EQ(Json(Json::object{{"a", 1}}), Json(Json::object{{"a", 1.0}}));
    EXPECT_LT(Json(), Json(0));
    EXPECT_LT(Json(1), Json(2.5));
    EXPECT_LT(Json(Json::array{1}), Json(Json::array{1, 0}));
}

}  // namespace
