#pragma once

#include <string>

#include "json/Json.h"

class Crypto;

// The two-layer enciphered form of the server envelope. A request's "data" is enciphered with
// the inner key (the server's per-login shared key), the whole envelope with the outer key, and
// the body is "param=" followed by the percent-encoded outer text. An answer body is the outer
// ciphertext; its "result" is base64 text of the inner ciphertext. Both layers are raw deflate
// under the cipher.
class EnvelopeCipher {
public:
    // The body of an enciphered request, from the plain four-member envelope.
    static std::string encipherRequestBody(const Crypto& outer, const Crypto& inner,
                                           const json11::Json& envelope);

    // The answer of "login" and "launch", which have only the outer layer (and of the blocking
    // request, whose "result" stays enciphered). Any failure, and an answer that is not an
    // object with an integer "result_code", gives {"result_code": 10000}.
    static json11::Json decipherOuterAnswer(const Crypto& outer, const std::string& body);

    // The answer of every other API: "result" deciphered and parsed, beside "result_code",
    // "session_id", "app_version" and "server_time" of the outer envelope. Any failure on
    // either layer, and an outer envelope without an integer "result_code", gives
    // {"result_code": 10000}.
    static json11::Json decipherAnswer(const Crypto& outer, const Crypto& inner,
                                       const std::string& body);

    // Percent-encoding of an outer text: letters, digits and "-_.~" stay, line feeds are
    // dropped, every other byte becomes "%" and two lowercase hexadecimal digits.
    static std::string URLEncode(const std::string& text);

    // The answer that stands for any failure.
    static json11::Json failedAnswer();

    // True when the answer is an object whose "result_code" is an integer; every other answer
    // is unusable and stands as failedAnswer().
    static bool hasUsableResultCode(const json11::Json& answer);
};
