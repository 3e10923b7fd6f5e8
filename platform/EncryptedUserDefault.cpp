/*
 * Stores preferences under digested names in the engine's key-value store, passing string values
 * through Encrypt on the way in and out. An access first gets its stored name from entryKey and
 * gives up when that is empty. The stored names depend on the name alone, while string values also
 * depend on mKey, so setKey has to run before strings are read or written. After a change of mKey,
 * flags and integers are still found, but strings written earlier no longer belong to the key.
 */
#include "platform/EncryptedUserDefault.h"

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/Encrypt.h"

void EncryptedUserDefault::setKey(const std::string& deviceID) {
    mKey = Encrypt::md5(deviceID);
    if (mKey.empty())
        engine::log("EncryptedUserDefault: no digest of the device ID; the store key is empty");
}

std::string EncryptedUserDefault::entryKey(const std::string& name, const char* operation) {
    // The empty digest is the sign of failure that callers test before they touch the store.
    std::string key = Encrypt::md5(name);
    if (key.empty())
        engine::log("EncryptedUserDefault: no digest of \"%s\"; %s skipped", name.c_str(),
                    operation);
    return key;
}

bool EncryptedUserDefault::getBoolForKey(const std::string& name, bool defaultValue) {
    const std::string key = entryKey(name, "read");
    if (key.empty())
        return defaultValue;
    return engine::UserDefault::getInstance()->getBoolForKey(key, defaultValue);
}

void EncryptedUserDefault::setBoolForKey(const std::string& name, bool value) {
    const std::string key = entryKey(name, "write");
    if (!key.empty())
        engine::UserDefault::getInstance()->setBoolForKey(key, value);
}

int EncryptedUserDefault::getIntegerForKey(const std::string& name, int defaultValue) {
    const std::string key = entryKey(name, "read");
    if (key.empty())
        return defaultValue;
    return engine::UserDefault::getInstance()->getIntegerForKey(key, defaultValue);
}

void EncryptedUserDefault::setIntegerForKey(const std::string& name, int value) {
    const std::string key = entryKey(name, "write");
    if (!key.empty())
        engine::UserDefault::getInstance()->setIntegerForKey(key, value);
}

std::string EncryptedUserDefault::getStringForKey(const std::string& name,
                                                  const std::string& defaultValue) {
    // The default passes through the cipher, so that a missing entry deciphers like a stored one.
    std::string cipheredDefault;
    // This comes before the lookup because the store needs the enciphered default as its fallback
    // value.
    if (!Encrypt::encrypt(mKey, defaultValue, cipheredDefault)) {
        engine::log("EncryptedUserDefault: cannot encipher; read of \"%s\" skipped", name.c_str());
        return defaultValue;
    }
    const std::string key = entryKey(name, "read");
    if (key.empty())
        return defaultValue;
    const std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(key, cipheredDefault);
    std::string plain;
    // The default comes back by either route: deciphered from its own cipher text when the entry
    // is missing, or returned here when the stored text is refused.
    if (!Encrypt::decrypt(mKey, stored, plain))
        return defaultValue;
    return plain;
}

void EncryptedUserDefault::setStringForKey(const std::string& name, const std::string& value) {
    const std::string key = entryKey(name, "write");
    if (key.empty())
        return;
    std::string ciphered;
    // On failure the entry keeps its earlier value, since nothing has been written yet.
    if (!Encrypt::encrypt(mKey, value, ciphered)) {
        engine::log("EncryptedUserDefault: cannot encipher; write of \"%s\" skipped", name.c_str());
        return;
    }
    engine::UserDefault::getInstance()->setStringForKey(key, ciphered);
}

bool EncryptedUserDefault::checkStringForKey(const std::string& name) {
    const std::string key = entryKey(name, "check");
    if (key.empty())
        return true;
    // The fallback is "" and not an enciphered default, so that a missing entry can be told apart;
    // an entry holding an empty text counts as missing too.
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(key, "");
    if (stored.empty())
        return true;
    std::string plain;
    // Only the verdict matters and the plain text is dropped. False can also mean that the call
    // into Android failed, not just that the text belongs to another key.
    return Encrypt::decrypt(mKey, stored, plain);
}

bool EncryptedUserDefault::flush() {
    return engine::UserDefault::getInstance()->flush();
}
