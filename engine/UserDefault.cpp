#include "engine/UserDefault.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using json11::Json;

namespace engine {

namespace {

// The JSON reader rejects text that is not UTF-8, so such a string is stored as
// {"base64": bytes} instead; otherwise one odd value would make the whole file unreadable.
const char kBytesMember[] = "base64";

bool isUtf8(const std::string& text) {
    size_t index = 0;
    while (index < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[index]);
        size_t length = 0;
        unsigned minimum = 0;
        unsigned codePoint = 0;
        if (lead < 0x80) {
            ++index;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (index + length > text.size()) return false;
        for (size_t offset = 1; offset < length; ++offset) {
            const unsigned char next = static_cast<unsigned char>(text[index + offset]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        index += length;
    }
    return true;
}

Json storedString(const std::string& value) {
    if (isUtf8(value)) return Json(value);
    return Json(Json::object{{kBytesMember, Json(base64Encode(value))}});
}

// A stored value as a string, or false when it holds no string.
bool readString(const Json& stored, std::string& out) {
    if (stored.is_string()) {
        out = stored.string_value();
        return true;
    }
    if (stored.is_object() && stored.object_items().size() == 1 &&
        stored[kBytesMember].is_string()) {
        out = base64Decode(stored[kBytesMember].string_value());
        return true;
    }
    return false;
}

bool writeAll(int descriptor, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

// Makes a rename inside folder durable.
void syncFolder(const std::string& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Writes text to a temporary file beside path, syncs it and renames it over path, so path holds
// either its old content or all of text. On failure path is untouched and error says why.
bool replaceFile(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".tmp";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(descriptor, text) && ::fsync(descriptor) == 0;
    if (!ok) error = std::strerror(errno);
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
    const size_t slash = path.rfind('/');
    syncFolder(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    return true;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::filePathLocked() const {
    std::string folder = mHasFolder ? mFolder : FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + FILE_NAME;
}

std::string UserDefault::getFilePath() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return filePathLocked();
}

void UserDefault::ensureLoaded() {
    if (!mLoaded) load();
}

void UserDefault::load() {
    mLoaded = true;
    mValues.clear();
    const std::string path = filePathLocked();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.empty()) return;
    std::string error;
    const Json document = Json::parse(text, error);
    if (!document.is_object()) {
        log("UserDefault: %s is unreadable (%s); starting empty", path.c_str(), error.c_str());
        return;
    }
    for (const auto& entry : document.object_items()) mValues[entry.first] = entry.second;
}

Json UserDefault::valueFor(const std::string& key) {
    ensureLoaded();
    auto found = mValues.find(key);
    return found == mValues.end() ? Json() : found->second;
}

void UserDefault::setValue(const std::string& key, Json value) {
    ensureLoaded();
    if (!isUtf8(key)) {
        log("UserDefault: key is not UTF-8 text; value not stored");
        return;
    }
    mValues[key] = std::move(value);
}

std::string UserDefault::getStringForKey(const std::string& key) {
    return getStringForKey(key, "");
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mMutex);
    std::string value;
    return readString(valueFor(key), value) ? value : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key) { return getIntegerForKey(key, 0); }

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mMutex);
    const Json value = valueFor(key);
    return value.is_number() ? value.int_value() : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key) { return getBoolForKey(key, false); }

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mMutex);
    const Json value = valueFor(key);
    return value.is_bool() ? value.bool_value() : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mMutex);
    setValue(key, storedString(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mMutex);
    setValue(key, Json(value));
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mMutex);
    setValue(key, Json(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mMutex);
    ensureLoaded();
    mValues.erase(key);
}

void UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mMutex);
    ensureLoaded();
    const std::string path = filePathLocked();
    const std::string text = Json(Json::object(mValues.begin(), mValues.end())).dump();

    std::string error;
    if (!replaceFile(path, text, error)) {
        log("UserDefault: cannot write %s: %s", path.c_str(), error.c_str());
        return;
    }
    ++mFlushCount;
}

void UserDefault::setStoreFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mMutex);
    mHasFolder = true;
    mFolder = folder;
    load();
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(mMutex);
    load();
}

int UserDefault::getFlushCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFlushCount;
}

}  // namespace engine
