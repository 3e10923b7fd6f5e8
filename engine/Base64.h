#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Standard base64 (RFC 4648 alphabet, '=' padding, no line breaks) of every byte given.
std::string base64Encode(const unsigned char* bytes, size_t length);
std::string base64Encode(const std::string& bytes);
std::string base64Encode(const std::vector<unsigned char>& bytes);

// The decoded bytes, zero bytes included. Line breaks and blanks between groups are skipped;
// any other character outside the alphabet, a wrong length or misplaced padding is invalid
// input and gives an empty result.
std::string base64Decode(const std::string& text);

}  // namespace engine
