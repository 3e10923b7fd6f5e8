#pragma once

#include <cstddef>
#include <mutex>
#include <string>

// One key of the server envelope's cipher. Enciphering and deciphering are done by the app's
// Android class jp/co/velta/hollowick/Crypto, which speaks base64 text both ways; a deciphered
// answer is a raw deflate stream, which DecryptWithInflate inflates. Byte strings keep every
// byte, zero bytes included. The key may be replaced on one thread while calls on other threads
// read it; each call uses the key it read at its start.
class Crypto {
public:
    Crypto() = default;
    Crypto(const Crypto&) = delete;
    Crypto& operator=(const Crypto&) = delete;

    void SetKey(const std::string& key);

    // out = the Android class's base64 text of the ciphertext of in; "" when the class or its
    // method is missing.
    void EncryptWithBase64Encode(const std::string& in, std::string& out) const;

    // Deciphers the ciphertext bytes of in and inflates them into out. False, with the reason
    // in error, when the bytes do not decipher under this key (the Android class then answers
    // nothing, which fails the inflate), when the answer is not base64, or when the inflate
    // fails.
    bool DecryptWithInflate(const std::string& in, std::string& out, std::string& error) const;

    // Standard base64 of every byte, and the decoded bytes of a base64 text ("" when the text
    // is not base64).
    static void Base64Encode(const std::string& in, std::string& out);
    static void Base64Decode(const std::string& in, std::string& out);

    // Inflates length bytes of a raw deflate stream (no header) into out. Succeeds only when
    // the stream ends within the input and inflates to at most INFLATE_LIMIT bytes; otherwise
    // out is emptied and error holds "InflateInit2 failed while decompressing.", "Exception: "
    // and zlib's message, or "Exception: inflated size exceeds the limit".
    static bool Inflate(const unsigned char* data, size_t length, std::string& out,
                        std::string& error);

    // The output step of Inflate: each step inflates into one buffer of this size.
    static constexpr size_t INFLATE_STEP = 32768;
    // The most bytes Inflate gives, far above any answer of the server.
    static constexpr size_t INFLATE_LIMIT = 64 * 1024 * 1024;

private:
    std::string key() const;

    mutable std::mutex mMutex;
    std::string mKey;
};
