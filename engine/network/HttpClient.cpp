#include "engine/network/HttpClient.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {
namespace network {

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() : mTransport(std::make_shared<CurlHttpTransport>()) {
    // The queue must outlive the client: the worker may still post while the client is torn
    // down at exit, and statics are destroyed in reverse order of construction.
    MainThreadQueue::getInstance();
    mTimeouts.connectSeconds = DEFAULT_CONNECT_TIMEOUT_SECONDS;
    mTimeouts.totalSeconds = DEFAULT_TOTAL_TIMEOUT_SECONDS;
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    mTransport = transport ? std::move(transport) : std::make_shared<CurlHttpTransport>();
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        log("HttpClient: send without a request");
        return;
    }
    request->retain();
    std::shared_ptr<HttpRequest> held(request, [](HttpRequest* r) { r->release(); });
    mTransport->perform(std::move(held), mTimeouts,
                        [this](std::shared_ptr<HttpRequest> done, HttpTransport::Result result) {
                            // The posted function holds the last reference, so the request is
                            // released on the main thread once its callback has run.
                            MainThreadQueue::getInstance().post(
                                [this, done = std::move(done),
                                 result = std::move(result)]() mutable {
                                    deliver(done.get(), result);
                                });
                        });
}

void HttpClient::deliver(HttpRequest* request, HttpTransport::Result& result) {
    HttpResponse response(request);
    response.setResponseCode(result.responseCode);
    response.setResponseData(std::move(result.body));
    const bool statusOk = result.responseCode >= 200 && result.responseCode < 300;
    response.setSucceed(result.completed && statusOk);
    if (!result.completed) {
        response.setErrorBuffer(result.error);
    } else if (!statusOk) {
        char text[48];
        std::snprintf(text, sizeof text, "HTTP status %ld", result.responseCode);
        response.setErrorBuffer(text);
    }
    if (request->getResponseCallback()) request->getResponseCallback()(this, &response);
}

}  // namespace network
}  // namespace engine
