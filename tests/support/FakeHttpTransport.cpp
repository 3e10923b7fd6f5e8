/*
 * Requests from the HTTP client are copied into a log and parked with their completion callbacks
 * until a test answers or fails them by index. Both outcomes build a Result and go through finish,
 * which takes the entry off the parked list and runs its callback on the caller's thread. One
 * mutex guards the log, the parked list and the latest timeouts.
 */
#include "FakeHttpTransport.h"

#include <gtest/gtest.h>

#include "engine/network/HttpClient.h"

using engine::network::HttpRequest;

namespace {

FakeHttpTransport::ReceivedRequest recordOf(const HttpRequest& request) {
    FakeHttpTransport::ReceivedRequest record;
    record.url = request.getUrl();
    record.type = request.getRequestType();
    record.headers = request.getHeaders();
    // The explicit size keeps zero bytes, at which a C string copy would stop.
    record.body.assign(request.getRequestData(), request.getRequestDataSize());
    record.tag = request.getTag();
    return record;
}

}  // namespace

std::shared_ptr<FakeHttpTransport> FakeHttpTransport::install() {
    auto transport = std::make_shared<FakeHttpTransport>();
    engine::network::HttpClient::getInstance()->setTransport(transport);
    return transport;
}

void FakeHttpTransport::perform(std::shared_ptr<HttpRequest> request, const Timeouts& timeouts,
                                Completion done) {
    std::lock_guard<std::mutex> lock(mMutex);
    // The log entry is taken first, because the request pointer is moved away two lines below.
    mReceived.push_back(recordOf(*request));
    mLastTimeouts = timeouts;
    mPending.push_back(Pending{std::move(request), std::move(done)});
}

size_t FakeHttpTransport::pendingCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPending.size();
}

FakeHttpTransport::ReceivedRequest FakeHttpTransport::pending(size_t index) const {
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= mPending.size()) {
        ADD_FAILURE() << "no pending request at index " << index;
        return {};
    }
    return recordOf(*mPending[index].request);
}

std::vector<FakeHttpTransport::ReceivedRequest> FakeHttpTransport::received() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mReceived;
}

FakeHttpTransport::Timeouts FakeHttpTransport::lastTimeouts() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mLastTimeouts;
}

void FakeHttpTransport::answer(size_t index, long code, const std::string& body) {
    Result result;
    result.completed = true;
    result.responseCode = code;
    result.body.assign(body.begin(), body.end());
    finish(index, std::move(result));
}

void FakeHttpTransport::fail(size_t index, const std::string& error) {
    Result result;
    result.error = error;
    finish(index, std::move(result));
}

void FakeHttpTransport::finish(size_t index, Result result) {
    Pending pending;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (index >= mPending.size()) {
            ADD_FAILURE() << "no pending request at index " << index;
            return;
        }
        pending = std::move(mPending[index]);
        // Later entries move down by one: after index 0 of three is answered, the old index 1 is
        // index 0.
        mPending.erase(mPending.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The lock is released by now, because the callback may send another request, and perform
    // would then deadlock on the same non-recursive mutex.
    pending.done(std::move(pending.request), std::move(result));
}
