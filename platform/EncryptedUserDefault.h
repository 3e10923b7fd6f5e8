#pragma once

#include <string>

#include "framework/Singleton.h"

// The game's persistent preference store, on the engine's key-value store: every entry is kept
// under the MD5 text of its name, string values are enciphered with the store key (the MD5 text
// of the device ID), integers and flags are kept plain. Setters do not flush. When a digest or
// a cipher cannot be computed, a setter writes nothing and a getter answers its default (both
// logged), so that nothing is ever stored under an empty name or in the clear. Main thread only.
class EncryptedUserDefault : public vlt::Singleton<EncryptedUserDefault> {
public:
    // Keys the store with the device ID; once, at start-up, before any other access.
    void setKey(const std::string& deviceID);

    bool getBoolForKey(const std::string& name, bool defaultValue);
    void setBoolForKey(const std::string& name, bool value);
    int getIntegerForKey(const std::string& name, int defaultValue);
    void setIntegerForKey(const std::string& name, int value);

    // The deciphered text, or the default when nothing is stored or the stored text does not
    // decipher under this store key.
    std::string getStringForKey(const std::string& name, const std::string& defaultValue);
    void setStringForKey(const std::string& name, const std::string& value);
    // True when nothing is stored under the name or the stored text deciphers.
    bool checkStringForKey(const std::string& name);

    // Writes the engine's key-value store to disk; answers whether the write landed.
    bool flush();

private:
    // The stored name of an entry, or "" (logged with the operation) when it has none.
    static std::string entryKey(const std::string& name, const char* operation);

    std::string mKey;
};
