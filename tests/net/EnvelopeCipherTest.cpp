/*
 * Checks how the client wraps requests and unwraps answers in two cipher layers. The outer Crypto
 * object holds the envelope key and the inner one the shared key; a request has its "data"
 * enciphered first and then the whole envelope, and an answer is taken apart in the opposite
 * order. The tests play the server through host::CryptoClass, so they build answer bodies and read
 * request bodies independently of EnvelopeCipher. Unusable answers have to collapse to a lone
 * result_code of 10000, and a logged reason must not reveal secrets. The last tests cover
 * percent-encoding and the form of the envelope key.
 */
#include "net/EnvelopeCipher.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

#include "engine/Base64.h"
#include "engine/Log.h"
#include "host/CryptoClass.h"
#include "net/APIClient.h"
#include "net/Crypto.h"
#include "support/BridgeTest.h"
#include "support/PercentDecode.h"
#include "support/RawDeflate.h"

namespace {

using json11::Json;

constexpr const char* kSharedKey = "0123456789abcdef0123456789abcdef";

// The error text is dropped on purpose: json11 returns a null value for bad text, and the
// comparisons that follow then fail.
Json parse(const std::string& text) {
    std::string error;
    return Json::parse(text, error);
}

// The server's answer body: the outer envelope enciphered under the envelope key, its "result"
// the base64 text of the result enciphered under the shared key.
std::string answerBody(const Json& outer, const Json& result, const std::string& innerKey) {
    // Works on a copy, so the shared constants stay unchanged, and any "result" already in outer
    // is overwritten. Passing innerKey in lets a case encipher the inner layer under a key the
    // client does not have.
    Json::object members = outer.object_items();
    members["result"] =
        engine::base64Encode(host::CryptoClass::serverEncipherAnswer(result.dump(), innerKey));
    return host::CryptoClass::serverEncipherAnswer(Json(members).dump(), APIClient::AES_KEY);
}

const Json kOuter = Json::object{{"result_code", 0},
                                 {"session_id", "s-1"},
                                 {"app_version", "1.5.3"},
                                 {"server_time", 1484800000}};
const Json kResult = Json::object{{"user_info", Json::object{{"name", "ヒロ"}, {"gem", 12}}}};

class EnvelopeCipherTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        outer.SetKey(APIClient::AES_KEY);
        inner.SetKey(kSharedKey);
    }

    Crypto outer;
    Crypto inner;
};

TEST_F(EnvelopeCipherTest, RequestIsEncipheredInTwoLayersAndPercentEncoded) {
    const Json request = Json::object{{"quest_id", 3}, {"note", "a&b+c=d%"}};
    const Json envelope = Json::object{
        {"app_version", "1.5.3"}, {"data", request}, {"server_time", 0}, {"session_id", ""}};
    const std::string body = EnvelopeCipher::encipherRequestBody(outer, inner, envelope);

    // The form field name has to come first; its length, 6, is what substr skips on the next line.
    ASSERT_EQ(body.rfind("param=", 0), 0u);
    const std::string encoded = body.substr(6);
    // Only unreserved characters and "%" may appear, so a base64 "+", "/" or "=" left unescaped
    // fails here. A raw "+" would be read as a space by a form decoder.
    EXPECT_TRUE(std::regex_match(encoded, std::regex("[A-Za-z0-9._~%-]+"))) << encoded;
    std::string outerText;
    ASSERT_TRUE(host::CryptoClass::decipher(engine::base64Decode(percentDecode(encoded)),
                                            APIClient::AES_KEY, outerText));
    const Json sent = parse(outerText);
    EXPECT_EQ(sent.object_items().size(), 4u) << outerText;
    EXPECT_EQ(sent["app_version"], Json("1.5.3"));
    EXPECT_EQ(sent["server_time"], Json(0));
    EXPECT_EQ(sent["session_id"], Json(""));
    // Enciphered data travels as a base64 string inside the envelope. A JSON object here would
    // mean that the inner layer had been skipped.
    ASSERT_TRUE(sent["data"].is_string());
    std::string data;
    ASSERT_TRUE(host::CryptoClass::decipher(engine::base64Decode(sent["data"].string_value()),
                                            kSharedKey, data));
    // Compared as text, so the inner layer has to carry exactly the dumped request, including the
    // "&+=%" characters that matter to form encoding.
    EXPECT_EQ(data, request.dump());
}

