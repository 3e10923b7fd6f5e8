/*
 * Answers the game's calls for asset packs: it compares a requested list with what the disk holds,
 * fetches and installs what is missing, and mounts installed packs for reading. A check must come
 * first, since it fills the list, the base address and the counters that one download then uses.
 * The download runs on a worker thread, where a pack goes from incoming through staging into place
 * before packs.json names it. The mutex guards the checked list and the mounted packs, while
 * atomic counters let progress be polled without it.
 */
#include "host/GooglePlayDownloaderClass.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/DurableFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/HttpDownload.h"
#include "host/JavaRuntime.h"
#include "host/WorkerThread.h"
#include "json/Json.h"

namespace host {

namespace fs = std::filesystem;
using json11::Json;

namespace {

// Pack names become file names and URL path segments, so only plain names pass.
bool isPlainName(const std::string& name) {
    // Both dot names would pass the character test below but stand for the folder itself and its
    // parent, so they are refused by name. A name such as "a..b" passes, as it stays one path
    // segment.
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

// Sizes travel as JSON numbers (doubles); up to 2^53 bytes every whole number is exact.
constexpr double kLargestPackSize = 9007199254740992.0;

std::string readText(const fs::path& path) {
    // A file that cannot be opened gives an empty string. Json::parse then yields a null value, so
    // a missing packs.json reads as a record with no packs.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Flushes every file and folder under folder, and folder itself, to the disk.
bool syncTree(const std::string& folder) {
    std::error_code error;
    std::string reason;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!engine::DurableFile::sync(entry->path().string(), reason))
            return false;
    }
    return !error && engine::DurableFile::sync(folder, reason);
}

// Removes everything inside folder, which stays.
void emptyFolder(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        fs::remove_all(entry->path(), ignored);
    }
}

}  // namespace

GooglePlayDownloaderClass::GooglePlayDownloaderClass(JavaRuntime& runtime, std::string packsFolder)
    : mPacksFolder(std::move(packsFolder)),
      mThread(std::make_unique<WorkerThread>(runtime, "downloader")) {
    if (!mPacksFolder.empty() && mPacksFolder.back() != '/')
        mPacksFolder += '/';
}

GooglePlayDownloaderClass::~GooglePlayDownloaderClass() {
    // The flag goes up before the join: the progress callback in fetchPack returns false once it
    // is set, and runDownload leaves its loop. Set after the join, it would come too late to cut a
    // long transfer short.
    mStopping = true;
    mThread.reset();
}

void GooglePlayDownloaderClass::registerMethods(JavaRuntime& runtime) {
    const char* const stringArgument = "(Ljava/lang/String;)";
    runtime.registerIntMethod(
        kClassPath, "check_s", std::string(stringArgument) + "I",
        [this](const JavaCall& call) { return static_cast<jint>(check(call.stringArgument(0))); });
    runtime.registerVoidMethod(kClassPath, "download_s", "()V",
                               [this](const JavaCall&) { download(); });
    runtime.registerIntMethod(kClassPath, "getDownloadedFileCount_s", "()I",
                              [this](const JavaCall&) { return downloadedFileCount(); });
    runtime.registerIntMethod(kClassPath, "getTotalFileCount_s", "()I",
                              [this](const JavaCall&) { return totalFileCount(); });
    runtime.registerFloatMethod(kClassPath, "getProgress_s", "()F",
                                [this](const JavaCall&) { return progress(); });
    runtime.registerVoidMethod(
        kClassPath, "loadPackFiles_s", std::string(stringArgument) + "V",
        [this](const JavaCall& call) { loadPackFiles(call.stringArgument(0)); });
    runtime.registerStringMethod(
        kClassPath, "getPackData_s", std::string(stringArgument) + "Ljava/lang/String;",
        [this](const JavaCall& call) { return packData(call.stringArgument(0)); });
    runtime.registerStringMethod(kClassPath, "getPackFilePath_s", "()Ljava/lang/String;",
                                 [this](const JavaCall&) { return packFilePath(); });
}

