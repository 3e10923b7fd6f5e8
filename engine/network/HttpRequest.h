#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace network {

class HttpClient;
class HttpResponse;

// One HTTP request for HttpClient. It counts its own references, as the engine's objects do:
// `new HttpRequest` holds one reference, HttpClient::send() takes another until the callback has
// run, and release() deletes it at zero. The count is atomic because the client's worker thread
// holds a reference during the transfer; everything else is set before send() and only read
// afterwards.
class HttpRequest {
public:
    enum class Type { GET, POST };
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void retain();
    void release();
    unsigned getReferenceCount() const { return mReferenceCount.load(); }

    void setUrl(const std::string& url) { mUrl = url; }
    const std::string& getUrl() const { return mUrl; }
    void setRequestType(Type type) { mType = type; }
    Type getRequestType() const { return mType; }
    // Whole header lines, "Name:value".
    void setHeaders(const std::vector<std::string>& headers) { mHeaders = headers; }
    const std::vector<std::string>& getHeaders() const { return mHeaders; }
    // The body is copied; every byte is kept, zero bytes included.
    void setRequestData(const char* data, size_t size);
    const char* getRequestData() const { return mData.data(); }
    size_t getRequestDataSize() const { return mData.size(); }
    void setResponseCallback(ResponseCallback callback) { mCallback = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return mCallback; }
    void setTag(const std::string& tag) { mTag = tag; }
    const std::string& getTag() const { return mTag; }

private:
    // Only release() deletes a request.
    ~HttpRequest() = default;

    std::atomic<unsigned> mReferenceCount{1};
    std::string mUrl;
    Type mType = Type::GET;
    std::vector<std::string> mHeaders;
    std::vector<char> mData;
    ResponseCallback mCallback;
    std::string mTag;
};

}  // namespace network
}  // namespace engine
