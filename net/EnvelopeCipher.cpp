/*
 * Turns a JSON envelope into a request body, and an answer body back into JSON, with two Crypto
 * keys supplied by the caller. Requests are built from the inside out: the inner layer replaces
 * the data, then the outer layer covers the whole envelope. Answers go the other way through
 * decipherLayer, and a failed step ends in failedAnswer(), so callers get a value with a result
 * code either way. Nothing is kept between calls.
 */
#include "net/EnvelopeCipher.h"

#include "engine/Log.h"
#include "net/Crypto.h"

namespace {

// Deciphers, inflates and parses one layer; false (logged) on any failure.
bool decipherLayer(const Crypto& cipher, const std::string& bytes, const char* layer,
                   json11::Json& value) {
    std::string text;
    std::string error;
    if (!cipher.DecryptWithInflate(bytes, text, error)) {
        engine::log("EnvelopeCipher: the %s layer does not decipher: %s", layer, error.c_str());
        return false;
    }
    // json11 returns null on a syntax error, but a valid text can parse to null too, so the error
    // text is what has to be tested.
    value = json11::Json::parse(text, error);
    if (!error.empty()) {
        engine::log("EnvelopeCipher: the %s layer is not JSON: %s", layer, error.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool EnvelopeCipher::hasUsableResultCode(const json11::Json& answer) {
    // Callers read the code with int_value(), which gives 0 (success) for a text, a flag or a
    // container and truncates a fraction, so only a whole number in int's range is a code.
    const json11::Json& code = answer["result_code"];
    // 1.5 truncates to 1, which differs from 1.5, so it is refused; 10000 survives the round trip.
    // An answer that is not an object looks up as null, which is not a number.
    return code.is_number() && code.number_value() == static_cast<double>(code.int_value());
}

json11::Json EnvelopeCipher::failedAnswer() {
    return json11::Json::object{{"result_code", 10000}};
}

std::string EnvelopeCipher::encipherRequestBody(const Crypto& outer, const Crypto& inner,
                                                const json11::Json& envelope) {
    std::string innerText;
    inner.EncryptWithBase64Encode(envelope["data"].dump(), innerText);
    // The envelope is const, so its members are copied; data then becomes a text member while the
    // others go out unchanged.
    json11::Json::object members = envelope.object_items();
    members["data"] = innerText;
    std::string outerText;
    outer.EncryptWithBase64Encode(json11::Json(members).dump(), outerText);
    return "param=" + URLEncode(outerText);
}

json11::Json EnvelopeCipher::decipherOuterAnswer(const Crypto& outer, const std::string& body) {
    json11::Json answer;
    if (!decipherLayer(outer, body, "outer", answer) || !hasUsableResultCode(answer))
        return failedAnswer();
    return answer;
}

json11::Json EnvelopeCipher::decipherAnswer(const Crypto& outer, const Crypto& inner,
                                            const std::string& body) {
    json11::Json envelope;
    if (!decipherLayer(outer, body, "outer", envelope) || !hasUsableResultCode(envelope))
        return failedAnswer();
    std::string innerBytes;
    Crypto::Base64Decode(envelope["result"].string_value(), innerBytes);
    json11::Json result;
    // An inner failure also discards the result code of the outer envelope: 10000 takes its place.
    if (!decipherLayer(inner, innerBytes, "inner", result))
        return failedAnswer();
    // Members the envelope lacks come out as null, and members not named here are dropped.
    return json11::Json::object{
        {"result", result},
        {"result_code", envelope["result_code"]},
        {"session_id", envelope["session_id"]},
        {"app_version", envelope["app_version"]},
        {"server_time", envelope["server_time"]},
    };
}

std::string EnvelopeCipher::URLEncode(const std::string& text) {
    static const char kHexDigits[] = "0123456789abcdef";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // A plain char may be negative above 0x7f, and its shift would then index before the digit
        // table. As an example, '+' is 0x2b and becomes "%2b".
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                           byte == '.' || byte == '~';
        if (plain) {
            encoded += c;
        } else if (byte != '\n') {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0f];
        }
    }
    return encoded;
}
