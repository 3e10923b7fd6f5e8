/*
 * Sends requests through APIClient and checks both what goes out and which answer is stored for
 * the game to collect. Three set-ups share the work: a real HTTP server for the plain form, a fake
 * transport for the exact request, and the fake transport with the cipher class for the enciphered
 * form. In each, an answer becomes visible only once the main thread queue is drained, so tests
 * send, drain until IsResponseData and then read. The session ID and the key from a login are
 * state that the client carries into later requests.
 */
#include "net/APIClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "engine/Base64.h"
#include "engine/network/HttpClient.h"
#include "host/CryptoClass.h"
#include "support/BridgeTest.h"
#include "support/DrainUntil.h"
#include "support/FakeGameServer.h"
#include "support/FakeHttpTransport.h"
#include "support/PercentDecode.h"

namespace {

using json11::Json;

// Text that is not JSON gives a null value and the error is dropped, so a comparison in the
// calling test fails instead.
Json parse(const std::string& text) {
    std::string error;
    return Json::parse(text, error);
}

// The one form in which each failure is stored, be it a lost transfer or an unusable body: the
// code alone, without any field of the answer.
const Json kFailed = Json::object{{"result_code", 10000}};

// The client in its plain form, as the game runs it, through the engine's libcurl client against
// the game-server stand-in.
class APIClientTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        // Has to be said explicitly: the enciphered fixture further down makes no such call and
        // gets enciphered bodies.
        client.SetEncrypted(false);
        client.SetAppVersion("1.5.3");
        // The server must be running before its address is asked for.
        client.SetServerUrl(server.baseUrl());
    }

    // Sends and waits for the answer to be stored, draining the main thread queue as the frame
    // loop would.
    void sendAndWait(const std::string& apiName, const Json& data = Json::object{}) {
        client.SendRequestData(apiName, data);
        // Sending clears the flag, and even a quick answer cannot set it before the queue is
        // drained. An answer left from an earlier request therefore never ends the wait below.
        ASSERT_FALSE(client.IsResponseData());
        ASSERT_TRUE(drainUntil([this] { return client.IsResponseData(); }));
    }

    // Declared before the client and so destroyed after it: the server outlives the client that
    // talks to it.
    FakeGameServer server;
    APIClient client;
};

TEST_F(APIClientTest, PlainBodyIsTheUnescapedEnvelopeAfterParam) {
    // The name holds the characters that form encoding would escape; the body must carry them as
    // they are.
    const Json data = Json::object{{"name", "a&b+c=d%e"}, {"team", Json::array{1, 2}}};
    sendAndWait("change_user_name", data);

    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].apiName, "change_user_name");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    // The keys come in alphabetical order, as json11 keeps an object in a sorted map. Time 0 and
    // an empty session ID are what a client sends before either is set.
    EXPECT_EQ(received[0].body,
              "param={\"app_version\": \"1.5.3\", \"data\": {\"name\": \"a&b+c=d%e\", \"team\": "
              "[1, 2]}, \"server_time\": 0, \"session_id\": \"\"}");
}

TEST_F(APIClientTest, EnvelopeCarriesTheCommonValuesSetLast) {
    // Sets all three values at once, replacing the version from SetUp; the two setters after it
    // then replace the session ID and the time, so the last call wins for each value.
    client.SetCommonParams("s-1", "1.5.2", 1484800000);
    client.SetSessionID("s-2");
    client.SetServerTime(1484800123);
    sendAndWait("get_user_info");

    const Json envelope = server.received().at(0).envelope;
    EXPECT_EQ(envelope, (Json::object{{"app_version", "1.5.2"},
                                      {"data", Json::object{}},
                                      {"server_time", 1484800123},
                                      {"session_id", "s-2"}}));
}

// One body and HTTP status with the value that must be stored for it. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct AnswerCase {
    const char* name;
    std::string body;
    int status;
    Json stored;
};

// GoogleTest finds this function by its name and prints the case's name with a failure instead of
// the raw bytes of the struct.
void PrintTo(const AnswerCase& answerCase, std::ostream* out) { *out << answerCase.name; }

class APIClientAnswerTest : public APIClientTest,
                            public testing::WithParamInterface<AnswerCase> {};

TEST_P(APIClientAnswerTest, StoredAnswerIsNormalised) {
    server.setAnswer("draw_gacha", GetParam().body, GetParam().status);
    sendAndWait("draw_gacha");
    EXPECT_EQ(client.GetResponseData(), GetParam().stored);
}

