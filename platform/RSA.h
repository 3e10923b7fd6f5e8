#pragma once

#include <string>

// Tests the signed data file through the app's Android class jp/co/velta/hollowick/RSA. The
// game makes one for each test.
class RSA {
public:
    virtual ~RSA() = default;

    // True when the data file matches its signature under the certificate's public key; false
    // for a damaged, missing or unsigned file and when the Android method is missing. The three
    // are bare file names that the Android side resolves.
    bool verifySignature(const std::string& dataFile, const std::string& signatureFile,
                         const std::string& certificateFile);
};

extern "C" bool verifySignatureJNI(const char* dataFile, const char* signatureFile,
                                   const char* certificateFile);
