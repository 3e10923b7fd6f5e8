#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Finds and reads the app's files. A plain name is looked up in each search path in order (the
// app's assets folder first, then the mounted asset packs); an absolute path is taken as it is.
// Thread-safe.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends a path (an asset pack being mounted), or puts it first when front is set.
    // A path already present is not added twice.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // The full path of an existing file, or "" when no search path holds it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Tests: told every plain name that fullPathForFilename is asked for, found or not, on the
    // asking thread; an empty function stops it. reset() drops it.
    void setLookupListener(std::function<void(const std::string& filename)> listener);

    // The whole file; empty when it is missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // The whole file read into a buffer that is not cleared first, followed by padding zero bytes
    // (for readers that load words across the file's end); size 0 when the file is empty,
    // missing or unreadable. The buffer of `reuse` is filled when it has room for both (a reader
    // of one file after another allocates once), else a new one. Buffers start on a 64-byte
    // boundary: read() into a destination a few bytes past one is several times slower, and
    // where the heap puts a buffer would decide how long a load takes.
    static constexpr size_t kBytesAlignment = 64;
    struct AlignedDelete {
        void operator()(char* bytes) const;
    };
    struct Bytes {
        std::unique_ptr<char[], AlignedDelete> data;
        size_t size = 0;
        // The bytes data holds, padding included.
        size_t capacity = 0;
    };
    Bytes getBytesFromFile(const std::string& filename, size_t padding) const;
    Bytes getBytesFromFile(const std::string& filename, size_t padding, Bytes reuse) const;

    // Where the app may write (the store, downloaded packs). Ends with '/'.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Forgets every search path and the writable path (tests start from nothing).
    void reset();

private:
    FileUtils() = default;

    mutable std::mutex mMutex;
    std::vector<std::string> mSearchPaths;
    std::string mWritablePath;
    std::function<void(const std::string&)> mLookupListener;
};

}  // namespace engine
