/*
 * These tests cover a key-value store layered over the engine's plain user defaults. Each entry is
 * filed under the MD5 digest of its name; strings are enciphered under the digest of the device
 * ID, while integers and flags keep their plain values. The tests write through one layer and look
 * through the other to see what is really stored. Fake Java ciphers then show the order of calls
 * inside a read, and fixtures lacking the cipher or the digest show that writes are skipped and
 * reads give their defaults.
 */
#include "platform/EncryptedUserDefault.h"

#include <gtest/gtest.h>

#include "engine/UserDefault.h"
#include "host/EncryptClass.h"
#include "platform/Encrypt.h"
#include "support/BridgeTest.h"

namespace {

constexpr const char* kDeviceID = "a1b2c3d4e5f60718";
constexpr const char* kEncrypt = "jp/co/velta/hollowick/Encrypt";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

// The layer underneath, used to look at raw entries or to plant them without passing the cipher.
engine::UserDefault& plainStore() {
    return *engine::UserDefault::getInstance();
}

class EncryptedUserDefaultTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The store is a singleton, so a key set by an earlier test would still apply without
        // this.
        store.setKey(kDeviceID);
    }

    // Bound while the fixture is constructed, before SetUp has run; the key therefore has to wait
    // for SetUp.
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
};

TEST_F(EncryptedUserDefaultTest, StringsAreStoredEncipheredUnderTheDigestOfTheirName) {
    store.setStringForKey("contact_code", "ABC-123");
    const std::string stored = plainStore().getStringForKey(Encrypt::md5("contact_code"), "");
    EXPECT_NE(stored, "");
    EXPECT_EQ(stored.find("ABC-123"), std::string::npos);
    std::string plain;
    // The cipher key is the digest of the device ID, not the ID itself.
    EXPECT_TRUE(host::EncryptClass::decrypt(Encrypt::md5(kDeviceID), stored, plain));
    EXPECT_EQ(plain, "ABC-123");
    // Nothing may be left under the readable name, or the digest would hide nothing.
    EXPECT_EQ(plainStore().getStringForKey("contact_code", "none"), "none");
    EXPECT_EQ(store.getStringForKey("contact_code", ""), "ABC-123");
}

TEST_F(EncryptedUserDefaultTest, IntegersAndFlagsAreStoredPlainUnderTheDigestOfTheirName) {
    store.setIntegerForKey("user_id", 123456789);
    store.setBoolForKey("shown", true);
    EXPECT_EQ(plainStore().getIntegerForKey(Encrypt::md5("user_id"), 0), 123456789);
    EXPECT_TRUE(plainStore().getBoolForKey(Encrypt::md5("shown"), false));
    EXPECT_EQ(store.getIntegerForKey("user_id", 0), 123456789);
    EXPECT_TRUE(store.getBoolForKey("shown", false));
}

// The flag is read with both defaults in turn: the second answer would still be true if the first
// read had stored its default.
TEST_F(EncryptedUserDefaultTest, MissingEntriesGiveTheirDefaults) {
    EXPECT_EQ(store.getStringForKey("gift_info", ""), "");
    EXPECT_EQ(store.getStringForKey("gift_info", "{\"data\": []}"), "{\"data\": []}");
    EXPECT_EQ(store.getIntegerForKey("server_time", -7), -7);
    EXPECT_TRUE(store.getBoolForKey("flag", true));
    EXPECT_FALSE(store.getBoolForKey("flag", false));
}

TEST_F(EncryptedUserDefaultTest, SettersDoNotFlushAndFlushMakesTheEntriesDurable) {
    const int flushes = plainStore().getFlushCount();
    store.setStringForKey("local_json", "{\"bgm\": true}");
    store.setIntegerForKey("battle_resume_data_version", 10400);
    EXPECT_EQ(plainStore().getFlushCount(), flushes);
    // reload() goes back to the last flushed state, so the two unflushed entries are lost and have
    // to be written again below.
    plainStore().reload();
    EXPECT_EQ(store.getStringForKey("local_json", ""), "");

    store.setStringForKey("local_json", "{\"bgm\": true}");
    store.setIntegerForKey("battle_resume_data_version", 10400);
    store.flush();
    // Exactly one flush for two entries; the setters add none of their own.
    EXPECT_EQ(plainStore().getFlushCount(), flushes + 1);
    plainStore().reload();
    EXPECT_EQ(store.getStringForKey("local_json", ""), "{\"bgm\": true}");
    EXPECT_EQ(store.getIntegerForKey("battle_resume_data_version", 0), 10400);
}

