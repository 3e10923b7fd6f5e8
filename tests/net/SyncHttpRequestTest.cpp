/*
 * Runs the blocking request of APIClient against real local servers. The first fixture turns the
 * cipher off and uses HTTPS with a certificate made for the test, so its tests can read the posted
 * text and vary what the client trusts. Another group switches the cipher on and takes the posted
 * body apart with host::CryptoClass. In between, one test interleaves blocking and asynchronous
 * requests to show that they keep separate answers. The last test calls the write callback
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameManager.h"
#include "engine/Base64.h"
#include "engine/network/HttpClient.h"
#include "host/CryptoClass.h"
#include "host/HostTestSupport.h"
#include "net/APIClient.h"
#include "support/BridgeTest.h"
#include "support/DrainUntil.h"
#include "support/FakeGameServer.h"
#include "support/FakeHttpTransport.h"
#include "support/PercentDecode.h"
#include "support/SelfSignedCertificate.h"
#include "support/TemporaryFolder.h"

namespace {

using json11::Json;

// Compared as a whole, so a failed request may hand over this one member and nothing else.
const Json kFailed = Json::object{{"result_code", 10000}};

// How many lines of the log begin with prefix.
size_t countStartingWith(const hosttest::LogCapture& log, const std::string& prefix) {
    // Kept in a local so that begin and end belong to the same container even if lines() returns a
    // fresh one.
    const std::vector<std::string> lines = log.lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

// The blocking request against an HTTPS game-server stand-in whose certificate is made here;
// the client trusts what the certificate bundle file holds.
class SyncHttpRequestTest : public testing::Test {
protected:
    void SetUp() override {
        // The server has to be running before its base URL is handed to the client below.
        ASSERT_TRUE(server.start());
        // With the cipher off, the posted envelope stays readable and can be compared as text.
        client.SetEncrypted(false);
        client.SetCommonParams("s-3", "1.5.3", 1484800000);
        client.SetServerUrl(server.baseUrl());
        useBundle(certificate.pem());
        server.setAnswer("purchase", R"({"result_code": 0, "result": {"gem": 50}})");
    }

    void useBundle(const std::string& pem) {
        // GameManager is a singleton, so the path outlives a test. SetUp sets it anew each time,
        // which undoes what a refusal case left there.
        GameManager::getInstance().setPemFilePath(folder.write("bundle.pem", pem));
    }

    Json request(const std::string& apiName, const Json& data = Json::object{}) {
        // Starts as null, which differs from kFailed, so a request that returned without writing
        // an answer would not pass as a reported failure.
        Json answer;
        client.SyncHttpRequest(apiName, data, answer);
        return answer;
    }

    // Declared before the server because members are initialised in this order and the server is
    // built from the certificate.
    SelfSignedCertificate certificate;
    FakeGameServer server{certificate};
    TemporaryFolder folder;
    APIClient client;
};

TEST_F(SyncHttpRequestTest, TrustedServerAnswersTheSameEnvelope) {
    const Json data = Json::object{{"receipt", "a+b/c=="}, {"signature", "x&y"}};
    EXPECT_EQ(request("purchase", data),
              (Json::object{{"result_code", 0}, {"result", Json::object{{"gem", 50}}}}));

    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].apiName, "purchase");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    // The member order can be relied on: json11 keeps objects in a std::map, so the dump is sorted
    // by key whatever order the envelope was filled in.
    EXPECT_EQ(received[0].body,
              "param={\"app_version\": \"1.5.3\", \"data\": {\"receipt\": \"a+b/c==\", "
              "\"signature\": \"x&y\"}, \"server_time\": 1484800000, \"session_id\": \"s-3\"}");
}

TEST_F(SyncHttpRequestTest, UnusableAnswersGiveTheClientErrorCode) {
    // Each status is 200, so the body alone decides: text that is no JSON, JSON that is no object,
    // and objects whose code is missing or null.
    const std::vector<std::pair<std::string, int>> answers = {
        {"not json", 200}, {"[1]", 200}, {"null", 200}, {R"({"result": {}})", 200},
        {R"({"result_code": null})", 200}};
    for (const auto& [body, status] : answers) {
        server.setAnswer("purchase", body, status);
        EXPECT_EQ(request("purchase"), kFailed) << body;
    }
}

TEST_F(SyncHttpRequestTest, StatusIsNotLookedAt) {
    server.setAnswer("purchase", R"({"result_code": 2})", 500);
    // The code 2 from the body is handed on although the HTTP status is 500. Refusing by status
    // would hide the server's own error code.
    EXPECT_EQ(request("purchase"), (Json::object{{"result_code", 2}}));
}

struct RefusalCase {
    const char* name;
    // Points the client somewhere it must not trust.
    void (*arrange)(APIClient& client, FakeGameServer& server, TemporaryFolder& folder);
};

class SyncHttpRequestRefusalTest : public SyncHttpRequestTest,
                                   public testing::WithParamInterface<RefusalCase> {};

void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

TEST_P(SyncHttpRequestRefusalTest, FailsWithOneCurlErrorLine) {
    // Runs after SetUp has made a working connection, so each case changes just the one thing that
    // should break it. The log is captured only afterwards, which keeps the count to lines of the
    // request.
    GetParam().arrange(client, server, folder);
    hosttest::LogCapture log;
    EXPECT_EQ(request("purchase"), kFailed);
    EXPECT_EQ(countStartingWith(log, "Curl error is "), 1u);
}

// The cases fail at different points. WrongHost keeps the trusted certificate but asks for the
// server as "localhost", a name that has to be refused, while Unreachable stops the server before
// the request.
INSTANTIATE_TEST_SUITE_P(
    Peers, SyncHttpRequestRefusalTest,
    testing::Values(
        RefusalCase{"UnknownAuthority",
                    [](APIClient&, FakeGameServer&, TemporaryFolder& folder) {
                        // A well-formed certificate that did not sign the server's, so the bundle
                        // loads but the peer is still refused.
                        SelfSignedCertificate other;
                        GameManager::getInstance().setPemFilePath(
                            folder.write("other.pem", other.pem()));
                    }},
        RefusalCase{"WrongHost",
                    [](APIClient& client, FakeGameServer& server,
                       TemporaryFolder&) { client.SetServerUrl(server.baseUrl("localhost")); }},
        RefusalCase{"MissingBundle",
                    [](APIClient&, FakeGameServer&, TemporaryFolder& folder) {
                        GameManager::getInstance().setPemFilePath(folder.file("missing.pem"));
                    }},
        RefusalCase{"NoBundleHandedOver",
                    [](APIClient&, FakeGameServer&, TemporaryFolder&) {
                        GameManager::getInstance().setPemFilePath("");
                    }},
        RefusalCase{"Unreachable",
                    [](APIClient&, FakeGameServer& server,
                       TemporaryFolder&) { server.stop(); }}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(SyncHttpRequestTest, LeavesTheAsynchronousAnswerAlone) {
    auto transport = FakeHttpTransport::install();
    client.SendRequestData("get_user_info", Json::object{});
    transport->answerFront(200, R"({"result_code": 0, "result": {"a": 1}})");
    // The fake transport's answer reaches the client only as pending work is drained, so the flag
    // is waited for rather than read at once.
    ASSERT_TRUE(drainUntil([&] { return client.IsResponseData(); }));

    // Sending again clears the flag of the first answer. The blocking request then runs while this
    // one is pending and must not make it look answered.
    client.SendRequestData("keep_alive", Json::object{});
    EXPECT_EQ(request("purchase")["result_code"], Json(0));
    EXPECT_FALSE(client.IsResponseData());
    transport->answerFront(200, R"({"result_code": 0, "result": {"b": 2}})");
    ASSERT_TRUE(drainUntil([&] { return client.IsResponseData(); }));
    // The opposite order: an answer is ready but not yet read. The blocking request must neither
    // clear the flag nor overwrite the stored {"b": 2}.
    EXPECT_EQ(request("purchase")["result_code"], Json(0));
    EXPECT_TRUE(client.IsResponseData());
    EXPECT_EQ(client.GetResponseData()["result"]["b"], Json(2));
    // The HttpClient is shared by the whole process, so the fake transport is taken out again
    // before other tests run.
    engine::network::HttpClient::getInstance()->setTransport(nullptr);
}

// The blocking request with the envelope cipher on, through the app's Android cipher class,
// against a game-server stand-in on loopback.
class SyncHttpRequestEncipheredTest : public BridgeTest {
protected:
    static constexpr const char* kSharedKey = "feedfacecafebeef";

    void SetUp() override {
        BridgeTest::SetUp();
        ASSERT_TRUE(server.start());
        client.SetEncrypted(true);
        client.SetCommonParams("s-3", "1.5.3", 1484800000);
        client.SetServerUrl(server.baseUrl());
        client.SetAuthKey(kSharedKey);
    }

    static std::string decipher(const std::string& base64, const std::string& key) {
        std::string plain;
        // An expectation in a helper records the failure without stopping the test, so callers
        // carry on with whatever plain holds.
        EXPECT_TRUE(host::CryptoClass::decipher(engine::base64Decode(base64), key, plain));
        return plain;
    }
    static Json parse(const std::string& text) {
        std::string error;
        return Json::parse(text, error);
    }

    FakeGameServer server;
    APIClient client;
};

// No API name is exempt on this path ("login" and "launch" are, on the asynchronous one), and
// the answer's inner "result" is handed on as it came, still enciphered.
TEST_F(SyncHttpRequestEncipheredTest, EveryApiNameIsEncipheredAndTheInnerResultStaysAsItCame) {
    const std::string innerResult = engine::base64Encode(host::CryptoClass::serverEncipherAnswer(
        Json(Json::object{{"gem", 50}}).dump(), kSharedKey));
    const Json outer =
        Json::object{{"result_code", 0}, {"server_time", 1484800100}, {"result", innerResult}};
    const std::string answerBody =
        host::CryptoClass::serverEncipherAnswer(outer.dump(), APIClient::AES_KEY);
    const std::vector<std::string> apiNames = {"purchase", "login", "launch"};
    for (const std::string& apiName : apiNames) {
        server.setAnswer(apiName, answerBody);
        Json answer;
        client.SyncHttpRequest(apiName, Json::object{{"receipt", "r-1"}}, answer);
        // Equality with outer includes "result" as the same base64 string; had the client opened
        // the inner layer, an object would stand there.
        EXPECT_EQ(answer, outer) << apiName;
    }

    const auto received = server.received();
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(received.size(), apiNames.size());
    for (size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(apiNames[i]);
        EXPECT_EQ(received[i].apiName, apiNames[i]);
        EXPECT_TRUE(received[i].envelope.is_null()) << "no plain envelope on the wire";
        const std::string& body = received[i].body;
        ASSERT_EQ(body.compare(0, 6, "param="), 0);
        // Undoes the layers from the outside in: percent-encoding, base64, then the envelope key.
        // The "data" inside is still enciphered and needs the shared key below.
        const Json envelope = parse(decipher(percentDecode(body.substr(6)), APIClient::AES_KEY));
        EXPECT_EQ(envelope["session_id"], Json("s-3"));
        EXPECT_EQ(envelope["app_version"], Json("1.5.3"));
        EXPECT_EQ(envelope["server_time"], Json(1484800000));
        EXPECT_EQ(parse(decipher(envelope["data"].string_value(), kSharedKey)),
                  (Json::object{{"receipt", "r-1"}}));
    }
}

TEST(SyncHttpRequestWriteDataTest, AppendsEveryByteAndRefusesWithoutTarget) {
    std::string target = "ab";
    char bytes[] = {'c', '\0', 'd', 'e'};
    // The byte count is size times count, here 2 * 2 = 4, and returning it in full tells libcurl
    // to go on. The 0 returned without a target differs from the 4 bytes offered, which makes
    // libcurl abort the transfer.
    EXPECT_EQ(APIClient::WriteData(bytes, 2, 2, &target), 4u);
    // The length 6 keeps the zero byte in the expected string; it also shows that the callback
    // appends after "ab" and does not stop at the zero.
    EXPECT_EQ(target, std::string("abc\0de", 6));
    EXPECT_EQ(APIClient::WriteData(bytes, 1, 4, nullptr), 0u);
}

}  // namespace
