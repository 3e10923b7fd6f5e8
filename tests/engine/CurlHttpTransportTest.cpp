/*
 * Sends real HTTP requests through the engine's client to a small server on loopback and compares
 * what each side saw. The server's handlers add to arrivals on server threads, under the mutex.
 * Answers come back through the main thread queue, so deliveries grows while waitForDeliveries
 * drains that queue. Most tests follow the same path: send, wait for the answer, then check both
 * lists. Failures such as a refused connection or an unknown certificate must arrive as deliveries
 * too, with an error text.
 */
#include "engine/network/CurlHttpTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "support/DrainUntil.h"
#include "support/SelfSignedCertificate.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// A copy of what the response callback can read, so that a test can check it after the callback
// has returned.
struct Delivery {
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
};

// A request as the server received it, which shows what really went over the wire.
struct Arrival {
    std::string path;
    std::string method;
    std::string contentType;
    std::string custom;
    std::string body;
};

// The engine's HTTP client with its default libcurl transport against a server on loopback.
class CurlHttpTransportTest : public testing::Test {
protected:
    void SetUp() override {
        // The explicit length keeps the zero byte and the text after it: 18 bytes of JSON, the
        // zero and "tail" make 23. A client that treated the body as a C string would deliver 18.
        const std::string reply("{\"result_code\": 0}\0tail", 23);
        // Handlers run on the server's own threads, hence the lock around the list.
        auto record = [this](const httplib::Request& request) {
            std::lock_guard<std::mutex> lock(mutex);
            arrivals.push_back(Arrival{request.path, request.method,
                                       request.get_header_value("Content-Type"),
                                       request.get_header_value("X-Custom"), request.body});
        };
        // The route takes one word after /api/, so the same handler serves every name the tests
        // use, and /nowhere falls through to the server's 404. The reply is captured by value
        // because the handler outlives SetUp.
        server.Post(R"(/api/(\w+))", [record, reply](const httplib::Request& request,
                                                     httplib::Response& response) {
            record(request);
            response.set_content(reply, "application/octet-stream");
        });
        server.Get("/get", [record](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.set_content("got", "text/plain");
        });
        // The server closes each connection after its answer, so stopping it need not wait out
        // the idle connection the client keeps.
        server.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known at once for url(), and letting the
        // system choose it avoids clashes with other programs.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
    }

    void TearDown() override {
        // stop() makes listen_after_bind return, without which the join would wait forever. The
        // thread is not joinable if SetUp gave up before starting it.
        server.stop();
        if (serverThread.joinable()) serverThread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    void send(const std::string& target, HttpRequest::Type type, const std::string& body,
              const std::string& tag = {}) {
        auto* request = new HttpRequest();
        request->setUrl(target);
        request->setRequestType(type);
        // One header has a space after the colon and the other has none; the server must see the
        // same clean value for both forms.
        request->setHeaders({"Content-Type:application/x-www-form-urlencoded", "X-Custom: yes"});
        // The size is passed along with the pointer because bodies may contain zero bytes.
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            const std::vector<char>& data = *response->getResponseData();
            deliveries.push_back(Delivery{response->isSucceed(), response->getResponseCode(),
                                          std::string(data.begin(), data.end()),
                                          response->getErrorBuffer(),
                                          response->getHttpRequest()->getTag()});
        });
        // The test gives up its own reference right after sending, yet the callback still reads
        // the tag through the request. The client therefore has to hold the request until its
        // answer has been delivered.
        HttpClient::getInstance()->send(request);
        request->release();
    }

    // Waits for count deliveries, draining the main thread queue as the frame loop would.
    void waitForDeliveries(size_t count) {
        ASSERT_TRUE(drainUntil([&] { return deliveries.size() >= count; }))
            << "only " << deliveries.size() << " of " << count << " answers arrived";
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::mutex mutex;
    std::vector<Arrival> arrivals;
    std::vector<Delivery> deliveries;
};

TEST_F(CurlHttpTransportTest, PostCarriesHeadersAndExactBodyBothWays) {
    // The characters &, +, = and % would change if the client form-encoded the body, which has to
    // arrive as given.
    std::string body = "param={\"data\": {\"a\": \"&+=%\"}}";
    // The length of 3 is needed because the text starts with a zero byte.
    body += std::string("\0\x01\xff", 3);
    body += std::string(4096, 'x');  // above the size where a client might wait for a "continue"
    send(url("/api/login"), HttpRequest::Type::POST, body);
    waitForDeliveries(1);

    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].method, "POST");
    EXPECT_EQ(arrivals[0].path, "/api/login");
    EXPECT_EQ(arrivals[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(arrivals[0].custom, "yes");
    EXPECT_EQ(arrivals[0].body, body);

    EXPECT_TRUE(deliveries[0].succeeded) << deliveries[0].error;
    EXPECT_EQ(deliveries[0].code, 200);
    EXPECT_EQ(deliveries[0].body, std::string("{\"result_code\": 0}\0tail", 23));
}

TEST_F(CurlHttpTransportTest, GetFetchesTheBody) {
    send(url("/get"), HttpRequest::Type::GET, "");
    waitForDeliveries(1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].method, "GET");
    EXPECT_TRUE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].body, "got");
}

