#pragma once

#include <string>

// Byte and text helpers shared by the Android classes' ciphers, on OpenSSL. Byte strings are
// std::string holding every byte, zero bytes included.
namespace host {

// Standard base64 without line breaks.
std::string base64Encode(const std::string& bytes);
// Decodes standard base64, skipping line breaks and blanks; false on anything else malformed.
bool base64Decode(const std::string& text, std::string& bytes);

// Cryptographically random bytes.
std::string randomBytes(size_t count);
std::string sha256(const std::string& bytes);
// Two lowercase hexadecimal digits per byte.
std::string hexEncode(const std::string& bytes);
// The MD5 digest as 32 lowercase hexadecimal digits.
std::string md5Hex(const std::string& bytes);

// Raw deflate (no zlib or gzip header), as the game server compresses its answers.
std::string rawDeflate(const std::string& bytes);

}  // namespace host
