// Enciphered answers of the game server. The input is the outer envelope's text, optionally
// followed by a NUL byte and the text of the inner result; both are enciphered as the server
// does, so that the fuzzer reaches the inflate and the parse of both layers.
#include "engine/Base64.h"
#include "fuzz/FuzzSupport.h"
#include "host/CryptoClass.h"
#include "json/Json.h"
#include "net/APIClient.h"
#include "net/Crypto.h"
#include "net/EnvelopeCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kSharedKey[] = "0123456789abcdef0123456789abcdef";
    fuzzing::startAndroidSide();
    static Crypto outer;
    static Crypto inner;
    outer.SetKey(APIClient::AES_KEY);
    inner.SetKey(kSharedKey);

    const std::string input = fuzzing::text(data, size);
    const size_t split = input.find('\0');
    std::string outerText = input.substr(0, split);
    if (split != std::string::npos) {
        std::string error;
        json11::Json::object members = json11::Json::parse(outerText, error).object_items();
        members["result"] = engine::base64Encode(
            host::CryptoClass::serverEncipherAnswer(input.substr(split + 1), kSharedKey));
        outerText = json11::Json(members).dump();
    }
    const std::string body = host::CryptoClass::serverEncipherAnswer(outerText, APIClient::AES_KEY);

    FUZZ_CHECK(EnvelopeCipher::hasUsableResultCode(EnvelopeCipher::decipherAnswer(outer, inner, body)));
    FUZZ_CHECK(EnvelopeCipher::hasUsableResultCode(EnvelopeCipher::decipherOuterAnswer(outer, body)));
    // The raw bytes as a body, as a broken proxy would send them.
    FUZZ_CHECK(EnvelopeCipher::hasUsableResultCode(EnvelopeCipher::decipherAnswer(outer, inner, input)));
    return 0;
}
