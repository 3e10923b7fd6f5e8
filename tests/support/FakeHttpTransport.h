#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/network/HttpTransport.h"

// An HTTP transport for tests: it records every request it is given and answers only when told,
// from the calling thread. The client then delivers the answer at the next drain of the main
// thread queue, as it would a real one.
class FakeHttpTransport : public engine::network::HttpTransport {
public:
    struct ReceivedRequest {
        std::string url;
        engine::network::HttpRequest::Type type = engine::network::HttpRequest::Type::GET;
        std::vector<std::string> headers;
        std::string body;  // every byte, zero bytes included
        std::string tag;
    };

    // Creates a fake and installs it on the engine's HTTP client.
    static std::shared_ptr<FakeHttpTransport> install();

    void perform(std::shared_ptr<engine::network::HttpRequest> request, const Timeouts& timeouts,
                 Completion done) override;

    // Requests not yet answered, oldest first.
    size_t pendingCount() const;
    ReceivedRequest pending(size_t index) const;
    // Every request ever received, oldest first, answered or not.
    std::vector<ReceivedRequest> received() const;
    // The timeouts the client gave with the latest request.
    Timeouts lastTimeouts() const;

    // Answers the pending request at index with an HTTP status and body.
    void answer(size_t index, long code, const std::string& body);
    void answerFront(long code, const std::string& body) { answer(0, code, body); }
    // Fails the pending request at index as a transfer that got no answer.
    void fail(size_t index, const std::string& error = "connection refused");
    void failFront(const std::string& error = "connection refused") { fail(0, error); }

private:
    struct Pending {
        std::shared_ptr<engine::network::HttpRequest> request;
        Completion done;
    };

    void finish(size_t index, Result result);

    mutable std::mutex mMutex;
    std::vector<Pending> mPending;
    std::vector<ReceivedRequest> mReceived;
    Timeouts mLastTimeouts;
};