TEST_F(EncryptedUserDefaultTest, AnotherDeviceIDReadsEveryStringAsItsDefaultButKeepsIntegers) {
    store.setStringForKey("uiid", "123e4567-e89b-42d3-a456-426614174000");
    store.setStringForKey("chara_info", "{\"data\": [1]}");
    store.setIntegerForKey("user_id", 42);
    store.setBoolForKey("shown", true);

    // Names are digested without the key, so the same entries are still found under the new ID.
    // The strings no longer decipher and fall back to their defaults, while integers and flags
    // never depended on the key.
    store.setKey("ffffffffffffffff");
    EXPECT_EQ(store.getStringForKey("uiid", ""), "");
    EXPECT_EQ(store.getStringForKey("chara_info", "{}"), "{}");
    EXPECT_FALSE(store.checkStringForKey("uiid"));
    // A missing entry passes the check; it fails just for text that is present but cannot be
    // deciphered.
    EXPECT_TRUE(store.checkStringForKey("never_written"));
    EXPECT_EQ(store.getIntegerForKey("user_id", 0), 42);
    EXPECT_TRUE(store.getBoolForKey("shown", false));

    store.setKey(kDeviceID);
    // The failed reads left the stored cipher text untouched, so the old ID opens it again.
    EXPECT_EQ(store.getStringForKey("chara_info", "{}"), "{\"data\": [1]}");
}

TEST_F(EncryptedUserDefaultTest, CheckTellsSoundDamagedAndMissingEntriesApart) {
    store.setStringForKey("uiid", "install id");
    // Both bad entries are planted through the plain store, under the digested name where the
    // encrypted store will look. The percent sign of the second lies outside the Base64 alphabet.
    plainStore().setStringForKey(Encrypt::md5("damaged"), "bm90IGEgY2lwaGVydGV4dA==");
    plainStore().setStringForKey(Encrypt::md5("not_base64"), "%%%");
    const std::pair<const char*, bool> cases[] = {
        {"uiid", true}, {"missing", true}, {"damaged", false}, {"not_base64", false}};
    for (const auto& c : cases)
        EXPECT_EQ(store.checkStringForKey(c.first), c.second) << c.first;
    // getStringForKey gives the same default for a damaged entry as for a missing one, so
    // checkStringForKey is the way to tell them apart.
    EXPECT_EQ(store.getStringForKey("damaged", "default"), "default");
}

TEST_F(EncryptedUserDefaultTest, EmptyTextsAndUnicodeSurviveTheCipher) {
    // The empty text must come back as "" and not as "default", which would mean it was taken for
    // a missing entry.
    const std::pair<const char*, const char*> cases[] = {
        {"contact_code", ""}, {"concealed_code", "パスワード"}, {"event", "{\"a\": \"<br>\"}"}};
    for (const auto& c : cases)
        store.setStringForKey(c.first, c.second);
    for (const auto& c : cases)
        EXPECT_EQ(store.getStringForKey(c.first, "default"), c.second) << c.first;
}

// An Android cipher class whose digest of a name is "md5:" and the name; its other methods are
// left to each test.
class FakeDigestTest : public BareJavaTest {
protected:
    // The readable digest lets tests name raw entries directly: "contact_code" is stored as
    // "md5:contact_code". Without further methods registered, strings have no cipher at all.
    void SetUp() override {
        BareJavaTest::SetUp();
        runtime.registerStringMethod(
            kEncrypt, "md5", "(Ljava/lang/String;)Ljava/lang/String;",
            [](const host::JavaCall& call) { return "md5:" + call.stringArgument(0); });
        store.setKey("device");
    }

    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
};

