/*
 * Builds a throwaway key and certificate in memory with OpenSSL and hands the certificate out as
 * PEM text. The constructor fills in each field first and signs last, because the signature covers
 * all of them. The destructor frees both objects, so pointers taken from the accessors must not
 * outlive this one.
 */
#include "SelfSignedCertificate.h"

#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

SelfSignedCertificate::SelfSignedCertificate() {
    mKey = EVP_EC_gen("P-256");
    mCertificate = X509_new();
    if (mKey == nullptr || mCertificate == nullptr)
        throw std::runtime_error("OpenSSL allocation failed");
    // X.509 counts versions from zero: 2 means version 3, the first to allow extensions.
    X509_set_version(mCertificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(mCertificate), 1);
    // Starting a minute in the past tolerates a peer whose clock runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(mCertificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(mCertificate), 24 * 60 * 60);
    X509_set_pubkey(mCertificate, mKey);
    X509_NAME* name = X509_get_subject_name(mCertificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(mCertificate, name);
    // Clients match an address against the alternative names, not the common name.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, mCertificate, mCertificate, nullptr, nullptr, 0);
    X509_EXTENSION* alternativeName =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    if (alternativeName == nullptr || X509_add_ext(mCertificate, alternativeName, -1) == 0)
        throw std::runtime_error("cannot name the test certificate's address");
    X509_EXTENSION_free(alternativeName);
    if (X509_sign(mCertificate, mKey, EVP_sha256()) == 0) {
        throw std::runtime_error("cannot sign the test certificate");
    }
}

SelfSignedCertificate::~SelfSignedCertificate() {
    X509_free(mCertificate);
    EVP_PKEY_free(mKey);
}

std::string SelfSignedCertificate::pem() const {
    BIO* memory = BIO_new(BIO_s_mem());
    if (memory == nullptr || PEM_write_bio_X509(memory, mCertificate) == 0) {
        BIO_free(memory);
        throw std::runtime_error("cannot write the test certificate");
    }
    char* bytes = nullptr;
    // bytes points into the BIO's own buffer, so the text is copied before the BIO is freed.
    const long length = BIO_get_mem_data(memory, &bytes);
    std::string text(bytes, static_cast<size_t>(length));
    BIO_free(memory);
    return text;
}
