#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

// Performs requests with libcurl's easy interface on one worker thread, one at a time in the
// order they arrive, and answers from that thread. Peers are verified (certificate and host
// name); only http and https URLs are followed. The worker starts with the first request;
// destroying the transport aborts the transfer in progress and drops the queued ones.
class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;

    void perform(std::shared_ptr<HttpRequest> request, const Timeouts& timeouts,
                 Completion done) override;

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;
        Timeouts timeouts;
        Completion done;
    };

    void run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    std::thread mWorker;
    std::atomic<bool> mStopping{false};
};

}  // namespace network
}  // namespace engine
