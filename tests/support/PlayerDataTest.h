#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "json/Json.h"
#include "platform/EncryptedUserDefault.h"
#include "support/BridgeTest.h"
#include "support/TemporaryFolder.h"

#include <string>

// Player-data tests: the app's Android side enciphers the preference store, which lives in the
// test's folder; master files are written to a temporary folder that is the only search path;
// the clock stands still at kNow. There is no frame loop: TearDown drains the autorelease pool.
class PlayerDataTest : public BridgeTest {
protected:
    static constexpr time_t kNow = 1480561200;  // 2016-12-01 12:00:00 in Tokyo

    void SetUp() override {
        BridgeTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({mMasters.path()});
        engine::Clock::setNow(kNow);
        EncryptedUserDefault::getInstance().setKey("a1b2c3d4e5f60718");
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        engine::Clock::useSystemTime();
        BridgeTest::TearDown();
    }

    // The deciphered text stored under the name; "" when nothing is.
    static std::string stored(const std::string& name) {
        return EncryptedUserDefault::getInstance().getStringForKey(name, "");
    }
    // Stores and flushes a text under the name, as an earlier run would have left it.
    static void store(const std::string& name, const std::string& text) {
        EncryptedUserDefault::getInstance().setStringForKey(name, text);
        EncryptedUserDefault::getInstance().flush();
    }
    // Drops whatever was not flushed, as a restart of the app would.
    static void restart() { engine::UserDefault::getInstance()->reload(); }
    static json11::Json parse(const std::string& text) {
        std::string error;
        json11::Json json = json11::Json::parse(text, error);
        EXPECT_EQ(error, "") << text;
        return json;
    }
    void writeMaster(const std::string& name, const std::string& text) {
        mMasters.write(name, text);
    }

    TemporaryFolder mMasters;
};
