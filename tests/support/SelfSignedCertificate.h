#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

// A fresh P-256 key and a self-signed certificate for "127.0.0.1", valid for a day: for
// loopback HTTPS servers in tests that no client should trust.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* certificate() const { return mCertificate; }
    EVP_PKEY* key() const { return mKey; }

private:
    EVP_PKEY* mKey = nullptr;
    X509* mCertificate = nullptr;
};