TEST_F(EnvelopeCipherTest, AnswerOfTwoLayersBecomesTheResultBesideTheEnvelopeValues) {
    const Json answer =
        EnvelopeCipher::decipherAnswer(outer, inner, answerBody(kOuter, kResult, kSharedKey));
    // "result" comes back as the parsed object rather than the enciphered text, and the other
    // members keep their values and types.
    EXPECT_EQ(answer, Json(Json::object{{"result", kResult},
                                        {"result_code", 0},
                                        {"session_id", "s-1"},
                                        {"app_version", "1.5.3"},
                                        {"server_time", 1484800000}}));
}

TEST_F(EnvelopeCipherTest, AServerErrorCodeIsPassedOn) {
    Json::object members = kOuter.object_items();
    // A non-zero code from the server is still a usable answer: it must neither be replaced by
    // 10000 nor stop the result from being deciphered.
    members["result_code"] = 203;
    const Json answer =
        EnvelopeCipher::decipherAnswer(outer, inner, answerBody(members, kResult, kSharedKey));
    EXPECT_EQ(answer["result_code"], Json(203));
    EXPECT_EQ(answer["result"], kResult);
}

// The blocking billing request enciphers on the billing thread, which has an env of its own.
TEST_F(EnvelopeCipherTest, WorksOnAnotherThreadThroughThatThreadsEnv) {
    Json answer;
    std::string body;
    // Starts at 1 so that the 0 expected below can come only from the count taken inside the
    // thread.
    size_t held = 1;
    std::thread billing([&] {
        // Local to the lambda, so it is destroyed on the billing thread itself before join
        // returns. That is why the attached thread count can be checked afterwards.
        host::JniEnvironment environment(app->runtime());
        body = EnvelopeCipher::encipherRequestBody(outer, inner,
                                                   Json::object{{"app_version", "1.5.3"},
                                                                {"data", kResult},
                                                                {"server_time", 0},
                                                                {"session_id", ""}});
        answer =
            EnvelopeCipher::decipherAnswer(outer, inner, answerBody(kOuter, kResult, kSharedKey));
        // Taken while the environment still exists, after both directions have run. Local
        // references left behind would pile up on a thread that stays attached for long.
        held = environment.liveLocalReferenceCount() + environment.outstandingStringCharsCount();
    });
    // The results are read only after the join, which orders the thread's writes before these
    // reads, so no lock is needed.
    billing.join();
    EXPECT_EQ(body.rfind("param=", 0), 0u);
    EXPECT_EQ(answer["result"], kResult);
    EXPECT_EQ(held, 0u);
    EXPECT_EQ(app->runtime().virtualMachine().attachedThreadCount(), 0u);
}