GooglePlayDownloaderClass::CheckResult GooglePlayDownloaderClass::check(
    const std::string& requestJson) {
    std::string error;
    const Json request = Json::parse(requestJson, error);
    const Json::array& names = request["fileKeyList"].array_items();
    const Json::array& versions = request["fileVersionList"].array_items();
    const Json::array& sizes = request["tsvFileSizeList"].array_items();
    // The three lists are parallel: entry i of each describes one pack, so a difference in length
    // makes the request unusable. json11 gives an empty array for a value of another type, which
    // is why the types are tested too.
    if (!request["baseUrl"].is_string() || !request["fileKeyList"].is_array() ||
        !request["fileVersionList"].is_array() || !request["tsvFileSizeList"].is_array() ||
        names.size() != versions.size() || names.size() != sizes.size()) {
        engine::log("GooglePlayDownloader: malformed check request");
        return CheckResult::Failed;
    }
    std::vector<Pack> packs;
    for (size_t i = 0; i < names.size(); ++i) {
        Pack pack;
        pack.name = names[i].string_value();
        pack.version = versions[i].int_value();
        // Checked before the cast: a double beyond the integer's range does not convert.
        const double size = sizes[i].number_value();
        // A name that is not a string reads as empty and fails here. The size test is a negated
        // range, so that a value that compares false with everything, such as NaN, is refused as
        // well.
        if (!isPlainName(pack.name) || !(size >= 0 && size <= kLargestPackSize)) {
            engine::log("GooglePlayDownloader: bad pack entry \"%s\"", pack.name.c_str());
            return CheckResult::Failed;
        }
        pack.size = static_cast<int64_t>(size);
        packs.push_back(pack);
    }

    std::lock_guard<std::mutex> lock(mMutex);
    if (mDownloading) {
        engine::log("GooglePlayDownloader: check while a download runs");
        return CheckResult::Failed;
    }
    const Json manifest = Json::parse(readText(mPacksFolder + "packs.json"), error);
    std::vector<Pack> missing;
    uint64_t bytes = 0;
    for (const Pack& pack : packs) {
        const Json& present = manifest[pack.name];
        // The cheap comparisons come first, so isIntact goes to the disk only for a pack whose
        // record matches. With version 3 recorded and 4 requested, the pack is missing without a
        // look at its files.
        const bool current = present["version"].int_value() == pack.version &&
                             present["size"].number_value() == static_cast<double>(pack.size) &&
                             isIntact(pack);
        if (!current) {
            missing.push_back(pack);
            bytes += static_cast<uint64_t>(pack.size);
        }
    }
    std::string baseUrl = request["baseUrl"].string_value();
    while (!baseUrl.empty() && baseUrl.back() == '/')
        baseUrl.pop_back();
    mBaseUrl = baseUrl;
    mMissing = missing;
    // Lets one download start. This holds for an empty list too: download then fetches nothing and
    // reports Success if the folders can be made.
    mChecked = true;
    mDownloaded = 0;
    mTotal = static_cast<int>(missing.size());
    mBytesDone = 0;
    mBytesTotal = bytes;
    return missing.empty() ? CheckResult::AllPresent : CheckResult::DownloadNeeded;
}

bool GooglePlayDownloaderClass::isIntact(const Pack& pack) const {
    const std::string archive = mPacksFolder + "archives/" + pack.name + ".tar";
    const std::string files = mPacksFolder + "files/" + pack.name + "/";
    std::error_code error;
    // A listed size of 0 means there is no length to compare. If the file is absent, file_size
    // returns the largest uintmax_t, which differs from any size that check accepts.
    if (pack.size > 0 && fs::file_size(archive, error) != static_cast<uint64_t>(pack.size))
        return false;
    std::vector<PackArchive::Member> members;
    std::string reason;
    if (error || !fs::is_directory(files, error) || !PackArchive::index(archive, members, reason))
        return false;
    // A power loss after an install that was not yet on the disk can leave files short.
    for (const PackArchive::Member& member : members) {
        if (fs::file_size(files + member.name, error) != member.size || error) {
            engine::log("GooglePlayDownloader: pack %s is damaged at %s", pack.name.c_str(),
                        member.name.c_str());
            return false;
        }
    }
    return true;
}

void GooglePlayDownloaderClass::download() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDownloading) {
        engine::log("GooglePlayDownloader: a download is already running");
        return;
    }
    if (!mChecked) {
        engine::log("GooglePlayDownloader: download without a check");
        mThread->post([this](JniEnvironment& environment) { report(environment, State::Error); });
        return;
    }
    // Spends the check, so each download needs a new one. mDownloading is raised here rather than
    // on the worker, so that a check arriving before the task starts is already refused.
    mChecked = false;
    mDownloading = true;
    const std::string baseUrl = mBaseUrl;
    const std::vector<Pack> packs = mMissing;
    mThread->post([this, baseUrl, packs](JniEnvironment& environment) {
        runDownload(environment, baseUrl, packs);
    });
}

float GooglePlayDownloaderClass::progress() const {
    const uint64_t total = mBytesTotal.load();
    if (total > 0) {
        // Packs listed with size 0 add nothing to the total but their bytes are counted as done,
        // hence the cap. With listed sizes 100 and 0 and 30 bytes of the second received, 130 /
        // 100 becomes 1.0.
        return std::min(1.0f, static_cast<float>(static_cast<double>(mBytesDone.load()) /
                                                 static_cast<double>(total)));
    }
    // With no listed bytes the share of finished packs stands in: 1 of 4 gives 0.25, and an empty
    // list gives 0.
    const int files = mTotal.load();
    return files > 0 ? static_cast<float>(mDownloaded.load()) / static_cast<float>(files) : 0.0f;
}

