/*
 * Finds files by name through an ordered list of search folders and reads them whole, as a string,
 * a byte vector or an aligned buffer with zeroed padding. The reading methods first resolve the
 * name with fullPathForFilename, then read with plain system calls that cope with interruptions
 * and with files whose size changes. One mutex guards the search paths, the writable path and the
 * lookup listener; it is held only to copy or change them, never during disk access or a callback.
 */
#include "engine/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

// stat follows symbolic links, so a link to a regular file passes while a folder does not.
bool isRegularFile(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withTrailingSlash(std::string path) {
    // Callers join folder and name by plain appending, so the slash must be there. An empty path
    // stays empty and leaves names relative to the working directory.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Reads into buffer until it is full or the file ends; answers the bytes read, or -1.
ssize_t readFully(int fd, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        // A signal can interrupt a read before any byte arrives; that is no failure, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// One read of the file's size; a file that grows meanwhile (or tells no size) is read to its end.
std::string readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.resize(static_cast<size_t>(info.st_size));
    ssize_t got = readFully(fd, bytes.data(), bytes.size());
    // A full buffer may mean that the file has grown, so reading goes on in chunks. A short count
    // means the end was already reached.
    if (got >= 0 && static_cast<size_t>(got) == bytes.size()) {
        char chunk[4096];
        ssize_t more;
        while ((more = readFully(fd, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, static_cast<size_t>(more));
            got += more;
        }
        if (more < 0) got = -1;
    }
    ::close(fd);
    if (got < 0) return {};
    // Cuts off the unused tail when the file turned out shorter than its reported size.
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mMutex);
    mSearchPaths.clear();
    for (const auto& path : paths) mSearchPaths.push_back(withTrailingSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string normalised = withTrailingSlash(path);
    std::lock_guard<std::mutex> lock(mMutex);
    // A folder already listed keeps its place, even when front is asked for. The comparison works
    // because stored paths have their slash too.
    if (std::find(mSearchPaths.begin(), mSearchPaths.end(), normalised) != mSearchPaths.end()) return;
    if (front) {
        mSearchPaths.insert(mSearchPaths.begin(), normalised);
    } else {
        mSearchPaths.push_back(normalised);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mSearchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // Absolute names bypass both the search paths and the lookup listener.
    if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Copied under the lock and called after it is released: the mutex is not recursive, so a
        // listener calling back into this class would otherwise deadlock.
        listener = mLookupListener;
    }
    if (listener) listener(filename);
    // The first folder that has the file wins. The loop runs over a copy, so the paths may change
    // meanwhile.
    for (const auto& directory : getSearchPaths()) {
        std::string candidate = directory + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

void FileUtils::setLookupListener(std::function<void(const std::string&)> listener) {
    std::lock_guard<std::mutex> lock(mMutex);
    mLookupListener = std::move(listener);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    // A missing file, a failed read and an empty file all give an empty string; isFileExist tells
    // the first case apart.
    return path.empty() ? std::string() : readWhole(path);
}

// Memory from the aligned operator new[] must be freed by the delete that takes the same
// alignment.
void FileUtils::AlignedDelete::operator()(char* bytes) const {
    ::operator delete[](bytes, std::align_val_t{kBytesAlignment});
}

FileUtils::Bytes FileUtils::getBytesFromFile(const std::string& filename, size_t padding) const {
    return getBytesFromFile(filename, padding, Bytes());
}

FileUtils::Bytes FileUtils::getBytesFromFile(const std::string& filename, size_t padding,
                                             Bytes reuse) const {
    // The caller's buffer is taken over and handed back even on failure, with size 0, so it can
    // serve the next read.
    Bytes bytes = std::move(reuse);
    bytes.size = 0;
    const std::string path = fullPathForFilename(filename);
    if (path.empty())
        return bytes;
    const auto withPadding = [&bytes, padding](size_t size) {
        // Allocates only when the buffer is too small: a capacity of 4096 serves a 1000-byte file
        // with 64 bytes of padding. Old content is not kept on growth, so this must run before the
        // bytes are read.
        if (bytes.capacity < size + padding) {
            bytes.data.reset(static_cast<char*>(
                ::operator new[](size + padding, std::align_val_t{kBytesAlignment})));
            bytes.capacity = size + padding;
        }
        // Cleared each time, because a reused buffer may hold bytes of an earlier file there.
        std::fill(bytes.data.get() + size, bytes.data.get() + size + padding, '\0');
        bytes.size = size;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        withPadding(static_cast<size_t>(info.st_size));
        // One extra byte is asked for after the expected size; getting none proves that the file
        // has not grown.
        char probe;
        const bool whole = readFully(fd, bytes.data.get(), bytes.size) ==
                               static_cast<ssize_t>(bytes.size) &&
                           readFully(fd, &probe, 1) == 0;
        ::close(fd);
        if (whole)
            return bytes;
    } else {
        ::close(fd);
    }
    // A file that tells no size, or changed while it was read: read again to its end.
    const std::string text = readWhole(path);
    // Called again because the size may differ from the first attempt, which moves the padding and
    // may need a larger buffer.
    withPadding(text.size());
    std::copy(text.begin(), text.end(), bytes.data.get());
    return bytes;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string bytes = getStringFromFile(filename);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mMutex);
    mWritablePath = withTrailingSlash(path);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mWritablePath;
}

// Returns to the initial state, in which relative names are not found until a search path is set.
void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(mMutex);
    mSearchPaths.clear();
    mWritablePath.clear();
    mLookupListener = nullptr;
}

}  // namespace engine
