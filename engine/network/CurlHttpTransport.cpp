/*
 * Performs HTTP requests one after another on a single worker thread. perform queues a job and
 * starts the thread on first use; run takes jobs in order, lets transfer carry each out with one
 * reused libcurl handle, and calls the completion on the worker thread. mMutex guards the queue,
 * while the atomic mStopping is also read during a transfer to abort it.
 */
#include "engine/network/CurlHttpTransport.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/network/CurlGlobal.h"

namespace engine {
namespace network {

namespace {

// libcurl delivers a body in pieces and treats any return value other than the number of bytes
// offered as a write error.
size_t appendBody(char* bytes, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::vector<char>*>(target);
    body->insert(body->end(), bytes, bytes + size * count);
    return size * count;
}

// A nonzero result makes libcurl abort the transfer, so destruction need not wait for the timeout.
int checkStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

// completed means that an HTTP answer arrived, whatever its status: a 404 is completed with
// responseCode 404.
HttpTransport::Result transfer(CURL* handle, const HttpRequest& request,
                               const HttpTransport::Timeouts& timeouts,
                               std::atomic<bool>& stopping) {
    HttpTransport::Result result;
    if (handle == nullptr) {
        result.error = "cannot create a libcurl handle";
        return result;
    }
    // Reset keeps the connection cache, so a server is not reconnected for every request.
    curl_easy_reset(handle);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& line : request.getHeaders())
        headers = curl_slist_append(headers, line.c_str());
    // Bodies above 1 KiB would otherwise wait for a "100 Continue" the server may never send.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(handle, CURLOPT_URL, request.getUrl().c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    // Keeps libcurl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeouts.totalSeconds);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &result.body);
    // Without this libcurl never calls the progress function, and checkStopping would go unheard.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkStopping);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stopping);
    if (request.getRequestType() == HttpRequest::Type::POST) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.getRequestDataSize()));
        // libcurl does not copy the body, so request must outlive the transfer. A null pointer
        // would make libcurl ask its read callback for the data, hence the non-null one for an
        // empty body.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS,
                         request.getRequestDataSize() > 0 ? request.getRequestData() : "");
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK) {
        result.completed = true;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.responseCode);
    } else {
        // libcurl does not fill the buffer for every error; the general text for the code stands
        // in then.
        result.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }
    // The handle only points to the list, so it may be freed only after the transfer.
    curl_slist_free_all(headers);
    return result;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() { initialiseCurlOnce(); }

// Queued jobs are dropped without their completion being called; the one running is aborted and
// still reports before join returns. Setting the flag under the mutex keeps the worker from
// missing the wake-up between its check and its wait.
CurlHttpTransport::~CurlHttpTransport() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping.store(true);
        mJobs.clear();
    }
    mWake.notify_all();
    if (mWorker.joinable()) mWorker.join();
}

void CurlHttpTransport::perform(std::shared_ptr<HttpRequest> request, const Timeouts& timeouts,
                                Completion done) {
    std::lock_guard<std::mutex> lock(mMutex);
    mJobs.push_back(Job{std::move(request), timeouts, std::move(done)});
    if (!mWorker.joinable()) mWorker = std::thread([this] { run(); });
    mWake.notify_one();
}

// The mutex is released before the transfer and the completion, so perform never waits for the
// network and a completion may queue another request. If no handle could be created, each job
// still completes with an error.
void CurlHttpTransport::run() {
    CURL* handle = curl_easy_init();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mWake.wait(lock, [this] { return mStopping.load() || !mJobs.empty(); });
            if (mStopping.load()) break;
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        Result result = transfer(handle, *job.request, job.timeouts, mStopping);
        job.done(std::move(job.request), std::move(result));
    }
    if (handle != nullptr) curl_easy_cleanup(handle);
}

}  // namespace network
}  // namespace engine
