#include "engine/UserDefault.h"

#include <cerrno>
#include <cstring>

#include "engine/Base64.h"
#include "engine/DurableFile.h"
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

bool UserDefault::ensureLoaded() {
    if (!mLoaded)
        load();
    return mLoaded;
}

void UserDefault::load() {
    const std::string path = filePathLocked();
    std::string text;
    const int failure = DurableFile::read(path, text);
    if (failure != 0 && failure != ENOENT) {
        // Anything but a missing file may hold the whole store: it is read again at the next
        // access and never written over until then.
        if (!mReadFailing)
            log("UserDefault: cannot read %s: %s; retrying at the next access", path.c_str(),
                std::strerror(failure));
        mReadFailing = true;
        return;
    }
    Json::object stored;
    const bool changedUnread = !mValues.empty() || !mDeletedUnread.empty();
    if (!text.empty()) {
        std::string error;
        const Json document = Json::parse(text, error);
        // A file that is not a store, or one that changes made while it could not be read will
        // go over, is kept as it was.
        std::string kept;
        if ((!document.is_object() || changedUnread) && !keepBackup(path, text, kept))
            return;
        if (document.is_object()) {
            stored = document.object_items();
        } else {
            log("UserDefault: %s is unreadable (%s); kept as %s, starting empty", path.c_str(),
                error.empty() ? "not an object" : error.c_str(),
                kept.substr(kept.rfind('/') + 1).c_str());
        }
    }
    for (const std::string& key : mDeletedUnread)
        stored.erase(key);
    for (auto& entry : mValues)
        stored[entry.first] = std::move(entry.second.value);
    mValues.clear();
    for (auto& entry : stored)
        mValues.emplace_hint(mValues.end(), entry.first, Entry{std::move(entry.second), {}});
    mDeletedUnread.clear();
    mLoaded = true;
    mReadFailing = false;
}

bool UserDefault::keepBackup(const std::string& path, const std::string& text,
                             std::string& kept) {
    // Every file set aside is kept: the first free name of .bak, .bak.2, .bak.3, ... unless one
    // of them already holds the same bytes (the store failed again before a flush replaced it).
    std::string error;
    for (int number = 1;; ++number) {
        kept = path + BACKUP_SUFFIX + (number == 1 ? std::string() : "." + std::to_string(number));
        std::string existing;
        const int failure = DurableFile::read(kept, existing);
        if (failure == 0 && existing == text)
            return true;
        if (failure == ENOENT)
            break;
        // A name that something else holds is passed over; a read that failed for want of
        // descriptors or by an I/O error tells nothing of whether the name is free.
        if (failure != 0 && failure != EISDIR && failure != EACCES) {
            error = std::strerror(failure);
            kept.clear();
            break;
        }
    }
    if (!kept.empty() && DurableFile::replace(kept, text, error))
        return true;
    if (!mReadFailing)
        log("UserDefault: cannot keep a copy of %s: %s; retrying at the next access", path.c_str(),
            error.c_str());
    mReadFailing = true;
    return false;
}

void UserDefault::restart() {
    mLoaded = false;
    mReadFailing = false;
    mValues.clear();
    mDeletedUnread.clear();
    load();
}

Json UserDefault::valueFor(const std::string& key) {
    ensureLoaded();
    auto found = mValues.find(key);
    return found == mValues.end() ? Json() : found->second.value;
}

void UserDefault::setValue(const std::string& key, Json value) {
    ensureLoaded();
    if (!isUtf8(key)) {
        log("UserDefault: key is not UTF-8 text; value not stored");
        return;
    }
    mValues[key] = Entry{std::move(value), {}};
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
    if (!ensureLoaded())
        mDeletedUnread.insert(key);
    mValues.erase(key);
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mMutex);
    const std::string path = filePathLocked();
    std::string error = "the file on disk could not be read";
    const bool written = ensureLoaded() && DurableFile::replace(path, dumpLocked(), error);
    // A full disk fails every flush; one line says so until a write lands again.
    if (!written) {
        if (!mWriteFailing)
            log("UserDefault: cannot write %s: %s", path.c_str(), error.c_str());
        mWriteFailing = true;
        return false;
    }
    if (mWriteFailing)
        log("UserDefault: %s written again", path.c_str());
    mWriteFailing = false;
    ++mFlushCount;
    return true;
}

std::string UserDefault::dumpLocked() {
    // The bytes of the whole store dumped as one JSON object: entries in key order.
    size_t size = 2;
    for (auto& [key, entry] : mValues) {
        if (entry.text.empty()) {
            Json(key).dump(entry.text);
            entry.text += ": ";
            entry.value.dump(entry.text);
        }
        size += entry.text.size() + 2;
    }
    std::string text;
    text.reserve(size);
    text += '{';
    for (const auto& entry : mValues) {
        if (text.size() > 1)
            text += ", ";
        text += entry.second.text;
    }
    text += '}';
    return text;
}

void UserDefault::setStoreFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mMutex);
    mHasFolder = true;
    mFolder = folder;
    restart();
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(mMutex);
    restart();
}

void UserDefault::reset() {
    std::lock_guard<std::mutex> lock(mMutex);
    mLoaded = false;
    mHasFolder = false;
    mFolder.clear();
    mReadFailing = false;
    mWriteFailing = false;
    mValues.clear();
    mDeletedUnread.clear();
    mFlushCount = 0;
}

int UserDefault::getFlushCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFlushCount;
}

}  // namespace engine
