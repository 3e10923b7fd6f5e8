#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/PackArchive.h"

namespace host {

class JavaRuntime;
class JniEnvironment;
class WorkerThread;

// jp/co/velta/hollowick/downloader/GooglePlayDownloader: fetches, unpacks and mounts asset
// packs. A pack named N at version V is fetched with an HTTP GET of "<baseUrl>/V/N", must be a
// ustar archive (PackArchive) of the listed size (when the size is not 0), and is kept as
// "<packs>/archives/N.tar" and unpacked into "<packs>/files/N/"; "<packs>/packs.json" records
// the version and size of each pack present. Pack names are plain file names (letters, digits,
// '.', '_', '-'); a check naming anything else fails. Mounting adds a pack's folder to the
// engine's file search paths. Downloads run on the class's own thread, which reports the final
// state through the native method stateChangedCallback(int) and nothing in between (progress
// is polled).
class GooglePlayDownloaderClass {
public:
    static constexpr const char* kClassPath =
        "jp/co/velta/hollowick/downloader/GooglePlayDownloader";

    // The final states reported through stateChangedCallback.
    enum class State {
        Success = 0,
        Error = 1,
        DownloadFailed = 2,
        UnpackFailed = 3,
        SdcardUnavailable = 4,
    };

    // Answers of "check_s".
    enum class CheckResult {
        DownloadNeeded = 0,
        AllPresent = 1,
        Failed = 2,
    };

    GooglePlayDownloaderClass(JavaRuntime& runtime, std::string packsFolder);
    // Cancels a running download (no state is reported then) and joins the download thread.
    ~GooglePlayDownloaderClass();

    void registerMethods(JavaRuntime& runtime);

    CheckResult check(const std::string& requestJson);
    void download();
    int downloadedFileCount() const { return mDownloaded.load(); }
    int totalFileCount() const { return mTotal.load(); }
    float progress() const;
    void loadPackFiles(const std::string& requestJson);
    std::string packData(const std::string& fileName) const;
    // The folder of the pack files, ending with '/': a mounted file lies in the pack file
    // packFilePath() + its "packFileName", at "offset".
    std::string packFilePath() const { return mPacksFolder + "archives/"; }

private:
    struct Pack {
        std::string name;
        int version = 0;
        int64_t size = 0;
    };
    struct MountedPack {
        std::string name;
        std::string archivePath;
        std::vector<PackArchive::Member> members;
    };

    void runDownload(JniEnvironment& environment, const std::string& baseUrl,
                     const std::vector<Pack>& packs);
    State fetchPack(const std::string& baseUrl, const Pack& pack);
    // Moves a fetched and unpacked pack into place, durably; false when any step fails.
    bool install(const Pack& pack, const std::string& incoming, const std::string& staging);
    // Writes the pack's entry of "packs.json" (removes it for version -1), durably.
    bool recordPack(const Pack& pack);
    // True when the pack's archive has its recorded size and every file unpacked from it is
    // there at its full size.
    bool isIntact(const Pack& pack) const;
    void report(JniEnvironment& environment, State state);

    std::string mPacksFolder;
    mutable std::mutex mMutex;
    std::string mBaseUrl;
    std::vector<Pack> mMissing;
    bool mChecked = false;
    std::vector<MountedPack> mMounted;
    std::atomic<bool> mDownloading{false};
    std::atomic<bool> mStopping{false};
    std::atomic<int> mDownloaded{0};
    std::atomic<int> mTotal{0};
    std::atomic<uint64_t> mBytesDone{0};
    std::atomic<uint64_t> mBytesTotal{0};
    // Last, so that the thread stops before the state it uses goes.
    std::unique_ptr<WorkerThread> mThread;
};

}  // namespace host
