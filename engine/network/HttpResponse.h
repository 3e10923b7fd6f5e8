#pragma once

#include <string>
#include <vector>

namespace engine {
namespace network {

class HttpRequest;

// The outcome of one request, handed to the request's callback on the main thread and valid
// only during that call. Succeeded means the transfer completed with a 2xx status; otherwise
// the error buffer says what went wrong (the body and code are kept when a status arrived).
class HttpResponse {
public:
    // Holds a reference to request for its own lifetime.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse();
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    HttpRequest* getHttpRequest() const { return mRequest; }
    bool isSucceed() const { return mSucceed; }
    // The HTTP status; 0 when no answer arrived.
    long getResponseCode() const { return mResponseCode; }
    std::vector<char>* getResponseData() { return &mResponseData; }
    const char* getErrorBuffer() const { return mErrorBuffer.c_str(); }

    void setSucceed(bool succeed) { mSucceed = succeed; }
    void setResponseCode(long code) { mResponseCode = code; }
    void setResponseData(std::vector<char> data) { mResponseData = std::move(data); }
    void setErrorBuffer(const std::string& error) { mErrorBuffer = error; }

private:
    HttpRequest* mRequest;
    bool mSucceed = false;
    long mResponseCode = 0;
    std::vector<char> mResponseData;
    std::string mErrorBuffer;
};

}  // namespace network
}  // namespace engine
