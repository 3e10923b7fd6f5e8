#pragma once

#include <string>

// One entry of the plain (not enciphered) key-value store, kept under the MD5 text of its name.
// Without a digest it reads "" and writes nothing, so that nothing lands under an empty key.
class PlainStoreEntry {
public:
    explicit PlainStoreEntry(const char* name);

    std::string read() const;
    void writeAndFlush(const std::string& value) const;

    // The device ID under "device_id": read, or fetched from the Android side and stored.
    static std::string readOrCreateDeviceID();

private:
    std::string mKey;
};
