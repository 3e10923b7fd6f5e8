#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "json/Json.h"
#include "tools/game-server/BoundedHttpServer.h"
#include "tools/game-server/GameServer.h"

namespace {

using game_server::GameServer;
using json11::Json;
using namespace std::chrono_literals;

// A client socket on the loopback port; closed with the object.
class RawConnection {
public:
    // receiveBuffer, when not 0, is the socket's receive buffer in bytes: a client that reads
    // nothing then holds back a large answer at once.
    explicit RawConnection(int port, int receiveBuffer = 0)
        : mFd(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer != 0)
            ::setsockopt(mFd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        mConnected = ::connect(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(mFd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return mConnected; }
    int fd() const { return mFd; }
    bool send(const std::string& bytes) {
        return ::send(mFd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // What the server sends until it closes the connection; stops waiting after `patience`
    // (a guard against a server that never ends it, which `closedByServer` then reports).
    std::string receiveAll(std::chrono::milliseconds patience = 20s) {
        std::string received;
        const auto end = std::chrono::steady_clock::now() + patience;
        char buffer[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd polled{mFd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&polled, 1, static_cast<int>(left.count())) <= 0)
                return received;
            const ssize_t got = ::recv(mFd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                mClosedByServer = true;
                return received;
            }
            received.append(buffer, static_cast<size_t>(got));
        }
    }
    bool closedByServer() const { return mClosedByServer; }

private:
    int mFd;
    bool mConnected = false;
    bool mClosedByServer = false;
};

std::string post(const std::string& headers, const std::string& body) {
    return "POST /debug/api/launch HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n" + body;
}

std::string withLength(const std::string& type, const std::string& body) {
    return post((type.empty() ? "" : "Content-Type: " + type + "\r\n") +
                    "Content-Length: " + std::to_string(body.size()) + "\r\n",
                body);
}

// The game's envelope around data, as its API client sends it.
std::string gameBody(const Json& data) {
    return "param=" + Json(Json::object{{"app_version", "1.5.3"},
                                        {"data", data},
                                        {"server_time", 0},
                                        {"session_id", ""}})
                          .dump();
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Whether a client sending the game's launch request to the port is answered within the
// patience.
bool answersAClient(int port, std::chrono::milliseconds patience = 20s) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(patience);
    const auto answer = client.Post("/debug/api/launch", gameBody(Json::object{}),
                                    "application/x-www-form-urlencoded");
    return answer && answer->status == 200;
}

// The game server, answering "launch", with its own limits unless a test gives other waits.
class BoundedRequestTest : public testing::Test {
protected:
    void SetUp() override { start(std::nullopt); }
    void start(const std::optional<GameServer::Waits>& waits) {
        game_server::AnswerTemplates templates;
        templates.set("launch", Json::object{{"asset_bundle", Json::array{}}});
        game_server::GameState state(templates, [] { return int64_t{1480561200}; });
        server = waits ? std::make_unique<GameServer>(std::move(state), *waits)
                       : std::make_unique<GameServer>(std::move(state));
        port = server->start();
        ASSERT_NE(port, 0);
    }
    std::unique_ptr<GameServer> server;
    int port = 0;
};

TEST_F(BoundedRequestTest, TheLargestListTheGameBuildsIsAnswered) {
    // A lock list of the largest box, every unique ID at its widest, in the game's form type.
    Json::array locks;
    for (size_t i = 0; i < GameServer::kLargestBox; ++i)
        locks.push_back(Json::object{{"id", 2147483647}, {"protect", false}});
    const std::string body = gameBody(Json::object{{"chara_info", locks}});
    ASSERT_GT(body.size(), 8u * 1024) << "past the library's own limit for the type";
    ASSERT_LE(body.size(), GameServer::kMaxRequestBytes);

    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Post("/debug/api/launch", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    std::string error;
    EXPECT_EQ(Json::parse(answer->body, error)["result_code"].int_value(), 0) << answer->body;
}

TEST_F(BoundedRequestTest, ABodyOverTheLimitIsRefusedWhateverItsType) {
    const std::string over(GameServer::kMaxRequestBytes + 1, 'a');
    struct Case {
        const char* what;
        std::string request;
    };
    const Case cases[] = {
        {"the game's form type", withLength("application/x-www-form-urlencoded", over)},
        {"JSON", withLength("application/json", over)},
        {"bytes", withLength("application/octet-stream", over)},
        {"no type", withLength("", over)},
        {"a length of 300 MiB",
         post("Content-Type: text/plain\r\nContent-Length: 314572800\r\n", std::string(100, 'a'))},
        {"chunked", post("Transfer-Encoding: chunked\r\n", "10001\r\n" + over + "\r\n0\r\n\r\n")},
    };
    for (const Case& c : cases) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.connected()) << c.what;
        connection.send(c.request);
        const std::string answer = connection.receiveAll();
        EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << c.what << ": " << answer;
        EXPECT_NE(answer.find("request body over 65536 bytes"), std::string::npos) << c.what;
        EXPECT_TRUE(connection.closedByServer()) << c.what;
    }
    EXPECT_TRUE(answersAClient(port)) << "the server answers on";
}

TEST_F(BoundedRequestTest, AMultipartBodyIsRefusedAtAnySize) {
    const std::string part = "--cut\r\nContent-Disposition: form-data; name=\"param\"\r\n\r\n" +
                             gameBody(Json::object{}) + "\r\n--cut--\r\n";
    const std::string type = "multipart/form-data; boundary=cut";
    const std::string requests[] = {
        withLength(type, part),
        post("Content-Type: " + type + "\r\nContent-Length: 314572800\r\n", part),
    };
    for (const std::string& request : requests) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.connected());
        connection.send(request);
        const std::string answer = connection.receiveAll();
        EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer;
        EXPECT_NE(answer.find("multipart"), std::string::npos) << answer;
        EXPECT_TRUE(connection.closedByServer());
    }
}

TEST_F(BoundedRequestTest, AConnectionCarriesOneRequest) {
    // Two requests sent at once, as a client keeping the connection alive would.
    const std::string request =
        withLength("application/x-www-form-urlencoded", gameBody(Json::object{}));
    RawConnection connection(port);
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.send(request + request));
    const std::string answers = connection.receiveAll();
    EXPECT_EQ(occurrences(answers, "HTTP/1.1 "), 1u) << answers;
    EXPECT_NE(answers.find("Connection: close"), std::string::npos) << answers;
    EXPECT_TRUE(connection.closedByServer());
}

