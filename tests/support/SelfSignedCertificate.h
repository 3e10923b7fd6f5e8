#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

// A fresh P-256 key and a self-signed certificate for the address "127.0.0.1" (its common name
// and its only subject alternative name), valid for a day: for loopback HTTPS servers in tests.
// No client trusts it unless it is given the certificate itself as its CA bundle.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* certificate() const { return mCertificate; }
    EVP_PKEY* key() const { return mKey; }
    // The certificate in PEM form, as a CA bundle file holds it.
    std::string pem() const;

private:
    EVP_PKEY* mKey = nullptr;
    X509* mCertificate = nullptr;
};
