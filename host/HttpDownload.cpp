/*
 * Downloads one URL into a file with a libcurl easy handle and sorts the outcome into done,
 * cancelled, storage failure or transfer failure. Libcurl hands received data to writeBody and
 * reports progress to checkCancel while curl_easy_perform blocks. Both work on one Transfer on the
 * stack of toFile and note there why they stopped, since a cancel in writeBody and a failed write
 * give the same curl code.
 */
#include "host/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

#include "engine/Log.h"
#include "engine/network/CurlGlobal.h"

namespace host {

namespace {

struct Transfer {
    std::FILE* file = nullptr;
    uint64_t received = 0;
    bool writeFailed = false;
    bool cancelled = false;
    const std::function<bool(uint64_t)>* onProgress = nullptr;
};

// Returning fewer bytes than were offered makes libcurl abort with a write error, so the flag set
// first keeps the real cause. A chunk is already in the file when onProgress is asked about it.
size_t writeBody(char* data, size_t size, size_t count, void* target) {
    auto* transfer = static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
        transfer->writeFailed = true;
        return 0;
    }
    transfer->received += bytes;
    if (!(*transfer->onProgress)(transfer->received)) {
        transfer->cancelled = true;
        return 0;
    }
    return bytes;
}

// Also called while no data flows, so that a cancel is seen on a stalled connection.
int checkCancel(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(target);
    if (!(*transfer->onProgress)(transfer->received))
        transfer->cancelled = true;
    // A non-zero answer makes libcurl abort the transfer.
    return transfer->cancelled ? 1 : 0;
}

}  // namespace

HttpDownload::Result HttpDownload::toFile(const std::string& url, const std::string& path,
                                          const std::function<bool(uint64_t)>& onProgress) {
    engine::network::initialiseCurlOnce();
    // Mode "wb" empties an existing file at once, so its old content is gone even when the
    // transfer then fails.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"),
                                                            std::fclose);
    if (!file) {
        engine::log("GooglePlayDownloader: cannot write %s", path.c_str());
        return Result::StorageFailed;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return Result::TransferFailed;
    Transfer transfer;
    transfer.file = file.get();
    transfer.onProgress = &onProgress;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // Without this, the body of an error page would be saved and reported as Done.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // Libcurl calls the progress function only while NOPROGRESS is 0.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A dead connection ends the download instead of hanging it.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
    // Less than 1 byte a second for 60 seconds ends the transfer.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
    const CURLcode code = curl_easy_perform(handle);
    // Stdio may still hold the last bytes, so a full disk can show up only here.
    const bool flushed = std::fflush(file.get()) == 0;
    // The flags are tested before the curl code, because a cancel or a failed write makes that
    // code an error too.
    if (transfer.cancelled)
        return Result::Cancelled;
    if (transfer.writeFailed || !flushed) {
        engine::log("GooglePlayDownloader: writing %s failed", path.c_str());
        return Result::StorageFailed;
    }
    if (code != CURLE_OK) {
        engine::log("GooglePlayDownloader: %s failed: %s", url.c_str(), curl_easy_strerror(code));
        return Result::TransferFailed;
    }
    return Result::Done;
}

}  // namespace host
