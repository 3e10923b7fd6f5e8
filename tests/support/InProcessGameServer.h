#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "json/Json.h"
#include "support/FakeHttpTransport.h"

// The game server of screen tests, on the fake HTTP transport and without threads. It reads each
// request as the game's API client sent it, in the plain or the two-layer enciphered form, and
// answers by API name when serve() runs (the screen fixture runs it before every frame, so a
// request is answered in the first frame after it was sent). A request for which no answer waits
// stays pending until the test gives one.
class InProcessGameServer {
public:
    struct Request {
        std::string apiName;  // the URL after its last '/'
        std::string url;
        std::string body;  // every byte, as sent
        // The client's envelope {"app_version", "data", "server_time", "session_id"} with "data"
        // deciphered; null when the body could not be read, which fails the test.
        json11::Json envelope;
        const json11::Json& data() const { return envelope["data"]; }
    };

    explicit InProcessGameServer(std::shared_ptr<FakeHttpTransport> transport);
    InProcessGameServer(const InProcessGameServer&) = delete;
    InProcessGameServer& operator=(const InProcessGameServer&) = delete;

    // Reads and answers the enciphered form (true) or plain JSON text (false, the default); it
    // must match the client's APIClient::SetEncrypted.
    void setEnciphered(bool enciphered) { mEnciphered = enciphered; }
    // The inner key of the enciphered form. Serving a "login" answer that carries
    // "result"."info"."shared_key" sets it, as the real server's login does.
    void setSharedKey(const std::string& key) { mSharedKey = key; }

    // Queues answer for the next request of apiName not yet answered, behind the answers queued
    // for that name before.
    void answer(const std::string& apiName, const json11::Json& answer);
    // Queues a transfer without an answer (the client makes it code 10000) the same way.
    void failTransfer(const std::string& apiName);
    // The answer to every request of apiName for which none is queued ("keep_alive").
    void answerAlways(const std::string& apiName, const json11::Json& answer);

    // Answers, oldest first, every pending request for which an answer waits; returns how many.
    int serve();
    // Answers the oldest pending request now, whatever its name; fails the test when none is.
    void answerPending(const json11::Json& answer);

    size_t pendingCount() const { return mTransport->pendingCount(); }
    // The pending request at index, oldest first; fails the test and gives an empty request when
    // there is none.
    Request pending(size_t index = 0) const;
    // Every request received so far, answered or not, oldest first.
    std::vector<Request> received() const;
    std::vector<std::string> receivedNames() const;
    // The request received last; fails the test and gives an empty request when there is none.
    Request lastReceived() const;

    // The transport underneath, for tests that answer with raw bodies.
    FakeHttpTransport& transport() { return *mTransport; }

private:
    struct Answer {
        json11::Json body;
        bool transferFails = false;
    };

    // Reads the requests that arrived since the last look, with the keys in force now.
    void readNewRequests() const;
    Request requestOf(const FakeHttpTransport::ReceivedRequest& received) const;
    json11::Json readEnvelope(const std::string& apiName, const std::string& body) const;
    std::string answerBody(const std::string& apiName, const json11::Json& answer) const;
    void deliver(size_t pendingIndex, const std::string& apiName, const Answer& answer);
    const Request& recordOf(const FakeHttpTransport::ReceivedRequest& received) const;

    std::shared_ptr<FakeHttpTransport> mTransport;
    bool mEnciphered = false;
    std::string mSharedKey;
    std::map<std::string, std::deque<Answer>> mQueued;
    std::map<std::string, Answer> mStanding;
    // Requests read so far, in arrival order, and the index of each among them by URL and body
    // (equal ones read alike).
    mutable std::vector<Request> mRequests;
    mutable std::map<std::string, size_t> mIndexOfRequest;
};