// A connection that sends nothing ends at the idle limit, long before a whole request's deadline.
TEST_F(BoundedRequestTest, ASilentConnectionEndsAtTheIdleLimit) {
    static_assert(GameServer::kIdleLimit * 2 < GameServer::kRequestDeadline);
    RawConnection silent(port);
    ASSERT_TRUE(silent.connected());
    EXPECT_EQ(silent.receiveAll(GameServer::kRequestDeadline / 2), "");
    EXPECT_TRUE(silent.closedByServer());
}

TEST_F(BoundedRequestTest, ASecondServerCannotTakeItsPort) {
    game_server::BoundedHttpServer second(1000ms, 1000ms, 1);
    EXPECT_EQ(second.bindLoopback(port), 0);
}

// The game server with waits longer than any test, so that only its workers' count decides
// whether a client is answered while other connections stall.
class PatientGameServerTest : public BoundedRequestTest {
protected:
    void SetUp() override { start(GameServer::Waits{120s, 120s}); }
};

TEST_F(PatientGameServerTest, SixtyThreeSilentConnectionsLeaveItAnswering) {
    // One fewer than the 64 connections it serves at once.
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (size_t i = 0; i < 63; ++i) {
        silent.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(silent.back()->connected());
    }
    EXPECT_TRUE(answersAClient(port));
}

