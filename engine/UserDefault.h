#pragma once

#include <map>
#include <mutex>
#include <string>

#include "json/Json.h"

namespace engine {

// The key-value store of the app: strings, integers and flags under text keys, kept in
// "UserDefault.json" in the writable path. Setters change the store in memory at once; flush()
// makes it durable by writing a whole new file and renaming it over the old one, so a crash
// leaves either the old store or the new one, never half of one. A missing or unreadable file
// reads as an empty store. Reading a key stored with another type gives the default.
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

    // Writes the whole store to disk; on failure the file on disk stays as it was (logged).
    void flush();

    // Test hooks. setStoreFolder points the store at a folder and reads it from there;
    // reload drops what was not flushed and reads the file again, as a restart would.
    void setStoreFolder(const std::string& folder);
    void reload();
    int getFlushCount() const;
    std::string getFilePath() const;

    static constexpr const char* FILE_NAME = "UserDefault.json";

private:
    UserDefault() = default;

    void ensureLoaded();
    void load();
    json11::Json valueFor(const std::string& key);
    void setValue(const std::string& key, json11::Json value);
    std::string filePathLocked() const;

    mutable std::mutex mMutex;
    bool mLoaded = false;
    bool mHasFolder = false;
    std::string mFolder;
    std::map<std::string, json11::Json> mValues;
    int mFlushCount = 0;
};

}  // namespace engine
