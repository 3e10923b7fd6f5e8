/*
 * Turns text into authenticated ciphertext and back for Java callers, who exchange it as base64.
 * Both directions split the caller's key text into a cipher key and a MAC key and share one AES
 * routine. Enciphering computes the MAC last, over the finished IV and body; deciphering checks it
 * first and runs the cipher only on a match, so altered bytes never reach the padding check. No
 * state is kept between calls.
 */
#include "host/CryptoClass.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

#include "host/CryptoSupport.h"
#include "host/JavaRuntime.h"

namespace host {

namespace {

constexpr size_t kKeyBytes = 16;
constexpr size_t kBlockBytes = 16;
constexpr size_t kMacBytes = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

struct Keys {
    std::string cipher;
    std::string mac;
};

// The 32-byte digest is cut in half: bytes 0 to 15 for AES-128, bytes 16 to 31 for the MAC, so
// neither key is used for both jobs.
Keys deriveKeys(const std::string& keyText) {
    const std::string digest = sha256(keyText);
    return Keys{digest.substr(0, kKeyBytes), digest.substr(kKeyBytes)};
}

const unsigned char* bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string mac(const std::string& key, const std::string& message) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytes(message), message.size(),
             out, &length) == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(out), length);
}

// One pass of AES-128-CBC over input; false when OpenSSL refuses (wrong padding when deciphering).
bool runCipher(bool encrypt, const std::string& key, const std::string& iv,
               const std::string& input, std::string& output) {
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, bytes(key),
                                      bytes(iv), encrypt ? 1 : 0) != 1) {
        return false;
    }
    // Padding adds between 1 and 16 bytes, so one extra block is enough: 5 bytes become 16, and 16
    // bytes become 32.
    std::string out(input.size() + kBlockBytes, '\0');
    int written = 0;
    int tail = 0;
    auto* target = reinterpret_cast<unsigned char*>(&out[0]);
    // When deciphering, the update holds back the last block because it may be padding; the final
    // call checks it and writes what is left after the first written bytes.
    if (EVP_CipherUpdate(context.get(), target, &written, bytes(input),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), target + written, &tail) != 1) {
        return false;
    }
    out.resize(static_cast<size_t>(written + tail));
    // Assigned only on success, so a failed pass leaves the caller's string as it was.
    output = std::move(out);
    return true;
}

}  // namespace

std::string CryptoClass::encipher(const std::string& plain, const std::string& key) {
    const Keys keys = deriveKeys(key);
    const std::string iv = randomBytes(kBlockBytes);
    std::string body;
    if (!runCipher(true, keys.cipher, iv, plain, body))
        return {};
    const std::string sealed = iv + body;
    return sealed + mac(keys.mac, sealed);
}

bool CryptoClass::decipher(const std::string& cipherBytes, const std::string& key,
                           std::string& plain) {
    plain.clear();
    // The shortest message is 64 bytes: IV, one block that even an empty text is padded to, and
    // MAC. Without the MAC the length must be whole blocks, so 80 bytes pass and 70 do not.
    if (cipherBytes.size() < 2 * kBlockBytes + kMacBytes ||
        (cipherBytes.size() - kMacBytes) % kBlockBytes != 0) {
        return false;
    }
    const Keys keys = deriveKeys(key);
    const std::string sealed = cipherBytes.substr(0, cipherBytes.size() - kMacBytes);
    const std::string expected = mac(keys.mac, sealed);
    // mac returns an empty string on failure, so the length is checked before 32 bytes of it are
    // read. CRYPTO_memcmp takes the same time wherever the first difference lies.
    if (expected.size() != kMacBytes ||
        CRYPTO_memcmp(expected.data(), cipherBytes.data() + sealed.size(), kMacBytes) != 0) {
        return false;
    }
    return runCipher(false, keys.cipher, sealed.substr(0, kBlockBytes), sealed.substr(kBlockBytes),
                     plain);
}

std::string CryptoClass::serverEncipherAnswer(const std::string& answer, const std::string& key) {
    // Compressed first, since ciphertext hardly shrinks; the receiver has to decipher before it
    // inflates.
    return encipher(rawDeflate(answer), key);
}

void CryptoClass::registerMethods(JavaRuntime& runtime) {
    const char* const twoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    runtime.registerStringMethod(
        kClassPath, "EncryptWithBase64Encode", twoStrings, [](const JavaCall& call) {
            return base64Encode(encipher(call.stringArgument(0), call.stringArgument(1)));
        });
    runtime.registerStringMethod(kClassPath, "Decrypt", twoStrings, [](const JavaCall& call) {
        std::string cipherBytes;
        std::string plain;
        if (!base64Decode(call.stringArgument(0), cipherBytes) ||
            !decipher(cipherBytes, call.stringArgument(1), plain)) {
            return std::string();
        }
        // The plain bytes may be compressed data with zero bytes, which a Java string could not
        // carry as they are.
        return base64Encode(plain);
    });
}

}  // namespace host
