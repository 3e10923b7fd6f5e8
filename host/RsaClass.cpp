/*
 * Checks a data file against a separate signature file, using the public key held in a
 * certificate, and registers that check as a method Java code can call. The three files are loaded
 * first, then the certificate is decoded, its key taken out and the signature tested; a step that
 * fails ends in false.
 */
#include "host/RsaClass.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/JavaRuntime.h"

namespace host {

namespace {

// The result tells only whether the file exists; an empty one passes here and is left to the later
// steps.
bool readFile(const std::string& name, std::vector<unsigned char>& bytes) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(name)) {
        engine::log("RSA: %s not found", name.c_str());
        return false;
    }
    bytes = files->getDataFromFile(name);
    return true;
}

}  // namespace

bool RsaClass::verifySignature(const std::string& dataFile, const std::string& signatureFile,
                               const std::string& certificateFile) {
    std::vector<unsigned char> data;
    std::vector<unsigned char> signature;
    std::vector<unsigned char> certificate;
    if (!readFile(dataFile, data) || !readFile(signatureFile, signature) ||
        !readFile(certificateFile, certificate)) {
        return false;
    }
    // The decoder moves the pointer it is given past what it read, so it gets a copy.
    const unsigned char* cursor = certificate.data();
    std::unique_ptr<X509, decltype(&X509_free)> x509(
        d2i_X509(nullptr, &cursor, static_cast<long>(certificate.size())), X509_free);
    if (!x509) {
        engine::log("RSA: %s is not a DER certificate", certificateFile.c_str());
        return false;
    }
    // The key comes with a reference of its own, to be freed apart from the certificate.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(X509_get_pubkey(x509.get()),
                                                            EVP_PKEY_free);
    // The verify calls below take their algorithm from the key, so another key type has to be
    // turned away here.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) {
        engine::log("RSA: %s holds no RSA public key", certificateFile.c_str());
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    // OpenSSL reports success as exactly 1 and some errors as negative numbers, which a plain
    // truth test would accept.
    const bool verified =
        context &&
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(),
                         data.size()) == 1;
    if (!verified) {
        engine::log("RSA: %s does not match its signature %s", dataFile.c_str(),
                    signatureFile.c_str());
    }
    return verified;
}

void RsaClass::registerMethods(JavaRuntime& runtime) {
    runtime.registerBooleanMethod(
        kClassPath, "verifySignature", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
        [](const JavaCall& call) {
            return verifySignature(call.stringArgument(0), call.stringArgument(1),
                                   call.stringArgument(2));
        });
}

}  // namespace host
