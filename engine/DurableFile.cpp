/*
 * Reads whole files and replaces them so that a reader of the path finds either the old content or
 * the new, not a half-written mix. replace() writes a temporary file beside the target, flushes
 * it, renames it over the target and then syncs the folder. The order matters: renaming before the
 * flush could leave an incomplete file after a crash.
 */
#include "engine/DurableFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace DurableFile {

namespace {

bool writeAll(int descriptor, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            // A signal interrupted the call before anything was written, so it is simply tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may take only part of the bytes; the loop goes on from there.
        written += static_cast<size_t>(result);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // Keeps the slash, so "/a" gives "/" and "saves/a" gives "saves/"; a bare name gives the
    // current folder.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

int read(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    char buffer[16384];
    int failure = 0;
    while (true) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failure = errno;
        if (count <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(descriptor);
    // A failure midway discards what was read, so the caller gets no partial content.
    if (failure != 0)
        bytes.clear();
    return failure;
}

bool replace(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temporary = path + ".tmp";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (!ok)
        error = std::strerror(errno);
    // Closes in every case, but reports a close error only if no earlier one is already held.
    if (::close(descriptor) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is durable once the folder's entries are; the new content is in place either
    // way, so a failure here does not undo the write.
    std::string ignored;
    sync(folderOf(path), ignored);
    return true;
}

bool sync(const std::string& path, std::string& error) {
    // Read-only access is enough for fsync and also lets a folder be opened.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = ::fsync(descriptor) == 0;
    if (!ok)
        error = std::strerror(errno);
    ::close(descriptor);
    return ok;
}

}  // namespace DurableFile

}  // namespace engine