// Runs on the worker. The first pack that fails ends the loop, but packs installed before it stay
// recorded, so the next check need not list them again.
void GooglePlayDownloaderClass::runDownload(JniEnvironment& environment, const std::string& baseUrl,
                                            const std::vector<Pack>& packs) {
    std::error_code error;
    for (const char* folder : {"archives", "files", "incoming", "staging"}) {
        fs::create_directories(mPacksFolder + folder, error);
        if (error)
            break;
    }
    State state = error ? State::SdcardUnavailable : State::Success;
    if (error)
        engine::log("GooglePlayDownloader: cannot create %s", mPacksFolder.c_str());
    // What an interrupted run left half done.
    if (!error) {
        emptyFolder(mPacksFolder + "incoming");
        emptyFolder(mPacksFolder + "staging");
    }
    for (size_t i = 0; state == State::Success && i < packs.size(); ++i) {
        state = fetchPack(baseUrl, packs[i]);
        // Tested before the state is used: a cancelled fetch returns Error, which must not be
        // reported while the object is being destroyed.
        if (mStopping)
            return;
        if (state == State::Success)
            ++mDownloaded;
    }
    // Cleared before the report, so that a check the game makes in answer to the callback is not
    // refused.
    mDownloading = false;
    report(environment, state);
}

GooglePlayDownloaderClass::State GooglePlayDownloaderClass::fetchPack(const std::string& baseUrl,
                                                                      const Pack& pack) {
    const std::string url = baseUrl + "/" + std::to_string(pack.version) + "/" + pack.name;
    const std::string incoming = mPacksFolder + "incoming/" + pack.name + ".tar";
    const uint64_t before = mBytesDone.load();
    const uint64_t expected = static_cast<uint64_t>(pack.size);
    const HttpDownload::Result result =
        HttpDownload::toFile(url, incoming, [this, before, expected](uint64_t received) {
            // received is this file's own count, so the bytes of earlier packs are added back. It
            // is held to the listed size: with 100 before, 50 expected and 60 received, the total
            // shows 150.
            mBytesDone = before + (expected > 0 ? std::min(received, expected) : received);
            return !mStopping.load();
        });
    std::error_code ignored;
    if (result != HttpDownload::Result::Done) {
        fs::remove(incoming, ignored);
        if (result == HttpDownload::Result::StorageFailed)
            return State::SdcardUnavailable;
        return result == HttpDownload::Result::Cancelled ? State::Error : State::DownloadFailed;
    }
    const uint64_t received = fs::file_size(incoming, ignored);
    if (expected > 0 && received != expected) {
        engine::log("GooglePlayDownloader: pack %s has %llu bytes, not %llu", pack.name.c_str(),
                    static_cast<unsigned long long>(received),
                    static_cast<unsigned long long>(expected));
        fs::remove(incoming, ignored);
        return State::DownloadFailed;
    }

    const std::string staging = mPacksFolder + "staging/" + pack.name;
    // create_directories returns true only when it makes a folder, so one left from before would
    // make the test below fail.
    fs::remove_all(staging, ignored);
    std::string unpackError;
    if (!fs::create_directories(staging, ignored) ||
        !PackArchive::unpack(incoming, staging, unpackError)) {
        engine::log("GooglePlayDownloader: pack %s: %s", pack.name.c_str(), unpackError.c_str());
        fs::remove_all(staging, ignored);
        fs::remove(incoming, ignored);
        return State::UnpackFailed;
    }

    if (!install(pack, incoming, staging)) {
        engine::log("GooglePlayDownloader: cannot install pack %s", pack.name.c_str());
        fs::remove_all(staging, ignored);
        fs::remove(incoming, ignored);
        return State::SdcardUnavailable;
    }
    mBytesDone = before + (expected > 0 ? expected : received);
    return State::Success;
}