// A server of short limits, answering every POST with "ok" and a GET of /large with more than
// the sockets of both sides hold between them.
class SlowClientTest : public testing::Test {
protected:
    void start(std::chrono::milliseconds deadline, std::chrono::milliseconds idle, size_t workers) {
        server = std::make_unique<game_server::BoundedHttpServer>(deadline, idle, workers);
        server->Post(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        server->Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(kLargeAnswer, 'a'), "text/plain");
        });
        port = server->bindLoopback(0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        if (server)
            server->stop();
        if (thread.joinable())
            thread.join();
    }

    static constexpr size_t kLargeAnswer = 16 * 1024 * 1024;

    std::unique_ptr<game_server::BoundedHttpServer> server;
    std::thread thread;
    int port = 0;
};

TEST_F(SlowClientTest, StalledConnectionsEndAndLeaveTheServerToOthers) {
    constexpr size_t kWorkers = 48;
    start(120s, 2000ms, kWorkers);
    // Many connections (more than the library's own worker count) that send nothing.
    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (size_t i = 0; i < kWorkers - 8; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(stalled.back()->connected());
    }
    // Another client is answered while they still stand.
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(20s);
    const auto answer = client.Post("/", "x", "text/plain");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "ok");
    size_t standing = 0;
    for (const auto& connection : stalled) {
        pollfd polled{connection->fd(), POLLIN, 0};
        standing += ::poll(&polled, 1, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(standing, stalled.size());
    // And the server ends them at its idle limit, well before the library's own five seconds.
    for (const auto& connection : stalled) {
        connection->receiveAll(4500ms);
        EXPECT_TRUE(connection->closedByServer());
    }
}

TEST_F(SlowClientTest, AStalledConnectionEndsAtTheIdleLimitAndFreesItsWorker) {
    // One worker, and a deadline past the patience: only the idle limit can free the worker in
    // time for the next client.
    constexpr auto kIdle = 100ms;
    constexpr auto kPatience = 4000ms;
    start(120s, kIdle, 1);
    struct Case {
        const char* what;
        std::string sent;
        int receiveBuffer;
    };
    const Case cases[] = {
        {"nothing sent", "", 0},
        {"headers cut", "POST / HTTP/1.1\r\nContent-Le", 0},
        {"body cut", "POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\naaaa", 0},
        {"answer not read", "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 4096},
    };
    for (const Case& c : cases) {
        RawConnection stalled(port, c.receiveBuffer);
        ASSERT_TRUE(stalled.connected()) << c.what;
        ASSERT_TRUE(c.sent.empty() || stalled.send(c.sent)) << c.what;
        EXPECT_TRUE(answersAClient(port, kPatience)) << c.what;
        const std::string received = stalled.receiveAll(kPatience);
        EXPECT_TRUE(stalled.closedByServer()) << c.what;
        EXPECT_LT(received.size(), kLargeAnswer) << c.what;
    }
}

TEST_F(SlowClientTest, ARequestDribbledInEndsAtItsDeadline) {
    constexpr auto kIdle = 300ms;
    start(600ms, kIdle, 4);
    struct Case {
        const char* what;
        std::string start;
        char filler;
    };
    const Case cases[] = {
        {"headers", "POST / HTTP/1.1\r\nX-Slow: ", 'a'},
        {"body", "POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\n", 'a'},
    };
    for (const Case& c : cases) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.connected()) << c.what;
        ASSERT_TRUE(connection.send(c.start)) << c.what;
        // A byte every tenth of the idle limit, so that no single wait runs out: only the
        // deadline ends it, long before the 1000 bytes are through.
        int sent = 0;
        while (sent < 1000 && connection.send(std::string(1, c.filler))) {
            ++sent;
            std::this_thread::sleep_for(kIdle / 10);
            pollfd polled{connection.fd(), POLLIN, 0};
            if (::poll(&polled, 1, 0) > 0)
                break;
        }
        connection.receiveAll();
        EXPECT_TRUE(connection.closedByServer()) << c.what;
        EXPECT_LT(sent, 1000) << c.what;
    }
}

}  // namespace