const Json kFullAnswer = Json::object{{"result_code", 0},
                                      {"server_time", 1484800000},
                                      {"session_id", "s-1"},
                                      {"app_version", "1.5.3"},
                                      {"result", Json::object{{"gem_info", Json::array{1}}}}};

// An answer is kept if it is an object whose result_code is a whole number within int; all else
// becomes kFailed. So 31.0 is stored as 31, while 0.5, true and "503" are refused. 4294967296 is 2
// to the 32nd, which cut to 32 bits would be 0 and pass for success. An HTTP status of 500
// outweighs a good code in the body.
INSTANTIATE_TEST_SUITE_P(
    Bodies, APIClientAnswerTest,
    testing::Values(AnswerCase{"ObjectWithCodeKeptWhole", kFullAnswer.dump(), 200, kFullAnswer},
                    AnswerCase{"ServerErrorCodePassedOn", R"({"result_code": 31, "x": 1})", 200,
                               Json::object{{"result_code", 31}, {"x", 1}}},
                    AnswerCase{"NotJson", "<html>busy</html>", 200, kFailed},
                    AnswerCase{"EmptyBody", "", 200, kFailed},
                    AnswerCase{"Array", "[1, 2]", 200, kFailed},
                    AnswerCase{"Number", "5", 200, kFailed},
                    AnswerCase{"Null", "null", 200, kFailed},
                    AnswerCase{"WithoutCode", R"({"result": {"a": 1}})", 200, kFailed},
                    AnswerCase{"NullCode", R"({"result_code": null, "result": {}})", 200,
                               kFailed},
                    AnswerCase{"CodeAsText", R"({"result_code": "503"})", 200, kFailed},
                    AnswerCase{"CodeTrue", R"({"result_code": true})", 200, kFailed},
                    AnswerCase{"CodeFalse", R"({"result_code": false})", 200, kFailed},
                    AnswerCase{"CodeFraction", R"({"result_code": 0.5})", 200, kFailed},
                    AnswerCase{"CodeObject", R"({"result_code": {}})", 200, kFailed},
                    AnswerCase{"CodeArray", R"({"result_code": []})", 200, kFailed},
                    AnswerCase{"CodeBeyondInt", R"({"result_code": 4294967296})", 200, kFailed},
                    AnswerCase{"CodeWholeDouble", R"({"result_code": 31.0})", 200,
                               Json::object{{"result_code", 31}}},
                    AnswerCase{"ServerFailureStatus", R"({"result_code": 0})", 500, kFailed}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(APIClientTest, UnreachableServerStoresTheClientErrorCode) {
    // Stopped after SetUp has handed over the address, so the client calls a valid address where
    // nothing listens.
    server.stop();
    sendAndWait("get_mission_list");
    EXPECT_EQ(client.GetResponseData(), kFailed);
}

TEST_F(APIClientTest, AnswerStaysAfterCollectionAndCanBeReadAgain) {
    server.setAnswer("receive_gift", R"({"result_code": 0, "result": {"n": 2}})");
    sendAndWait("receive_gift");
    const Json first = client.GetResponseData();
    // Reading the answer clears the flag but not the answer, so a second read gives the same value
    // while a wait for the next answer still works.
    EXPECT_FALSE(client.IsResponseData());
    EXPECT_EQ(client.GetResponseData(), first);
    EXPECT_EQ(first["result"]["n"], Json(2));
}

// The session is checked by what the next request sends, and the code by what is stored for the
// login itself.
struct LoginCase {
    const char* name;
    std::string body;
    std::string sessionAfter;
    int code;
};

void PrintTo(const LoginCase& loginCase, std::ostream* out) { *out << loginCase.name; }

class APIClientLoginTest : public APIClientTest, public testing::WithParamInterface<LoginCase> {};

// The login answer installs its session ID before its code is looked at; the next request
// carries it.
TEST_P(APIClientLoginTest, LoginAnswerInstallsTheSession) {
    // A starting value that differs from each expected one, so an answer that leaves the session
    // untouched is noticed.
    client.SetSessionID("old");
    server.setAnswer("login", GetParam().body);
    sendAndWait("login");
    EXPECT_EQ(client.GetResponseData()["result_code"], Json(GetParam().code));

    sendAndWait("get_user_info");
    // Index 0 is the login, index 1 the request after it.
    EXPECT_EQ(server.received().at(1).envelope["session_id"], Json(GetParam().sessionAfter));
}

// The session ID is taken from result.info of whatever body arrived; where it is missing, or the
// body is no JSON, the session becomes empty. This does not depend on the code: with "0" as text
// the stored code is 10000, yet the session is "s-9".
INSTANTIATE_TEST_SUITE_P(
    Answers, APIClientLoginTest,
    testing::Values(
        LoginCase{"Success",
                  R"({"result_code": 0, "result": {"info": {"session_id": "s-9", "shared_key": "k"}}})",
                  "s-9", 0},
        LoginCase{"ErrorCodeStillInstalls",
                  R"({"result_code": 5, "result": {"info": {"session_id": "s-9"}}})", "s-9", 5},
        LoginCase{"WithoutInfoEmpties", R"({"result_code": 0, "result": {}})", "", 0},
        LoginCase{"NotJsonEmpties", "maintenance", "", 10000},
        LoginCase{"CodeAsTextIsNoSuccess",
                  R"({"result_code": "0", "result": {"info": {"session_id": "s-9"}}})", "s-9",
                  10000}),
    [](const testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(APIClientTest, OnlyOrdinaryAnswersLeaveTheSessionAlone) {
    client.SetSessionID("kept");
    // Carries a session ID both at the top level and in the place a login would use; neither may
    // be taken from an answer to another request.
    server.setAnswer("get_user_info",
                     R"({"result_code": 0, "session_id": "x", "result": {"info": {"session_id": "y"}}})");
    sendAndWait("get_user_info");
    // The second request is there to show which session ID the client holds after the first
    // answer.
    sendAndWait("launch");
    EXPECT_EQ(server.received().at(1).envelope["session_id"], Json("kept"));
}

TEST_F(APIClientTest, BannersAreLoggedButNoBody) {
    // Capturing starts before the request is sent, so the request banner is caught as well.
    hosttest::LogCapture log;
    client.SetSessionID("secret-session");
    // The session ID, the request data and the answer each contain the word "secret", so a single
    // search over the lines covers all three.
    server.setAnswer("takeover", R"({"result_code": 0, "result": {"password": "secret-code"}})");
    sendAndWait("takeover", Json::object{{"user_code", "secret-user"}});

    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         std::string(23, '~') + "リクエスト【takeover】" + std::string(31, '~')),
              1);
    // The banner of the answer carries no request name, unlike the one of the request.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         std::string(23, '~') + "レスポンス" + std::string(31, '~')),
              1);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

// What the client hands to the engine's HTTP client, seen through the fake transport.
class APIClientRequestTest : public testing::Test {
protected:
    void SetUp() override {
        transport = FakeHttpTransport::install();
        client.SetEncrypted(false);
    }
    // The HTTP client is a single shared object, so the fake has to be taken out again or it would
    // serve the tests that follow.
    void TearDown() override { engine::network::HttpClient::getInstance()->setTransport(nullptr); }

    std::shared_ptr<FakeHttpTransport> transport;
    APIClient client;
};

TEST_F(APIClientRequestTest, PostToBaseUrlPlusNameWithTheOneHeaderLine) {
    // The name is appended to the base as it stands: no slash is added, so a base ending in "api"
    // gives "apilogin", and an empty base gives the bare name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://api.example.test/debug/api/", "https://api.example.test/debug/api/login"},
        {"https://review.example.test/API/debug/api/",
         "https://review.example.test/API/debug/api/login"},
        {"", "login"},
        {"https://api.example.test/debug/api", "https://api.example.test/debug/apilogin"},
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        client.SetServerUrl(cases[index].first);
        client.SendRequestData("login", Json::object{});
        // The transport keeps each request it was given, so the one from this round is at the
        // loop's index. No answer is needed to look at it.
        const auto request = transport->received().at(index);
        EXPECT_EQ(request.url, cases[index].second);
        EXPECT_EQ(request.type, engine::network::HttpRequest::Type::POST);
        EXPECT_EQ(request.headers,
                  std::vector<std::string>{"Content-Type:application/x-www-form-urlencoded"});
    }
}

// Differs from a login answer that is not JSON, which empties the session: a failed transfer
// brings no body, and the old ID stays.
TEST_F(APIClientRequestTest, FailedLoginTransferKeepsTheSession) {
    client.SetSessionID("kept");
    client.SendRequestData("login", Json::object{});
    transport->failFront();
    ASSERT_TRUE(drainUntil([this] { return client.IsResponseData(); }));
    EXPECT_EQ(client.GetResponseData(), kFailed);

    client.SendRequestData("get_user_info", Json::object{});
    // The failed login is no longer pending, so this request is at the front. Six characters,
    // "param=", come before the envelope.
    EXPECT_EQ(parse(transport->pending(0).body.substr(6))["session_id"], Json("kept"));
}

// The enciphered form, switched on, with the app's Android cipher class.
class APIClientEncipheredTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        transport = FakeHttpTransport::install();
    }
    // Undoes SetUp in reverse order, the transport first and the bridge last.
    void TearDown() override {
        engine::network::HttpClient::getInstance()->setTransport(nullptr);
        BridgeTest::TearDown();
    }

    // Answers the oldest open request with status 200 and returns once the client has stored the
    // result.
    void answerFront(const std::string& body) {
        transport->answerFront(200, body);
        ASSERT_TRUE(drainUntil([this] { return client.IsResponseData(); }));
    }

    std::shared_ptr<FakeHttpTransport> transport;
    APIClient client;
};

