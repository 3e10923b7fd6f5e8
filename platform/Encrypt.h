#pragma once

#include <string>

// The cipher and digest of stored preferences, computed by the app's Android class
// jp/co/velta/hollowick/Encrypt. When the class or a method is missing, or it answers null,
// each call reports failure (and the lookup logs it) instead of handing back a value.
class Encrypt {
public:
    // out = the enciphered text of plain under key (which may be empty); false (out empty) when
    // the call failed.
    static bool encrypt(const std::string& key, const std::string& plain, std::string& out);
    // Deciphers with "decrypt2", whose answer starts with "1" on success, followed by the plain
    // text; out is the answer from its second character on. False for any other answer.
    static bool decrypt(const std::string& key, const std::string& cipher, std::string& out);
    // The MD5 digest of the text, as the Android class writes it; "" on failure.
    static std::string md5(const std::string& text);
};
