#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "json/Json.h"

namespace httplib {
class Server;
}
template <class Server>
class LoopbackServer;
class SelfSignedCertificate;

// A stand-in of the game server on loopback, over HTTP or HTTPS: it takes POSTs to
// /api/<API name>, records each request with its envelope decoded from the plain "param=" body,
// and answers by API name (200 with {"result_code": 0} unless told otherwise).
class FakeGameServer {
public:
    struct Received {
        std::string apiName;
        std::string contentType;
        std::string body;  // every byte, as it arrived
        // The body after "param=" parsed as JSON; null when it is not that form.
        json11::Json envelope;
        const json11::Json& data() const { return envelope["data"]; }
    };

    // Plain HTTP.
    FakeGameServer();
    // HTTPS with the certificate and its key.
    explicit FakeGameServer(const SelfSignedCertificate& certificate);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Starts listening on 127.0.0.1; false when no port could be bound.
    bool start();
    void stop();
    // scheme://host:port/api/, the prefix the client appends API names to.
    std::string baseUrl(const std::string& host = "127.0.0.1") const;

    // The answer to every later request of apiName.
    void setAnswer(const std::string& apiName, const std::string& body, int status = 200);

    std::vector<Received> received() const;
    // Waits (generously bounded) until count requests have arrived; answers whether they did.
    bool waitForReceived(size_t count) const;

private:
    struct Answer {
        std::string body;
        int status = 200;
    };

    void route();

    bool mSecure = false;
    std::unique_ptr<httplib::Server> mServer;
    std::unique_ptr<LoopbackServer<httplib::Server>> mLoopback;
    mutable std::mutex mMutex;
    mutable std::condition_variable mArrived;
    std::map<std::string, Answer> mAnswers;
    std::vector<Received> mReceived;
};