TEST_F(APIClientEncipheredTest, LoginTravelsPlainAndItsKeyEnciphersTheNextRequest) {
    client.SendRequestData("login", Json::object{{"device_type", 2}});
    // The body parses straight after "param=", which shows that a login is sent unenciphered even
    // though the encryption is on.
    EXPECT_EQ(parse(transport->pending(0).body.substr(6))["data"],
              (Json::object{{"device_type", 2}}));
    const Json loginAnswer = Json::object{
        {"result_code", 0},
        {"result", Json::object{{"info", Json::object{{"session_id", "s-7"},
                                                      {"shared_key", "feedfacecafebeef"}}}}}};
    // The answer to a login is enciphered as a whole with AES_KEY, although its request was plain;
    // its result is a normal object with no second layer.
    answerFront(host::CryptoClass::serverEncipherAnswer(loginAnswer.dump(), APIClient::AES_KEY));
    EXPECT_EQ(client.GetResponseData(), loginAnswer);

    client.SendRequestData("draw_gacha", Json::object{{"gacha_id", 4}});
    const std::string body = transport->pending(0).body;
    ASSERT_EQ(body.compare(0, 6, "param="), 0);
    // Base64 may contain plus, slash and equals signs; none may appear raw here, so they must have
    // been percent-encoded.
    EXPECT_TRUE(std::regex_match(body.substr(6), std::regex("[A-Za-z0-9._~%-]+")));
    std::string outerText;
    // Undoes the outer layer from the outside in: percent-encoding, then Base64, then the cipher
    // with AES_KEY.
    ASSERT_TRUE(host::CryptoClass::decipher(engine::base64Decode(percentDecode(body.substr(6))),
                                            APIClient::AES_KEY, outerText));
    const Json envelope = parse(outerText);
    EXPECT_EQ(envelope["session_id"], Json("s-7"));
    std::string dataText;
    // Inside the envelope, "data" is a Base64 string enciphered with the shared key of the login
    // answer, so deciphering it proves that the client took the key over.
    ASSERT_TRUE(host::CryptoClass::decipher(engine::base64Decode(envelope["data"].string_value()),
                                            "feedfacecafebeef", dataText));
    EXPECT_EQ(parse(dataText), (Json::object{{"gacha_id", 4}}));
}

