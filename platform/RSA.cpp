/*
 * The member function only forwards to the C function, which makes the Java call and returns its
 * verdict.
 */
#include "platform/RSA.h"

#include "platform/JniBridge.h"

bool RSA::verifySignature(const std::string& dataFile, const std::string& signatureFile,
                          const std::string& certificateFile) {
    return verifySignatureJNI(dataFile.c_str(), signatureFile.c_str(), certificateFile.c_str());
}

extern "C" bool verifySignatureJNI(const char* dataFile, const char* signatureFile,
                                   const char* certificateFile) {
    // Starting from false means that a call which delivers no result counts as a failed check.
    bool verified = false;
    JniBridge::callStaticBooleanMethod("jp/co/velta/hollowick/RSA", "verifySignature",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                                       {dataFile, signatureFile, certificateFile}, verified);
    return verified;
}
