/*
 * Encrypts and decrypts single values with an authenticated cipher and offers MD5, all in static
 * methods that keep nothing between calls. encrypt packs what decrypt needs besides the key into
 * one base64 text; decrypt cuts fixed lengths off both ends and takes the rest as the body.
 * Malformed text, altered text and a wrong key all end in the same false.
 */
#include "host/EncryptClass.h"

#include <openssl/evp.h>

#include <memory>

#include "host/CryptoSupport.h"
#include "host/JavaRuntime.h"

namespace host {

namespace {

// Twelve bytes is OpenSSL's default nonce length for GCM, so no call sets it; another length would
// need one.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char* writable(std::string& text) {
    return reinterpret_cast<unsigned char*>(&text[0]);
}

const unsigned char* readable(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string EncryptClass::encrypt(const std::string& key, const std::string& plain) {
    const std::string cipherKey = sha256(key);
    const std::string nonce = randomBytes(kNonceBytes);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // GCM output is as long as its input; the extra byte keeps the buffer from being empty for an
    // empty plain text and is cut off by the resize below.
    std::string body(plain.size() + 1, '\0');
    std::string tag(kTagBytes, '\0');
    int written = 0;
    int tail = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, readable(cipherKey),
                           readable(nonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), writable(body), &written, readable(plain),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), writable(body) + written, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, writable(tag)) != 1) {
        return {};
    }
    body.resize(static_cast<size_t>(written + tail));
    // A plain text of 5 bytes gives 12 + 5 + 16 = 33 bytes, or 44 base64 characters.
    return base64Encode(nonce + body + tag);
}

bool EncryptClass::decrypt(const std::string& key, const std::string& text, std::string& plain) {
    plain.clear();
    std::string sealed;
    // Exactly 28 bytes is valid and stands for an empty plain text. Anything shorter would make
    // the body length below wrap around.
    if (!base64Decode(text, sealed) || sealed.size() < kNonceBytes + kTagBytes)
        return false;
    const std::string cipherKey = sha256(key);
    const std::string nonce = sealed.substr(0, kNonceBytes);
    std::string tag = sealed.substr(sealed.size() - kTagBytes);
    const std::string body = sealed.substr(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string out(body.size() + 1, '\0');
    int written = 0;
    int tail = 0;
    // The tag has to be set before EVP_DecryptFinal_ex, which compares it. Until then the bytes in
    // out are unverified, so they stay in the local string and plain remains empty on failure.
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, readable(cipherKey),
                           readable(nonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), writable(out), &written, readable(body),
                          static_cast<int>(body.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, writable(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), writable(out) + written, &tail) != 1) {
        return false;
    }
    out.resize(static_cast<size_t>(written + tail));
    plain = std::move(out);
    return true;
}

void EncryptClass::registerMethods(JavaRuntime& runtime) {
    const char* const twoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    runtime.registerStringMethod(kClassPath, "encrypt", twoStrings, [](const JavaCall& call) {
        return encrypt(call.stringArgument(0), call.stringArgument(1));
    });
    runtime.registerStringMethod(kClassPath, "decrypt2", twoStrings, [](const JavaCall& call) {
        std::string plain;
        // The leading digit separates failure from an empty value, which comes back as "1". The
        // key is the first argument here, whereas Crypto's "Decrypt" takes it second.
        if (!decrypt(call.stringArgument(0), call.stringArgument(1), plain))
            return std::string("0");
        return "1" + plain;
    });
    runtime.registerStringMethod(
        kClassPath, "md5", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const JavaCall& call) { return md5Hex(call.stringArgument(0)); });
}

}  // namespace host
