/*
 * Tests the host's check of a signed data file, called as the game calls it. Each case makes a
 * fresh key, signs a short text and wraps the public key in a certificate, then alters the three
 * files and writes them where FileUtils can find them. The Java method gets file names only, and
 * its answer is compared with the expected one. The negative cases differ from the good one in
 * their files alone, so the good case shows that the call itself works.
 */
#include "host/RsaClass.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <fstream>

#include "HostTestSupport.h"

namespace {

using hosttest::Bridge;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key rsaKey() {
    return Key(EVP_RSA_gen(2048), EVP_PKEY_free);
}

// A self-signed certificate of the key, as DER bytes.
std::string certificateDer(EVP_PKEY* key) {
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // Version numbers count from zero, so 2 means X.509 v3. The certificate is valid from now for
    // 3600 seconds, one hour.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("data signer"), -1, -1, 0);
    // Issuer and subject are the same name, as in any self-signed certificate. Signing comes last
    // because the signature covers the fields set above.
    X509_set_issuer_name(certificate.get(), name);
    X509_sign(certificate.get(), key, EVP_sha256());
    unsigned char* der = nullptr;
    // With a null pointer i2d_X509 allocates the buffer itself, so OPENSSL_free must release it
    // once the bytes are copied.
    const int length = i2d_X509(certificate.get(), &der);
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    return bytes;
}

std::string sign(EVP_PKEY* key, const std::string& data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    size_t length = 0;
    EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key);
    // This first call only asks for the largest possible length. The second writes the signature
    // and sets the real length, to which the string is then cut: 256 bytes for a 2048-bit RSA key,
    // while an EC signature can be shorter than the first answer.
    EVP_DigestSign(context.get(), nullptr, &length,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    std::string signature(length, '\0');
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(&signature[0]), &length,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    signature.resize(length);
    return signature;
}

// How the three files are spoiled before the test.
struct SignatureCase {
    const char* name;
    std::function<void(std::map<std::string, std::string>& files)> spoil;
    bool verified;
    friend void PrintTo(const SignatureCase& c, std::ostream* os) { *os << c.name; }
};

class RsaClassTest : public hosttest::AndroidAppTest,
                     public testing::WithParamInterface<SignatureCase> {};

TEST_P(RsaClassTest, VerifiesTheDataFileAgainstItsSignature) {
    Key key = rsaKey();
    ASSERT_TRUE(key);
    const std::string data = "chara_data.tsv\tid\tname\n1\tアリス\n";
    std::map<std::string, std::string> files = {{"data.hw", data},
                                                {"data.sig", sign(key.get(), data)},
                                                {"rsa_cert.der", certificateDer(key.get())}};
    GetParam().spoil(files);
    const std::string assets = folder.file("assets");
    std::filesystem::create_directories(assets);
    for (const auto& file : files)
        std::ofstream(assets + "/" + file.first, std::ios::binary) << file.second;
    // The names passed below carry no folder, so the search path must be in place before the call.
    engine::FileUtils::getInstance()->addSearchPath(assets);

    EXPECT_EQ(Bridge::callBoolean("jp/co/velta/hollowick/RSA", "verifySignature",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                                  {"data.hw", "data.sig", "rsa_cert.der"}),
              GetParam().verified);
}

// DataChanged flips the lowest bit of the fourth byte, turning the r of "chara" into s. DataCut
// loses the last newline.
INSTANTIATE_TEST_SUITE_P(
    Cases, RsaClassTest,
    testing::Values(
        SignatureCase{"Signed", [](auto&) {}, true},
        SignatureCase{"DataChanged", [](auto& files) { files["data.hw"][3] ^= 1; }, false},
        SignatureCase{"DataCut", [](auto& files) { files["data.hw"].pop_back(); }, false},
        SignatureCase{"SignedByAnotherKey",
                      [](auto& files) {
                          // The new signature fits the data, but the certificate still holds the
                          // first key.
                          Key other = rsaKey();
                          files["data.sig"] = sign(other.get(), files["data.hw"]);
                      },
                      false},
        SignatureCase{"EmptySignature", [](auto& files) { files["data.sig"].clear(); }, false},
        SignatureCase{"MissingData", [](auto& files) { files.erase("data.hw"); }, false},
        SignatureCase{"MissingSignature", [](auto& files) { files.erase("data.sig"); }, false},
        SignatureCase{"MissingCertificate", [](auto& files) { files.erase("rsa_cert.der"); },
                      false},
        SignatureCase{"CertificateNotDer",
                      [](auto& files) { files["rsa_cert.der"] = "-----BEGIN"; }, false},
        SignatureCase{"CertificateOfAnEcKey",
                      [](auto& files) {
                          // Here certificate and signature belong together, so only the kind of
                          // key is left to make the answer false.
                          Key ec(EVP_EC_gen("P-256"), EVP_PKEY_free);
                          files["rsa_cert.der"] = certificateDer(ec.get());
                          files["data.sig"] = sign(ec.get(), files["data.hw"]);
                      },
                      false}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return info.param.name; });

}  // namespace
