#pragma once

#include "engine/UserDefault.h"
#include "host/HostTestSupport.h"
#include "platform/EncryptedUserDefault.h"
#include "support/UiTest.h"

#include <memory>

// A UI fixture with the app's Android side, which enciphers the preference store kept in the
// test's folder, for widgets that read the player's data.
class AndroidUiTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        settings.dataFolder = folder.file("data");
        app = std::make_unique<host::AndroidApp>(settings);
        UiTest::SetUp();
        engine::UserDefault::getInstance()->setStoreFolder(folder.path());
        EncryptedUserDefault::getInstance().setKey("a1b2c3d4e5f60718");
    }

    void TearDown() override {
        UiTest::TearDown();
        app.reset();
    }

    hosttest::TemporaryFolder folder;
    host::HostSettings settings;
    std::unique_ptr<host::AndroidApp> app;
};
