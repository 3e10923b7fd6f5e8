#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Singleton.h"

// Where a file lies inside the mounted asset packs.
struct PackData {
    bool exists = false;
    std::string packFileName;
    int32_t offset = 0;
    int32_t fileSize = 0;
};

// The bridge to the app's asset-pack downloader (jp/co/velta/hollowick/downloader/
// GooglePlayDownloader): hands over the packs of the launch answer, starts the download, reads
// its progress and mounts packs. The downloader reports its final state on its own thread
// through an exported native function; the state reaches the handler on the main thread. When
// the downloader class or a method is missing, check answers Failed, the counts and the progress
// 0, the pack data "not found" and the path "". Calls into Android: main thread only.
class AssetDownloader : public vlt::Singleton<AssetDownloader> {
public:
    // The downloader's final state.
    enum class ResultCode : int {
        Success = 0,
        Error = 1,
        DownloadFailed = 2,
        UnpackFailed = 3,
        SdcardUnavailable = 4,
    };

    // Answers of check.
    static constexpr int CHECK_DOWNLOAD_NEEDED = 0;
    static constexpr int CHECK_ALL_PRESENT = 1;
    static constexpr int CHECK_FAILED = 2;

    using Callback = std::function<void(ResultCode)>;

    virtual ~AssetDownloader() = default;

    // A copy of the state handler (empty at first).
    virtual Callback getCallback() const;
    virtual void setCallback(const Callback& callback);

    // Hands over the packs (names, versions and sizes in the same order) and answers one of the
    // CHECK_ values.
    int check(const std::string& baseUrl, const std::vector<std::string>& names,
              const std::vector<int>& versions, const std::vector<int>& sizes);
    // Starts the download of the packs found missing; its end comes through the handler.
    void download();
    int getDownloadedFileCount();
    int getTotalFileCount();
    // From 0 to 1.
    float getProgress();
    // The packs the game uses from now on; the downloader mounts them.
    void loadPackFiles(const std::vector<std::string>& names);
    PackData getPackData(const std::string& fileName);
    std::string getPackFilePath();

    // Runs the handler with the state, when one is set. Main thread only.
    void deliverState(int state);

private:
    Callback mCallback;
};
