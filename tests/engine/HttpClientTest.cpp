/*
 * Checks the path of a request through HttpClient: send hands it to the transport, the transport's
 * answer is queued, and the callback runs when MainThreadQueue is drained. A fake transport stands
 * in for the network, so each test decides when and how a request is answered. The client and the
 * queue are shared instances, while the fake and the recorded deliveries belong to one test. A
 * test must therefore answer first and drain second before it looks at the deliveries.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "support/FakeHttpTransport.h"

using engine::MainThreadQueue;
using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// What one callback saw, copied into values so that a test can check it after the callback has
// returned.
struct Delivery {
    std::string tag;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
};

// Requests through a fake transport; every callback appends what it saw to deliveries.
class HttpClientTest : public testing::Test {
protected:
    void SetUp() override { fake = FakeHttpTransport::install(); }
    // The client is shared, so without this it would keep the fake of a finished test.
    void TearDown() override { client->setTransport(nullptr); }

    // A POST like the game's API client sends; the caller owns one reference.
    HttpRequest* makeRequest(const std::string& tag, const std::string& body = "param={}") {
        auto* request = new HttpRequest();
        request->setUrl("http://server.test/debug/api/" + tag);
        request->setRequestType(HttpRequest::Type::POST);
        request->setHeaders({"Content-Type:application/x-www-form-urlencoded"});
        // The size is passed along with the pointer, so a body may contain zero bytes.
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setResponseCallback([this](HttpClient* from, HttpResponse* response) {
            // The callback gets the client that sent the request, which lets it send another one
            // without looking the client up.
            EXPECT_EQ(from, client);
            const std::vector<char>& data = *response->getResponseData();
            deliveries.push_back(Delivery{response->getHttpRequest()->getTag(),
                                          response->isSucceed(), response->getResponseCode(),
                                          std::string(data.begin(), data.end()),
                                          response->getErrorBuffer()});
        });
        return request;
    }

    // Sends and gives up the caller's reference, as the game does.
    void sendAndRelease(const std::string& tag, const std::string& body = "param={}") {
        HttpRequest* request = makeRequest(tag, body);
        client->send(request);
        // The request lives on after this, because the client holds its own reference until the
        // callback has run.
        request->release();
    }

    HttpClient* client = HttpClient::getInstance();
    std::shared_ptr<FakeHttpTransport> fake;
    std::vector<Delivery> deliveries;
};

TEST_F(HttpClientTest, TransportReceivesUrlHeadersAndEveryBodyByte) {
    // The length of 24 takes in 19 characters up to the brace, a zero byte, "end" and the
    // literal's own closing zero. A body treated as a C string would be cut at 19, and one that
    // was form-encoded would change at "&+=%".
    const std::string body("param={\"a\": \"&+=%\"}\0end", 24);
    sendAndRelease("login", body);
    ASSERT_EQ(fake->pendingCount(), 1u);
    const FakeHttpTransport::ReceivedRequest sent = fake->pending(0);
    EXPECT_EQ(sent.url, "http://server.test/debug/api/login");
    EXPECT_EQ(sent.type, HttpRequest::Type::POST);
    EXPECT_EQ(sent.headers,
              (std::vector<std::string>{"Content-Type:application/x-www-form-urlencoded"}));
    EXPECT_EQ(sent.body, body);
    EXPECT_EQ(sent.tag, "login");
}

TEST_F(HttpClientTest, TimeoutsGoWithEachRequest) {
    sendAndRelease("first");
    EXPECT_EQ(fake->lastTimeouts().connectSeconds, HttpClient::DEFAULT_CONNECT_TIMEOUT_SECONDS);
    EXPECT_EQ(fake->lastTimeouts().totalSeconds, HttpClient::DEFAULT_TOTAL_TIMEOUT_SECONDS);
    // New timeouts apply to requests sent from here on; the next send must carry 5 and 12 in place
    // of the defaults.
    client->setTimeoutForConnect(5);
    client->setTimeoutForRead(12);
    sendAndRelease("second");
    EXPECT_EQ(fake->lastTimeouts().connectSeconds, 5);
    EXPECT_EQ(fake->lastTimeouts().totalSeconds, 12);
}

TEST_F(HttpClientTest, CallbackRunsOnlyWhenTheMainThreadQueueDrains) {
    sendAndRelease("launch");
    // Nothing has been answered yet, so this drain has no callback to run.
    MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(deliveries.empty());
    // The length of 19 is the 18 characters of JSON and the zero byte after them, which must reach
    // the callback too.
    fake->answerFront(200, std::string("{\"result_code\": 0}\0", 19));
    // Answering just queues the callback; it does not run inside the transport's call.
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 1u);
    MainThreadQueue::getInstance().drain();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].code, 200);
    EXPECT_EQ(deliveries[0].body, std::string("{\"result_code\": 0}\0", 19));
    // A second drain must not deliver the same answer again.
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(deliveries.size(), 1u);
}

// One way a request can end and what the response must then report. A failed transfer has code 0
// and the transport's own message. PrintTo lets the test framework show the name of a case instead
// of its raw bytes.
struct Outcome {
    const char* name;
    bool answered;  // false: the transfer fails
    long code;
    bool succeeded;
    const char* error;
    friend void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.name; }
};

class HttpClientOutcome : public HttpClientTest, public testing::WithParamInterface<Outcome> {};

TEST_P(HttpClientOutcome, ResponseReportsTheOutcome) {
    const Outcome& outcome = GetParam();
    sendAndRelease("keep_alive");
    if (outcome.answered) {
        fake->answerFront(outcome.code, "body");
    } else {
        fake->failFront("Connection refused");
    }
    MainThreadQueue::getInstance().drain();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].succeeded, outcome.succeeded);
    EXPECT_EQ(deliveries[0].code, outcome.code);
    EXPECT_EQ(deliveries[0].error, outcome.error);
    // A status such as 404 counts as a failure but still brings its body; a failed transfer has
    // none.
    EXPECT_EQ(deliveries[0].body, outcome.answered ? "body" : "");
}

// Among these codes 200 and 204 succeed, while 302 is already a failure, with an error text made
// from the code. The last argument names each test after its case, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HttpClientOutcome,
    testing::Values(Outcome{"Ok", true, 200, true, ""}, Outcome{"NoContent", true, 204, true, ""},
                    Outcome{"Redirect", true, 302, false, "HTTP status 302"},
                    Outcome{"NotFound", true, 404, false, "HTTP status 404"},
                    Outcome{"ServerError", true, 500, false, "HTTP status 500"},
                    Outcome{"TransferFailed", false, 0, false, "Connection refused"}),
    [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, AnswersAreDeliveredInTheOrderTheyArrive) {
    sendAndRelease("a");
    sendAndRelease("b");
    sendAndRelease("c");
    // Index 1 is "b", which leaves "a" and "c" pending. The next call answers "a" at the front,
    // and the failure then falls on "c". Failures take their place in the same order as answers.
    fake->answer(1, 200, "b");
    fake->answerFront(200, "a");
    fake->failFront();
    MainThreadQueue::getInstance().drain();
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0].tag, "b");
    EXPECT_EQ(deliveries[1].tag, "a");
    EXPECT_EQ(deliveries[2].tag, "c");
    EXPECT_FALSE(deliveries[2].succeeded);
}

TEST_F(HttpClientTest, ClientHoldsTheRequestUntilItsCallbackHasRun) {
    HttpRequest* request = makeRequest("login");
    client->send(request);
    // One reference is the caller's and one is held for the client's side.
    EXPECT_EQ(request->getReferenceCount(), 2u);
    fake->answerFront(200, "{}");
    // The callback is queued but has not run, and it still needs the request to read its tag, so
    // the reference must stay.
    EXPECT_EQ(request->getReferenceCount(), 2u);
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

TEST_F(HttpClientTest, DroppedTransportReleasesItsPendingRequests) {
    HttpRequest* request = makeRequest("login");
    client->send(request);
    client->setTransport(nullptr);
    // The client and the test each hold a share of the fake, so it is destroyed, and lets go of
    // its pending requests, once both are given up.
    fake.reset();
    EXPECT_EQ(request->getReferenceCount(), 1u);
    MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(deliveries.empty());
    request->release();
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    auto* first = new HttpRequest();
    first->setUrl("http://server.test/first");
    // This callback sends while the queue is being drained, so sending must work from within a
    // drain. Nobody answers the second request, which is why it is still pending afterwards.
    first->setResponseCallback([this](HttpClient* from, HttpResponse*) {
        HttpRequest* next = makeRequest("next");
        from->send(next);
        next->release();
    });
    client->send(first);
    first->release();
    fake->answerFront(200, "");
    MainThreadQueue::getInstance().drain();
    ASSERT_EQ(fake->pendingCount(), 1u);
    EXPECT_EQ(fake->pending(0).tag, "next");
    EXPECT_EQ(fake->pending(0).type, HttpRequest::Type::POST);
    // No type was set on the first request, so it goes out as GET. It is looked up in received()
    // because it has been answered and is no longer pending.
    EXPECT_EQ(fake->received()[0].type, HttpRequest::Type::GET);
}

TEST_F(HttpClientTest, RequestWithoutCallbackOrBodyIsStillSent) {
    auto* request = new HttpRequest();
    request->setUrl("http://server.test/ping");
    request->setRequestType(HttpRequest::Type::POST);
    client->send(request);
    request->release();
    ASSERT_EQ(fake->pendingCount(), 1u);
    EXPECT_EQ(fake->pending(0).body, "");
    fake->answerFront(200, "");
    // The answer still passes through the queue, so this drain shows that a request with no
    // callback set gets through it.
    MainThreadQueue::getInstance().drain();
}

TEST_F(HttpClientTest, SendingNothingIsLoggedAndIgnored) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    client->send(nullptr);
    // The sink refers to the local vector, so it must be removed before the test returns.
    engine::setLogSink(nullptr);
    EXPECT_EQ(fake->pendingCount(), 0u);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
