/*
 * Wraps OpenSSL and zlib in functions over std::string that keep no state of their own between
 * calls. Malformed text is reported to the caller of base64Decode, while a failing digest, random
 * source or compressor ends the process, so callers use those results unchecked.
 */
#include "host/CryptoSupport.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Log.h"

namespace host {

namespace {

std::string digest(const EVP_MD* type, const std::string& bytes) {
    // The buffer fits the longest digest OpenSSL has; length tells how much was filled, 32 bytes
    // for SHA-256 and 16 for MD5.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &length, type, nullptr) != 1) {
        engine::log("host: message digest failed");
        std::abort();
    }
    return std::string(reinterpret_cast<const char*>(out), length);
}

}  // namespace

std::string base64Encode(const std::string& bytes) {
    // Four characters for every three bytes begun, plus the zero byte EVP_EncodeBlock appends: 5
    // bytes need 8 + 1. The returned length leaves that zero out.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int length =
        EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(length));
}

bool base64Decode(const std::string& text, std::string& bytes) {
    // Cleared before text is read, so the two arguments must be different strings.
    bytes.clear();
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(),
                                                                            EVP_ENCODE_CTX_free);
    if (!context)
        return false;
    EVP_DecodeInit(context.get());
    std::vector<unsigned char> out(text.size() / 4 * 3 + 80);
    int written = 0;
    // Only a negative result is an error; 0 means that the end of the data was reached, as after
    // padding.
    if (EVP_DecodeUpdate(context.get(), out.data(), &written,
                         reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0) {
        return false;
    }
    int tail = 0;
    // Fails when characters are left over that do not make up a group of four.
    if (EVP_DecodeFinal(context.get(), out.data() + written, &tail) != 1)
        return false;
    bytes.assign(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + tail));
    return true;
}

std::string randomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<int>(count)) != 1) {
        engine::log("host: no random bytes available");
        // Returning here would hand out the zeros the string was filled with, and callers use
        // these bytes as IVs and nonces.
        std::abort();
    }
    return bytes;
}

std::string sha256(const std::string& bytes) {
    return digest(EVP_sha256(), bytes);
}

std::string hexEncode(const std::string& bytes) {
    std::string hex;
    // The unsigned type matters: a negative char would be widened with leading ones, and 0x80
    // would print as ffffff80, cut to "ff" by the three-byte buffer.
    for (const unsigned char c : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

std::string md5Hex(const std::string& bytes) {
    return hexEncode(digest(EVP_md5(), bytes));
}

std::string rawDeflate(const std::string& bytes) {
    z_stream stream{};
    // The negative window size is zlib's way of asking for a raw stream without header and
    // checksum.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        engine::log("host: deflateInit2 failed");
        std::abort();
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    // deflateBound made the buffer large enough for the whole result, so a single call must reach
    // the end of the stream.
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        engine::log("host: deflate failed");
        std::abort();
    }
    return out;
}

}  // namespace host
