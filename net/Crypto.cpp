/*
 * Passes encryption and decryption to static Java methods through JNI and unpacks decrypted data
 * with zlib. Java strings cannot carry arbitrary bytes, so cipher text and decrypted bytes cross
 * the bridge as Base64. Decryption runs encode, Java call, decode, inflate.
 */
#include "net/Crypto.h"

#include <zlib.h>

#include <climits>

#include "engine/Base64.h"
#include "platform/JniBridge.h"

namespace {

constexpr const char* kClassPath = "jp/co/velta/hollowick/Crypto";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

}  // namespace

void Crypto::SetKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mMutex);
    mKey = key;
}

// Returns a copy, so the lock is not held during the Java call.
std::string Crypto::key() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mKey;
}

void Crypto::EncryptWithBase64Encode(const std::string& in, std::string& out) const {
    JniBridge::callStaticStringMethod(kClassPath, "EncryptWithBase64Encode", kTwoStrings,
                                      {in, key()}, out);
}

bool Crypto::DecryptWithInflate(const std::string& in, std::string& out, std::string& error) const {
    out.clear();
    std::string cipherText;
    Base64Encode(in, cipherText);
    std::string answer;
    JniBridge::callStaticStringMethod(kClassPath, "Decrypt", kTwoStrings, {cipherText, key()},
                                      answer);
    std::string bytes;
    Base64Decode(answer, bytes);
    return Inflate(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out, error);
}

void Crypto::Base64Encode(const std::string& in, std::string& out) {
    out = engine::base64Encode(in);
}

void Crypto::Base64Decode(const std::string& in, std::string& out) {
    out = engine::base64Decode(in);
}

bool Crypto::Inflate(const unsigned char* data, size_t length, std::string& out,
                     std::string& error) {
    out.clear();
    error.clear();
    z_stream stream{};
    // Negative window bits select raw deflate data without zlib header or checksum. The length is
    // tested first because avail_in is only a uInt; on this path no stream was opened, so none is
    // closed.
    if (length > UINT_MAX || inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        error = "InflateInit2 failed while decompressing.";
        return false;
    }
    // zlib does not write through next_in; the cast only fits its interface.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    unsigned char buffer[INFLATE_STEP];
    int status = Z_OK;
    // Each round appends what it produced: output of 2.5 buffers arrives as 1, 1 and 0.5. Input
    // that stops early or is empty ends the loop with Z_BUF_ERROR and is reported below.
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    } while (status == Z_OK && out.size() <= INFLATE_LIMIT);
    const std::string message = stream.msg != nullptr ? stream.msg : "";
    inflateEnd(&stream);
    if (out.size() > INFLATE_LIMIT) {
        error = "Exception: inflated size exceeds the limit";
        out.clear();
        return false;
    }
    if (status != Z_STREAM_END) {
        error = "Exception: " + message;
        out.clear();
        return false;
    }
    return true;
}
