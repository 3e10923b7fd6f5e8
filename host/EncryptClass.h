#pragma once

#include <string>

namespace host {

class JavaRuntime;

// jp/co/velta/hollowick/Encrypt: the preference cipher and the digest that names stored keys.
// The cipher is AES-256-GCM under SHA-256 of the key text (the game passes the MD5 text of the
// device ID), with a fresh 12-byte nonce per value; the text form is base64 of
// nonce + ciphertext + 16-byte tag, so a value read under another key fails its tag.
// NOTE: the device ID is no secret: this keeps the store from being read or edited casually and
// from working when copied to another device, not from someone who knows the device ID.
class EncryptClass {
public:
    static constexpr const char* kClassPath = "jp/co/velta/hollowick/Encrypt";

    // "encrypt" (key, plain) -> text; "decrypt2" (key, text) -> "1" + plain on success, "0"
    // otherwise; "md5" (text) -> 32 lowercase hexadecimal digits.
    static void registerMethods(JavaRuntime& runtime);

    static std::string encrypt(const std::string& key, const std::string& plain);
    // False when the text is not a value of this cipher under this key.
    static bool decrypt(const std::string& key, const std::string& text, std::string& plain);
};

}  // namespace host