struct FailureCase {
    const char* name;
    // A function rather than a finished string, so the body is built when its test runs and not
    // when the cases are registered.
    std::function<std::string()> body;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second testing::Test base.
class EnvelopeCipherFailureTest : public EnvelopeCipherTest,
                                  public testing::WithParamInterface<FailureCase> {};

TEST_P(EnvelopeCipherFailureTest, AnyFailureGivesTheClientErrorCode) {
    // Compares the whole object: besides the code, nothing of a partly read answer may remain,
    // such as a session_id from a valid outer layer.
    EXPECT_EQ(EnvelopeCipher::decipherAnswer(outer, inner, GetParam().body()),
              Json(Json::object{{"result_code", 10000}}));
}

Json without(const Json& object, const std::string& key) {
    Json::object members = object.object_items();
    // Erasing a key that is not there does nothing, so a misspelt key would leave the object
    // complete and its case would fail by getting a usable answer.
    members.erase(key);
    return members;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EnvelopeCipherFailureTest,
    testing::Values(
        FailureCase{"OuterUnderAnotherKey",
                    [] {
                        return host::CryptoClass::serverEncipherAnswer(kOuter.dump(),
                                                                       "ffffffffffffffff");
                    }},
        FailureCase{"NotACiphertext", [] { return std::string("{\"result_code\": 0}"); }},
        FailureCase{"EmptyBody", [] { return std::string(); }},
        FailureCase{
            "OuterNotJson",
            [] { return host::CryptoClass::serverEncipherAnswer("<html>", APIClient::AES_KEY); }},
        FailureCase{"OuterDeflateCutShort",
                    [] {
                        // The half stream is enciphered under the right key, so deciphering
                        // succeeds and the failure has to come from the inflate step.
                        const std::string stream = rawDeflate(kOuter.dump());
                        return host::CryptoClass::encipher(stream.substr(0, stream.size() / 2),
                                                           APIClient::AES_KEY);
                    }},
        // The result deciphers, but without a result code the answer is not usable.
        FailureCase{"OuterWithoutResultCode",
                    [] { return answerBody(without(kOuter, "result_code"), kResult, kSharedKey); }},
        FailureCase{"OuterResultCodeNull",
                    [] {
                        Json::object members = kOuter.object_items();
                        // The key is present but holds null, unlike the case before it, so a check
                        // for mere presence would let this answer through.
                        members["result_code"] = nullptr;
                        return answerBody(members, kResult, kSharedKey);
                    }},
        FailureCase{"OuterResultCodeText",
                    [] {
                        Json::object members = kOuter.object_items();
                        // A numeric string is not converted: the code has to be a JSON number.
                        members["result_code"] = "0";
                        return answerBody(members, kResult, kSharedKey);
                    }},
        FailureCase{"InnerUnderAnotherKey",
                    [] { return answerBody(kOuter, kResult, "another shared key"); }},
        FailureCase{"InnerNotJson",
                    [] {
                        // Built by hand because answerBody dumps a Json value, which cannot yield
                        // the broken text "{\"a\":" needed here. Both layers use the right keys,
                        // so only parsing can fail.
                        Json::object members = kOuter.object_items();
                        members["result"] = engine::base64Encode(
                            host::CryptoClass::serverEncipherAnswer("{\"a\":", kSharedKey));
                        return host::CryptoClass::serverEncipherAnswer(Json(members).dump(),
                                                                       APIClient::AES_KEY);
                    }},
        FailureCase{"ResultNotText",
                    [] {
                        Json::object members = kOuter.object_items();
                        // The result is left as a plain object, with no inner cipher layer.
                        // answerBody would have enciphered it, so the outer body is made directly.
                        members["result"] = kResult;
                        return host::CryptoClass::serverEncipherAnswer(Json(members).dump(),
                                                                       APIClient::AES_KEY);
                    }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// An answer cut inside a secret fails, and the logged reason quotes none of it.
TEST_F(EnvelopeCipherTest, AnswerCutInsideASecretLogsNoPartOfIt) {
    const std::string sessionID = "5e55i0n-7f3a9c";
    const std::string password = "tr4nsfer-c0de";
    Json::object outerMembers = kOuter.object_items();
    outerMembers["session_id"] = sessionID;
    const std::string outerText = Json(outerMembers).dump();
    // Keeps the first 8 characters of the session ID, "5e55i0n-", at the very end of the text,
    // where a parser message that quotes its surroundings would show them.
    const std::string cutOuter = outerText.substr(0, outerText.find(sessionID) + 8);
    const std::string resultText =
        Json(Json::object{{"user_info", Json::object{{"password", password}}}}).dump();
    Json::object cutInner = kOuter.object_items();
    // The outer layer is intact here and only the inner text is cut, ending in "tr4nsfe", so the
    // error arises in the second parse.
    cutInner["result"] = engine::base64Encode(host::CryptoClass::serverEncipherAnswer(
        resultText.substr(0, resultText.find(password) + 7), kSharedKey));

    std::vector<std::string> lines;
    // The sink refers to the local vector, so it has to be removed before this test returns; a
    // later log line would otherwise write to a dead object.
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const Json outerAnswer = EnvelopeCipher::decipherAnswer(
        outer, inner, host::CryptoClass::serverEncipherAnswer(cutOuter, APIClient::AES_KEY));
    const Json innerAnswer = EnvelopeCipher::decipherAnswer(
        outer, inner,
        host::CryptoClass::serverEncipherAnswer(Json(cutInner).dump(), APIClient::AES_KEY));
    engine::setLogSink(nullptr);

    EXPECT_EQ(outerAnswer, Json(Json::object{{"result_code", 10000}}));
    EXPECT_EQ(innerAnswer, Json(Json::object{{"result_code", 10000}}));
    // One line for each of the two failed answers. With no lines at all, the loop below would
    // check nothing.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        // Four characters are enough to count as a leak: "5e55" and "tr4n" are looked for in both
        // lines. The position is still required, so the reason remains useful for finding the
        // fault.
        EXPECT_EQ(line.find(sessionID.substr(0, 4)), std::string::npos) << line;
        EXPECT_EQ(line.find(password.substr(0, 4)), std::string::npos) << line;
        EXPECT_NE(line.find("at byte"), std::string::npos) << line;
    }
}

TEST_F(EnvelopeCipherTest, LoginAndLaunchAnswersHaveTheOuterLayerOnly) {
    // "result" is a plain object here and has to come back untouched, whereas decipherAnswer
    // rejects a result that is not text.
    const Json login = Json::object{
        {"result_code", 0},
        {"result", Json::object{{"info", Json::object{{"shared_key", "k"}, {"session_id", "s"}}}}}};
    EXPECT_EQ(EnvelopeCipher::decipherOuterAnswer(
                  outer, host::CryptoClass::serverEncipherAnswer(login.dump(), APIClient::AES_KEY)),
              login);
}

TEST_F(EnvelopeCipherTest, UnusableOuterOnlyAnswersGiveTheClientErrorCode) {
    // The first five decipher correctly and fail on content: no object, no code, or a code that is
    // not a whole number. The sixth uses a wrong key, and the last was never enciphered.
    const std::string bodies[] = {
        host::CryptoClass::serverEncipherAnswer("[0]", APIClient::AES_KEY),
        host::CryptoClass::serverEncipherAnswer("null", APIClient::AES_KEY),
        host::CryptoClass::serverEncipherAnswer("{\"result\": {}}", APIClient::AES_KEY),
        host::CryptoClass::serverEncipherAnswer("{\"result_code\": true}", APIClient::AES_KEY),
        host::CryptoClass::serverEncipherAnswer("{\"result_code\": 0.5}", APIClient::AES_KEY),
        host::CryptoClass::serverEncipherAnswer("{\"result_code\": 0}", "wrong"),
        "plain",
    };
    for (const std::string& body : bodies) {
        EXPECT_EQ(EnvelopeCipher::decipherOuterAnswer(outer, body),
                  Json(Json::object{{"result_code", 10000}}));
    }
}

TEST(URLEncodeTest, KeepsUnreservedBytesDropsLineFeedsAndEscapesTheRestInLowercase) {
    // Only the line feed is dropped; a carriage return becomes "%0d". Text beyond ASCII is escaped
    // byte by byte, so one three-byte character gives three escapes. The zero byte needs the
    // explicit length 2 to be part of its input.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"+/=", "%2b%2f%3d"},
        {"a\nb", "ab"},
        {"a\r\nb", "a%0db"},
        {" &%", "%20%26%25"},
        {"\xe3\x81\x82", "%e3%81%82"},
        {std::string("\0\x7f", 2), "%00%7f"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnvelopeCipher::URLEncode(c.first), c.second) << c.first;
        // Both functions have to agree on each case, so a change to one without the other fails
        // here.
        EXPECT_EQ(APIClient::URLEncode(c.first), c.second) << c.first;
    }
}

TEST(URLEncodeTest, Base64WithLineBreaksLosesTheBreaks) {
    std::string text;
    std::string expected;
    for (int line = 0; line < 3; ++line) {
        // Each row has 73 + 3 = 76 characters, the line width of MIME base64. It becomes 73 + 9 =
        // 82 characters, and the rows join without a gap.
        const std::string row = std::string(73, 'Q') + "+/=";
        text += row + "\n";
        expected += std::string(73, 'Q') + "%2b%2f%3d";
    }
    EXPECT_EQ(EnvelopeCipher::URLEncode(text), expected);
}

TEST(EnvelopeKeyTest, IsTheBuildSetting) {
    EXPECT_EQ(APIClient::AES_KEY, HOLLOWICK_ENVELOPE_KEY);
    // regex_match covers the whole string, so the key must be exactly 16 characters, digits or
    // lowercase a to f.
    EXPECT_TRUE(std::regex_match(APIClient::AES_KEY, std::regex("[0-9a-f]{16}")));
}

}  // namespace
