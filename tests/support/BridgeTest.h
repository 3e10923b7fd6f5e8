#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/JniHelper.h"
#include "engine/UserDefault.h"
#include "host/HostTestSupport.h"
#include "host/JavaRuntime.h"

// Fails the test when the environment still holds a local reference or a string buffer.
inline void expectNothingHeld(host::JniEnvironment& environment) {
    std::string held;
    for (const std::string& line : environment.describeHeld())
        held += line + "\n";
    EXPECT_EQ(environment.liveLocalReferenceCount(), 0u) << held;
    EXPECT_EQ(environment.outstandingStringCharsCount(), 0u) << held;
}

// The app's whole Android side, with the engine's key-value store in the test's folder.
class BridgeTest : public hosttest::AndroidAppTest {
protected:
    void SetUp() override {
        hosttest::AndroidAppTest::SetUp();
        engine::UserDefault::getInstance()->setStoreFolder(folder.path());
    }
};

// A Java side on which only the classes and methods a test registers exist, for the bridges'
// answers to missing or misbehaving Android classes.
class BareJavaTest : public testing::Test {
protected:
    void SetUp() override {
        engine::JniHelper::setJavaVM(runtime.virtualMachine().vm());
        engine::UserDefault::getInstance()->setStoreFolder(folder.path());
    }
    void TearDown() override {
        expectNothingHeld(runtime.mainEnvironment());
        engine::JniHelper::setJavaVM(nullptr);
    }

    hosttest::TemporaryFolder folder;
    host::JavaRuntime runtime;
};
