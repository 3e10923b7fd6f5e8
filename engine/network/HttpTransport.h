#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace engine {
namespace network {

// How HttpClient moves a request over the wire: libcurl by default (CurlHttpTransport), a fake
// in tests. perform() may answer later and from any thread; it calls done exactly once, handing
// the request back.
class HttpTransport {
public:
    struct Timeouts {
        long connectSeconds = 0;
        long totalSeconds = 0;
    };

    struct Result {
        bool completed = false;  // an HTTP answer arrived (any status)
        long responseCode = 0;
        std::vector<char> body;
        std::string error;  // why the transfer failed, when it did
    };

    using Completion = std::function<void(std::shared_ptr<HttpRequest> request, Result result)>;

    virtual ~HttpTransport() = default;

    // The shared pointer holds a reference to request; release it only by handing it to done
    // (or by dropping it when the transport is destroyed), so the last release happens where
    // the answer is delivered.
    virtual void perform(std::shared_ptr<HttpRequest> request, const Timeouts& timeouts,
                         Completion done) = 0;
};

}  // namespace network
}  // namespace engine
