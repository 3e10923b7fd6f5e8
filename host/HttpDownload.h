#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {

// One HTTP(S) GET into a file, with libcurl, blocking the calling thread.
class HttpDownload {
public:
    enum class Result {
        Done,
        // No connection, a cut connection, a time-out, or an HTTP status of 400 or more.
        TransferFailed,
        // The file could not be created or written.
        StorageFailed,
        Cancelled,
    };

    // Writes the body to path (replacing it). onProgress gets the bytes received so far after
    // each chunk; answering false cancels. A failed transfer leaves a partial file behind.
    static Result toFile(const std::string& url, const std::string& path,
                         const std::function<bool(uint64_t received)>& onProgress);
};

}  // namespace host
