/*
 * Checks that RSA::verifySignature hands its three names to the Java method and returns that
 * method's boolean, and that it returns false when the test registers no such method or the files
 * are missing.
 */
#include "platform/RSA.h"

#include <gtest/gtest.h>

#include "support/BridgeTest.h"

namespace {

constexpr const char* kRsa = "jp/co/velta/hollowick/RSA";
// JNI descriptor: three String parameters, then Z for a boolean result.
constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z";

// An Android RSA class that records the names it is given and answers as told.
class RecordingRsaTest : public BareJavaTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BareJavaTest::SetUp();
        const bool answer = GetParam();
        // The lambda copies answer but holds this, so a call writes into the running fixture's
        // names.
        runtime.registerBooleanMethod(
            kRsa, "verifySignature", kSignature, [this, answer](const host::JavaCall& call) {
                names = {call.stringArgument(0), call.stringArgument(1), call.stringArgument(2)};
                return answer;
            });
    }

    std::vector<std::string> names;
};

TEST_P(RecordingRsaTest, HandsTheThreeNamesInOrderAndReturnsTheAnswer) {
    RSA rsa;
    EXPECT_EQ(rsa.verifySignature("data.hw", "data.sig", "rsa_cert.der"), GetParam());
    EXPECT_EQ(names, (std::vector<std::string>{"data.hw", "data.sig", "rsa_cert.der"}));
}

// Runs the test with false and with true, so a constant result would fail one of the two.
INSTANTIATE_TEST_SUITE_P(Answers, RecordingRsaTest, testing::Bool());

using RsaWithoutAndroidClassTest = BareJavaTest;

TEST_F(RsaWithoutAndroidClassTest, IsAFailedTest) {
    EXPECT_FALSE(RSA().verifySignature("data.hw", "data.sig", "rsa_cert.der"));
    EXPECT_FALSE(verifySignatureJNI("data.hw", "data.sig", "rsa_cert.der"));
}

using RsaTest = BridgeTest;

TEST_F(RsaTest, MissingFilesFailTheTest) {
    EXPECT_FALSE(RSA().verifySignature("data.hw", "data.sig", "rsa_cert.der"));
}

}  // namespace
