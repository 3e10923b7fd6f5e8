/*
 * Runs curl_global_init under a std::once_flag; concurrent first callers wait until it has
 * finished.
 */
#include "engine/network/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace network {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace network
}  // namespace engine
