#pragma once

#include <memory>

#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

class HttpRequest;

// Sends requests and delivers each answer on the main thread: the request's callback runs in
// the frame loop's posted-functions phase (MainThreadQueue), never inside send(). A failed
// transfer is delivered too, with isSucceed() false. Main thread only.
class HttpClient {
public:
    static HttpClient* getInstance();

    // Holds a reference to request until its callback has run.
    void send(HttpRequest* request);

    // Replaces how requests travel (tests install a fake); null restores libcurl. Requests still
    // pending on the old transport are dropped without an answer.
    void setTransport(std::shared_ptr<HttpTransport> transport);

    // Seconds allowed to connect, and for the whole transfer; apply to requests sent afterwards.
    void setTimeoutForConnect(long seconds) { mTimeouts.connectSeconds = seconds; }
    long getTimeoutForConnect() const { return mTimeouts.connectSeconds; }
    void setTimeoutForRead(long seconds) { mTimeouts.totalSeconds = seconds; }
    long getTimeoutForRead() const { return mTimeouts.totalSeconds; }

    static constexpr long DEFAULT_CONNECT_TIMEOUT_SECONDS = 30;
    static constexpr long DEFAULT_TOTAL_TIMEOUT_SECONDS = 60;

private:
    HttpClient();

    void deliver(HttpRequest* request, HttpTransport::Result& result);

    std::shared_ptr<HttpTransport> mTransport;
    HttpTransport::Timeouts mTimeouts;
};

}  // namespace network
}  // namespace engine
