#include "SelfSignedCertificate.h"

#include <openssl/ec.h>
#include <openssl/x509v3.h>

#include <stdexcept>

SelfSignedCertificate::SelfSignedCertificate() {
    mKey = EVP_EC_gen("P-256");
    mCertificate = X509_new();
    if (mKey == nullptr || mCertificate == nullptr)
        throw std::runtime_error("OpenSSL allocation failed");
    X509_set_version(mCertificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(mCertificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(mCertificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(mCertificate), 24 * 60 * 60);
    X509_set_pubkey(mCertificate, mKey);
    X509_NAME* name = X509_get_subject_name(mCertificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(mCertificate, name);
    if (X509_sign(mCertificate, mKey, EVP_sha256()) == 0) {
        throw std::runtime_error("cannot sign the test certificate");
    }
}

SelfSignedCertificate::~SelfSignedCertificate() {
    X509_free(mCertificate);
    EVP_PKEY_free(mKey);
}