// The cipher writes "E(" text ")" and records what it is asked to decipher.
class RecordingCipherTest : public FakeDigestTest {
protected:
    // Argument 0 is the key, which this fake ignores, and argument 1 is the text.
    void SetUp() override {
        FakeDigestTest::SetUp();
        runtime.registerStringMethod(
            kEncrypt, "encrypt", kTwoStrings,
            [](const host::JavaCall& call) { return "E(" + call.stringArgument(1) + ")"; });
        runtime.registerStringMethod(kEncrypt, "decrypt2", kTwoStrings,
                                     [this](const host::JavaCall& call) {
                                         const std::string text = call.stringArgument(1);
                                         // Recorded before the prefix is examined, so rejected
                                         // texts show up in the list too.
                                         deciphered.push_back(text);
                                         if (text.rfind("E(", 0) != 0)
                                             return std::string("0");
                                         // Drops the leading "E(" and the closing bracket, three
                                         // characters in all: "E({})" has 5, so 2 are taken from
                                         // position 2, giving "{}" and the answer "1{}".
                                         return "1" + text.substr(2, text.size() - 3);
                                     });
    }

    std::vector<std::string> deciphered;
};

// Reading enciphers the default first, lets the plain store choose between the entry and that
// text, then deciphers whichever came back. With no entry, "{}" becomes "E({})", which is the one
// text deciphered.
TEST_F(RecordingCipherTest, AMissingStringDeciphersTheEncipheredDefault) {
    EXPECT_EQ(store.getStringForKey("gem_info", "{}"), "{}");
    EXPECT_EQ(deciphered, std::vector<std::string>{"E({})"});
}

// A cipher whose text of the empty text is empty: the identity.
class IdentityCipherTest : public FakeDigestTest {
protected:
    void SetUp() override {
        FakeDigestTest::SetUp();
        runtime.registerStringMethod(
            kEncrypt, "encrypt", kTwoStrings,
            [](const host::JavaCall& call) { return call.stringArgument(1); });
        runtime.registerStringMethod(
            kEncrypt, "decrypt2", kTwoStrings,
            [](const host::JavaCall& call) { return "1" + call.stringArgument(1); });
    }
};

TEST_F(IdentityCipherTest, AnEmptyCipherTextIsStoredAndReadLikeAnyOther) {
    store.setStringForKey("contact_code", "old");
    EXPECT_EQ(store.getStringForKey("contact_code", ""), "old");  // an empty default enciphers too
    store.setStringForKey("contact_code", "");
    // An entry exists and is empty; had the write been skipped or the entry removed, "none" would
    // come back.
    EXPECT_EQ(plainStore().getStringForKey("md5:contact_code", "none"), "");
    EXPECT_EQ(store.getStringForKey("contact_code", "default"), "");
}

// Only the digest exists on the Android side: strings can neither be written nor read.
using NoCipherTest = FakeDigestTest;

TEST_F(NoCipherTest, StringWritesAreSkippedAndReadsGiveTheDefault) {
    hosttest::LogCapture log;
    // Without a cipher the text must not reach the store in the clear, so the write is dropped and
    // logged.
    store.setStringForKey("contact_code", "secret");
    EXPECT_EQ(plainStore().getStringForKey("md5:contact_code", "none"), "none");
    EXPECT_EQ(store.getStringForKey("contact_code", "default"), "default");
    EXPECT_TRUE(log.contains("write of \"contact_code\" skipped"));
    // Integers need the digest alone, so they keep working when the cipher is absent.
    store.setIntegerForKey("user_id", 5);
    EXPECT_EQ(store.getIntegerForKey("user_id", 0), 5);
}

using NoDigestTest = BareJavaTest;

// When the digest fails, its text is empty. Using that as the name would make all entries share
// one slot, so writes are refused instead.
TEST_F(NoDigestTest, NothingIsStoredUnderAnEmptyName) {
    hosttest::LogCapture log;
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    store.setKey("device");
    store.setIntegerForKey("user_id", 5);
    store.setBoolForKey("shown", true);
    store.setStringForKey("contact_code", "secret");
    // Looks under the empty name itself, where a write that ignored the failed digest would have
    // landed.
    EXPECT_EQ(plainStore().getIntegerForKey("", -1), -1);
    EXPECT_TRUE(plainStore().getBoolForKey("", true));
    EXPECT_EQ(plainStore().getStringForKey("", "none"), "none");
    EXPECT_EQ(store.getIntegerForKey("user_id", 9), 9);
    EXPECT_TRUE(store.checkStringForKey("uiid"));
    EXPECT_TRUE(log.contains("no digest of \"user_id\"; write skipped"));
}

}  // namespace
