#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "json/Json.h"

namespace engine {

// The key-value store of the app: strings, integers and flags under text keys, kept in
// "UserDefault.json" in the writable path. Setters change the store in memory at once; flush()
// makes it durable by writing a whole new file and renaming it over the old one, so a crash
// leaves either the old store or the new one, never half of one. A missing file reads as an
// empty store; a file that does not parse too, once a copy of it is kept as
// "UserDefault.json.bak" (the next one set aside as ".bak.2", and so on: no copy is written
// over). A file that cannot be read (no descriptors left, an I/O error) is read again at the
// next access and never written over meanwhile; changes made until it reads go over what it
// holds, and its old content is kept as a copy. Reading a key stored with another type gives the
// default.
class UserDefault {
public:
    static UserDefault* getInstance();

    std::string getStringForKey(const std::string& key);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    int getIntegerForKey(const std::string& key);
    int getIntegerForKey(const std::string& key, int defaultValue);
    bool getBoolForKey(const std::string& key);
    bool getBoolForKey(const std::string& key, bool defaultValue);

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void deleteValueForKey(const std::string& key);

    // Writes the whole store to disk and answers whether it landed. Each entry's text is kept
    // from the last flush, so only the entries changed since are written out anew. On failure the file on disk
    // stays as it was, the store keeps every change for the next flush, and the first failure
    // of a run is logged.
    bool flush();

    // Test hooks. setStoreFolder points the store at a folder and reads it from there;
    // reload drops what was not flushed and reads the file again, as a restart would; reset
    // forgets the folder, every value and the flushes, as a new process starts.
    void setStoreFolder(const std::string& folder);
    void reload();
    void reset();
    int getFlushCount() const;
    std::string getFilePath() const;

    static constexpr const char* FILE_NAME = "UserDefault.json";
    // Appended to the file name for the copy of a file that was not read as the store.
    static constexpr const char* BACKUP_SUFFIX = ".bak";

private:
    UserDefault() = default;

    // Reads the file unless that was done; false while it cannot be read.
    bool ensureLoaded();
    void load();
    // Keeps text as a copy beside path, whose path goes to kept; false (logged) when it cannot.
    bool keepBackup(const std::string& path, const std::string& text, std::string& kept);
    // Drops every change and reads the file anew.
    void restart();
    json11::Json valueFor(const std::string& key);
    void setValue(const std::string& key, json11::Json value);
    std::string filePathLocked() const;
    // The file's bytes for the store as it is now.
    std::string dumpLocked();

    mutable std::mutex mMutex;
    bool mLoaded = false;
    bool mHasFolder = false;
    std::string mFolder;
    bool mReadFailing = false;
    bool mWriteFailing = false;
    struct Entry {
        json11::Json value;
        // The entry as the file holds it (`"key": value`); empty until a flush writes it.
        std::string text;
    };

    // Until the file is read: only the changes made since, and the keys deleted since.
    std::map<std::string, Entry> mValues;
    std::set<std::string> mDeletedUnread;
    int mFlushCount = 0;
};

}  // namespace engine
