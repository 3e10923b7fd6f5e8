/*
 * Keeps a request alive as long as its response by pairing one retain with one release; null is
 * allowed.
 */
#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace engine {
namespace network {

HttpResponse::HttpResponse(HttpRequest* request) : mRequest(request) {
    if (mRequest != nullptr) mRequest->retain();
}

HttpResponse::~HttpResponse() {
    if (mRequest != nullptr) mRequest->release();
}

}  // namespace network
}  // namespace engine
