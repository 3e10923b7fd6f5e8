#pragma once

#include <string>

namespace host {

class JavaRuntime;

// jp/co/velta/hollowick/RSA: tests a data file against its signature. The three names are
// looked up through the engine's file search paths (the app's assets, then the mounted packs);
// the certificate is a DER X.509 certificate holding an RSA public key, and the signature is
// RSASSA-PKCS1-v1_5 with SHA-256 over the whole data file.
class RsaClass {
public:
    static constexpr const char* kClassPath = "jp/co/velta/hollowick/RSA";

    // "verifySignature" (data file, signature file, certificate file) -> Z.
    static void registerMethods(JavaRuntime& runtime);

    // False for a missing or unreadable file, a certificate that is not DER X.509 with an RSA
    // key, or a signature that does not match; each logged with the file names.
    static bool verifySignature(const std::string& dataFile, const std::string& signatureFile,
                                const std::string& certificateFile);
};

}  // namespace host
