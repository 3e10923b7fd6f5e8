#pragma once

#include <string>

namespace engine {

// The JNI's "modified UTF-8", in which Java strings cross the boundary: a NUL character is the
// two bytes C0 80 (so the text never holds a zero byte) and a character beyond U+FFFF is its two
// UTF-16 surrogates, three bytes each. The game's texts are standard UTF-8.
namespace ModifiedUtf8 {

// Standard UTF-8 to modified UTF-8. A byte that starts no well-formed character becomes U+FFFD,
// so the result is always valid modified UTF-8.
std::string fromUtf8(const std::string& utf8);

// Modified UTF-8 to standard UTF-8: C0 80 becomes NUL and a surrogate pair its one character. A
// lone surrogate, or a byte that starts no well-formed sequence, becomes U+FFFD.
std::string toUtf8(const std::string& modified);

}  // namespace ModifiedUtf8

}  // namespace engine
