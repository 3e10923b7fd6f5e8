/*
 * Counts the holders of a request across threads and stores its body bytes.
 */
#include "engine/network/HttpRequest.h"

#include <cassert>

namespace engine {
namespace network {

void HttpRequest::retain() {
    assert(mReferenceCount.load() > 0);
    mReferenceCount.fetch_add(1);
}

void HttpRequest::release() {
    assert(mReferenceCount.load() > 0);
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    if (mReferenceCount.fetch_sub(1) == 1) delete this;
}

void HttpRequest::setRequestData(const char* data, size_t size) {
    if (data == nullptr || size == 0) {
        mData.clear();
        return;
    }
    mData.assign(data, data + size);
}

}  // namespace network
}  // namespace engine
