#pragma once

#include <string>

namespace host {

class JavaRuntime;

// jp/co/velta/hollowick/Crypto: the cipher of the server envelope, AES-128-CBC with PKCS#7
// padding, then HMAC-SHA256 over IV and ciphertext (encrypt-then-MAC, so that a wrong key or a
// changed byte is always detected and padding errors tell an attacker nothing). The key text
// comes from the caller (the game's envelope key setting or the server's per-login shared key);
// SHA-256 of it gives the AES key (first 16 bytes) and the MAC key (last 16), so a key text of
// any length serves. Every message gets a fresh random IV.
// Ciphertext bytes = IV (16) + AES-128-CBC(plain) + HMAC (32). Nothing of a key is kept or
// logged.
class CryptoClass {
public:
    static constexpr const char* kClassPath = "jp/co/velta/hollowick/Crypto";

    // "EncryptWithBase64Encode" (plain, key) -> base64 of the ciphertext bytes, and
    // "Decrypt" (base64 of ciphertext bytes, key) -> base64 of the plain bytes, or "" when the
    // text is not base64 or does not decipher under that key.
    static void registerMethods(JavaRuntime& runtime);

    static std::string encipher(const std::string& plain, const std::string& key);
    // False when the bytes are not a ciphertext of this cipher under this key.
    static bool decipher(const std::string& cipherBytes, const std::string& key,
                         std::string& plain);

    // The game server's side, for tests and the scripted server: an answer is raw-deflated,
    // then enciphered; the result is the ciphertext bytes (an answer body, or, base64-encoded,
    // an inner "result").
    static std::string serverEncipherAnswer(const std::string& answer, const std::string& key);
};

}  // namespace host
