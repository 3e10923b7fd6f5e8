#include "engine/FileUtils.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <utility>

namespace engine {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        listener = mLookupListener;
    }
    if (listener) listener(filename);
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
    return path.empty() ? std::string() : readWhole(path);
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

void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(mMutex);
    mSearchPaths.clear();
    mWritablePath.clear();
    mLookupListener = nullptr;
}

}  // namespace engine