bool GooglePlayDownloaderClass::install(const Pack& pack, const std::string& incoming,
                                        const std::string& staging) {
    // The pack is on the disk before anything names it, and the record goes first and comes
    // back last, so that an interrupted install is never taken for a present pack.
    std::string reason;
    if (!engine::DurableFile::sync(incoming, reason) || !syncTree(staging))
        return false;
    // Version -1 makes recordPack erase the entry. A crash between here and the last step leaves
    // files without a record, which loadPackFiles refuses to mount.
    Pack absent = pack;
    absent.version = -1;
    if (!recordPack(absent))
        return false;
    const std::string files = mPacksFolder + "files/" + pack.name;
    std::error_code error;
    // A folder cannot be renamed onto one that holds files, so the old version goes first.
    // remove_all on a folder that does not exist is no error, which covers a first install.
    fs::remove_all(files, error);
    if (!error)
        fs::rename(staging, files, error);
    if (!error)
        fs::rename(incoming, mPacksFolder + "archives/" + pack.name + ".tar", error);
    // The renames changed entries in these two folders, so both are flushed before the final
    // record names the pack.
    return !error && engine::DurableFile::sync(mPacksFolder + "files", reason) &&
           engine::DurableFile::sync(mPacksFolder + "archives", reason) && recordPack(pack);
}

bool GooglePlayDownloaderClass::recordPack(const Pack& pack) {
    std::string error;
    // Reads the whole record and writes it back with one entry changed, keeping the other packs. A
    // file that is missing or does not parse counts as an empty record.
    const Json old = Json::parse(readText(mPacksFolder + "packs.json"), error);
    Json::object entries = old.object_items();
    if (pack.version < 0) {
        entries.erase(pack.name);
    } else {
        entries[pack.name] =
            Json::object{{"version", pack.version}, {"size", static_cast<double>(pack.size)}};
    }
    if (!engine::DurableFile::replace(mPacksFolder + "packs.json", Json(entries).dump(), error)) {
        engine::log("GooglePlayDownloader: cannot record the packs: %s", error.c_str());
        return false;
    }
    return true;
}

// Swaps the mounted set as a whole: a request whose "data" is empty or not a list leaves no pack
// mounted.
void GooglePlayDownloaderClass::loadPackFiles(const std::string& requestJson) {
    std::string error;
    const Json request = Json::parse(requestJson, error);
    const Json manifest = Json::parse(readText(mPacksFolder + "packs.json"), error);
    engine::FileUtils* files = engine::FileUtils::getInstance();

    std::lock_guard<std::mutex> lock(mMutex);
    // The named packs replace the ones mounted before.
    std::vector<std::string> paths = files->getSearchPaths();
    for (const MountedPack& mounted : mMounted) {
        const std::string folder = mPacksFolder + "files/" + mounted.name + "/";
        paths.erase(std::remove(paths.begin(), paths.end(), folder), paths.end());
    }
    files->setSearchPaths(paths);
    mMounted.clear();

    for (const Json& entry : request["data"].array_items()) {
        const std::string name = entry.string_value();
        const std::string folder = mPacksFolder + "files/" + name;
        // The record must name the pack, not just the folder exist, because install erases the
        // record while it replaces the files.
        if (!isPlainName(name) || !manifest[name].is_object() || !fs::is_directory(folder)) {
            engine::log("GooglePlayDownloader: pack \"%s\" is not present", name.c_str());
            continue;
        }
        files->addSearchPath(folder);
        MountedPack mounted;
        mounted.name = name;
        mounted.archivePath = mPacksFolder + "archives/" + name + ".tar";
        if (!PackArchive::index(mounted.archivePath, mounted.members, error)) {
            engine::log("GooglePlayDownloader: pack %s: %s", name.c_str(), error.c_str());
        }
        // Reached even when indexing failed: the folder has been added to the search paths by now,
        // so the pack must be listed for the next call to take it off again.
        mMounted.push_back(std::move(mounted));
    }
}

// Finds where a file lies inside its tar, so the caller can read it there without the unpacked
// copy. Packs are searched in mount order and the first match wins.
std::string GooglePlayDownloaderClass::packData(const std::string& fileName) const {
    std::lock_guard<std::mutex> lock(mMutex);
    for (const MountedPack& mounted : mMounted) {
        for (const PackArchive::Member& member : mounted.members) {
            if (member.name != fileName)
                continue;
            // Both numbers go out as int, so larger ones are passed over rather than wrapped, and
            // the search goes on.
            if (member.offset > INT_MAX || member.size > INT_MAX) {
                engine::log("GooglePlayDownloader: %s lies beyond 2 GB", fileName.c_str());
                continue;
            }
            return Json(Json::object{{"exists", true},
                                     {"packFileName", mounted.name + ".tar"},
                                     {"offset", static_cast<int>(member.offset)},
                                     {"fileSize", static_cast<int>(member.size)}})
                .dump();
        }
    }
    return Json(Json::object{
                    {"exists", false}, {"packFileName", ""}, {"offset", 0}, {"fileSize", 0}})
        .dump();
}

void GooglePlayDownloaderClass::report(JniEnvironment& environment, State state) {
    environment.callNativeVoid(kClassPath, "stateChangedCallback", "(I)V",
                               static_cast<jint>(state));
}

}  // namespace host
