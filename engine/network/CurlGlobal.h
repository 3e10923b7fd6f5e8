#pragma once

namespace engine {
namespace network {

// Sets up libcurl's global state once for the process, whichever thread asks first. It is never
// torn down: neither the set-up nor the clean-up is thread-safe, and cleaning up while another
// handle lives is undefined. Every user of libcurl calls this before its first handle.
void initialiseCurlOnce();

}  // namespace network
}  // namespace engine