TEST_F(CurlHttpTransportTest, RequestsArePerformedAndAnsweredInOrder) {
    const std::vector<std::string> names = {"first", "second", "third", "fourth"};
    // The four requests are queued without waiting in between. The server gives each the same
    // reply, so the tag is what tells the answers apart.
    for (const auto& name : names) send(url("/api/" + name), HttpRequest::Type::POST, name, name);
    waitForDeliveries(names.size());
    ASSERT_EQ(arrivals.size(), names.size());
    for (size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(arrivals[index].body, names[index]);
        EXPECT_EQ(deliveries[index].tag, names[index]);
        EXPECT_TRUE(deliveries[index].succeeded);
    }
}

TEST_F(CurlHttpTransportTest, MissingPageGivesItsStatus) {
    send(url("/nowhere"), HttpRequest::Type::POST, "param={}");
    waitForDeliveries(1);
    // The exchange itself completed, but a 404 still counts as a failure, with the status in both
    // the code and the error text.
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].code, 404);
    EXPECT_EQ(deliveries[0].error, "HTTP status 404");
}

TEST_F(CurlHttpTransportTest, ClosedPortFailsWithAnError) {
    // A socket bound but not listening: connecting to it is refused, and no one else can take
    // the port while the test runs.
    const int socketDescriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketDescriptor, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, which lets the system pick a free one; getsockname then reads back which
    // it was.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(socketDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(socketDescriptor, reinterpret_cast<sockaddr*>(&address), &length);
    const int closedPort = ntohs(address.sin_port);

    send("http://127.0.0.1:" + std::to_string(closedPort) + "/api/login", HttpRequest::Type::POST,
         "param={}");
    // The socket stays open until the answer is in, so the port remains taken during the attempt.
    waitForDeliveries(1);
    ::close(socketDescriptor);
    EXPECT_FALSE(deliveries[0].succeeded);
    // No HTTP answer was received, so there is no status to report.
    EXPECT_EQ(deliveries[0].code, 0);
    EXPECT_FALSE(deliveries[0].error.empty());
    EXPECT_TRUE(deliveries[0].body.empty());
}

TEST_F(CurlHttpTransportTest, OnlyHttpAndHttpsAreFollowed) {
    // libcurl can read file URLs itself, so the transport has to restrict the protocols for this
    // to fail with an empty body.
    send("file:///etc/hostname", HttpRequest::Type::GET, "");
    waitForDeliveries(1);
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_TRUE(deliveries[0].body.empty());
    EXPECT_FALSE(deliveries[0].error.empty());
}

TEST_F(CurlHttpTransportTest, UntrustedCertificateIsRefused) {
    SelfSignedCertificate certificate;
    httplib::SSLServer secure(certificate.certificate(), certificate.key());
    // The handler would answer with a good body, so a client that skipped the certificate check
    // would show up as a success.
    secure.Post("/api/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"result_code\": 0}", "application/json");
    });
    secure.set_keep_alive_max_count(1);
    const int securePort = secure.bind_to_any_port("127.0.0.1");
    ASSERT_GT(securePort, 0);
    std::thread secureThread([&secure] { secure.listen_after_bind(); });

    send("https://127.0.0.1:" + std::to_string(securePort) + "/api/login",
         HttpRequest::Type::POST, "param={}");
    waitForDeliveries(1);
    // A failed assertion in waitForDeliveries leaves just that helper, so the server is still
    // stopped and its thread joined before both are destroyed.
    secure.stop();
    secureThread.join();
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_TRUE(deliveries[0].body.empty());
    // The wording separates a refused certificate from other failures, such as a connection that
    // was never made.
    EXPECT_NE(deliveries[0].error.find("certificate"), std::string::npos) << deliveries[0].error;
}

TEST_F(CurlHttpTransportTest, TransportDestroyedWhileBusyStopsCleanly) {
    // The worker may be mid-transfer or idle; either way destruction returns and drops the rest.
    HttpClient::getInstance()->setTransport(
        std::make_shared<engine::network::CurlHttpTransport>());
    for (int index = 0; index < 5; ++index) send(url("/api/drop"), HttpRequest::Type::POST, "x");
    HttpClient::getInstance()->setTransport(nullptr);
    // Runs the answers that were posted before the transport went away, so they are counted now.
    // Depending on timing there are between none and five.
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_LE(deliveries.size(), 5u);
    send(url("/api/after"), HttpRequest::Type::POST, "after", "after");
    // One more than whatever got through before. That it arrives shows the client can still send
    // after its transport was set to null.
    waitForDeliveries(deliveries.size() + 1);
    EXPECT_EQ(deliveries.back().tag, "after");
}

}  // namespace