TEST_F(APIClientEncipheredTest, OrdinaryAnswerIsDecipheredInBothLayers) {
    // Sets the inner key directly, so this test needs no login before it.
    client.SetAuthKey("feedfacecafebeef");
    client.SendRequestData("get_mission_list", Json::object{});
    const Json result = Json::object{{"mission_info", Json::array{7}}};
    // Built from the inside out: the result is enciphered with the inner key and put in as Base64
    // text, then the whole answer is enciphered with AES_KEY.
    const Json outer = Json::object{
        {"result_code", 0},
        {"server_time", 1484800000},
        {"session_id", "s-7"},
        {"app_version", "1.5.3"},
        {"result", engine::base64Encode(host::CryptoClass::serverEncipherAnswer(
                       result.dump(), "feedfacecafebeef"))}};
    answerFront(host::CryptoClass::serverEncipherAnswer(outer.dump(), APIClient::AES_KEY));
    // The result has turned from text back into an object, and the other fields come through
    // unchanged.
    EXPECT_EQ(client.GetResponseData(), (Json::object{{"result", result},
                                                      {"result_code", 0},
                                                      {"server_time", 1484800000},
                                                      {"session_id", "s-7"},
                                                      {"app_version", "1.5.3"}}));
}

TEST_F(APIClientEncipheredTest, PlainAnswerDoesNotDecipher) {
    client.SendRequestData("launch", Json::object{});
    // This body would count as a success in the plain form; with encryption on it cannot be
    // deciphered and ends as the failure answer.
    answerFront(R"({"result_code": 0})");
    EXPECT_EQ(client.GetResponseData(), kFailed);
}

}  // namespace
