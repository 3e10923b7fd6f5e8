/*
 * Tests the key-value store against real files in a temporary folder. The store is one shared
 * instance, so the fixture points it at its own folder and collects what is logged. Tests set and
 * read values in memory, call flush() to write them as one JSON file, and call reload() to stand
 * in for a restart, after which earlier unflushed changes are gone. Failures are made with damaged
 * files, a folder in the way of the temporary file, or a lowered descriptor limit, and then
 * checked through returned values, file bytes and log text.
 */
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "json/Json.h"
#include "support/TemporaryFolder.h"

using engine::UserDefault;

namespace {

// Every test of this fixture works on the same UserDefault, so nothing may show through from the
// test before. ValuesAreReadableBeforeFlush expects a flush count of 0, which holds in a shared
// process only if setStoreFolder() starts the count again.
class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown() has to take it out; left in place it would push
        // lines into a destroyed fixture. It is set before setStoreFolder() so that lines logged
        // while changing folders are collected too.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        store->setStoreFolder(folder.path());
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    // Puts one value of each type into the store.
    void setOneOfEach() {
        // The non-ASCII name and the negative count take multi-byte text and a sign through each
        // test that uses this set.
        store->setStringForKey("name", "ヒロ");
        store->setIntegerForKey("count", -42);
        store->setBoolForKey("flag", true);
    }
    // Reads without giving defaults: a lost value would come back as "", 0 or false, and none of
    // these equals what setOneOfEach() stored.
    void expectOneOfEach() {
        EXPECT_EQ(store->getStringForKey("name"), "ヒロ");
        EXPECT_EQ(store->getIntegerForKey("count"), -42);
        EXPECT_TRUE(store->getBoolForKey("flag"));
    }

    UserDefault* store = UserDefault::getInstance();
    TemporaryFolder folder;
    std::vector<std::string> logLines;
};

TEST_F(UserDefaultTest, MissingKeysReadTheDefault) {
    EXPECT_EQ(store->getStringForKey("missing"), "");
    EXPECT_EQ(store->getStringForKey("missing", "fallback"), "fallback");
    EXPECT_EQ(store->getIntegerForKey("missing"), 0);
    EXPECT_EQ(store->getIntegerForKey("missing", 10400), 10400);
    EXPECT_FALSE(store->getBoolForKey("missing"));
    EXPECT_TRUE(store->getBoolForKey("missing", true));
}

TEST_F(UserDefaultTest, ValuesAreReadableBeforeFlush) {
    setOneOfEach();
    expectOneOfEach();
    EXPECT_EQ(store->getFlushCount(), 0);
    // Setters change memory only; the file first appears with a flush.
    EXPECT_FALSE(folder.exists(UserDefault::FILE_NAME));
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestart) {
    setOneOfEach();
    store->setStringForKey("empty", "");
    store->flush();
    EXPECT_EQ(store->getFlushCount(), 1);
    store->reload();
    expectOneOfEach();
    // An empty string is a stored value, not a missing key, so the default given here must not
    // come back.
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
    // The file is plain JSON with typed values, and no temporary file is left behind.
    std::string error;
    // A failed parse gives a null Json whose lookups are null too, so the comparisons below fail
    // without a look at error. They compare types as well: a count written as the text "-42" would
    // not match.
    const json11::Json file = json11::Json::parse(folder.read(UserDefault::FILE_NAME), error);
    EXPECT_EQ(file["count"], json11::Json(-42));
    EXPECT_EQ(file["flag"], json11::Json(true));
    EXPECT_EQ(file["name"], json11::Json("ヒロ"));
    EXPECT_FALSE(folder.exists(std::string(UserDefault::FILE_NAME) + ".tmp"));
}

TEST_F(UserDefaultTest, UnflushedChangesAreLostOnRestart) {
    store->setIntegerForKey("kept", 1);
    store->setStringForKey("overwritten", "old");
    store->flush();
    store->setIntegerForKey("kept", 2);
    store->setStringForKey("overwritten", "new");
    store->setBoolForKey("added", true);
    // A deletion is as temporary as a set until it is flushed: after the reload the key is back,
    // with the flushed "old" rather than "new".
    store->deleteValueForKey("overwritten");
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("kept"), 1);
    EXPECT_EQ(store->getStringForKey("overwritten"), "old");
    EXPECT_FALSE(store->getBoolForKey("added"));
}

TEST_F(UserDefaultTest, DeletedValueStaysDeletedAfterFlush) {
    setOneOfEach();
    store->flush();
    store->deleteValueForKey("name");
    EXPECT_EQ(store->getStringForKey("name", "gone"), "gone");
    // This second flush has to drop the key from the file as well as from memory, or the reload
    // would bring the name back. The count of 2 below also shows that reload() does not start the
    // count again.
    store->flush();
    store->reload();
    EXPECT_EQ(store->getStringForKey("name", "gone"), "gone");
    EXPECT_EQ(store->getIntegerForKey("count"), -42);
    EXPECT_EQ(store->getFlushCount(), 2);
}

// Each flush writes the whole store as one JSON object, whatever changed since the last one.
TEST_F(UserDefaultTest, EveryFlushWritesTheWholeStoreAsItIsNow) {
    setOneOfEach();
    ASSERT_TRUE(store->flush());
    // The exact bytes matter here, so the key order does too: keys come out sorted, not in the
    // order of setting. name was set first and stands last.
    EXPECT_EQ(folder.read(UserDefault::FILE_NAME),
              "{\"count\": -42, \"flag\": true, \"name\": \"ヒロ\"}");
    store->setIntegerForKey("count", 7);
    store->deleteValueForKey("flag");
    store->setStringForKey("a\"quote", "line\nbreak");
    store->setStringForKey("zz", "last");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(folder.read(UserDefault::FILE_NAME),
              "{\"a\\\"quote\": \"line\\nbreak\", \"count\": 7, \"name\": \"ヒロ\", \"zz\": \"last\"}");
    store->deleteValueForKey("a\"quote");
    store->deleteValueForKey("count");
    store->deleteValueForKey("name");
    store->deleteValueForKey("zz");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(folder.read(UserDefault::FILE_NAME), "{}");
    // A store read from its file writes the same bytes back.
    store->setBoolForKey("flag", false);
    store->setIntegerForKey("count", 3);
    ASSERT_TRUE(store->flush());
    store->reload();
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(folder.read(UserDefault::FILE_NAME), "{\"count\": 3, \"flag\": false}");
}

TEST_F(UserDefaultTest, ValueOfAnotherTypeReadsTheDefault) {
    setOneOfEach();
    store->flush();
    // The first round reads the values as they were set, the second as they were parsed from the
    // file, and both must refuse to convert. The count of -42 reads neither as the string "-42"
    // nor as true; each getter answers with its default.
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after restart" : "in memory");
        if (restarted) store->reload();
        EXPECT_EQ(store->getIntegerForKey("name", 7), 7);
        EXPECT_TRUE(store->getBoolForKey("name", true));
        EXPECT_EQ(store->getStringForKey("count", "d"), "d");
        EXPECT_FALSE(store->getBoolForKey("count", false));
        EXPECT_EQ(store->getStringForKey("flag", "d"), "d");
        EXPECT_EQ(store->getIntegerForKey("flag", 7), 7);
    }
    // A later set of another type replaces the value.
    store->setIntegerForKey("name", 3);
    EXPECT_EQ(store->getIntegerForKey("name"), 3);
    EXPECT_EQ(store->getStringForKey("name", "d"), "d");
}

TEST_F(UserDefaultTest, StringsKeepEveryByte) {
    // The explicit lengths are needed because a string built from the bare literal would stop at
    // the first zero byte. The first literal has nine bytes of its own, so a length of 10 takes in
    // its closing zero and the value ends in a zero byte too.
    const std::string bytes("\xff\xfe\0plain\x80", 10);
    const std::string withZero("a\0b", 3);
    store->setStringForKey("bytes", bytes);
    store->setStringForKey("zero", withZero);
    store->setIntegerForKey("other", 5);
    store->flush();
    store->reload();
    EXPECT_EQ(store->getStringForKey("bytes"), bytes);
    EXPECT_EQ(store->getStringForKey("zero"), withZero);
    EXPECT_EQ(store->getIntegerForKey("other"), 5);
}

TEST_F(UserDefaultTest, KeyThatIsNotTextIsRefusedAndTheStoreStaysReadable) {
    setOneOfEach();
    store->setIntegerForKey("\xff\xfe", 1);
    EXPECT_EQ(store->getIntegerForKey("\xff\xfe", 0), 0);
    // The refused set logs one line, and the read with the same key adds none.
    EXPECT_EQ(logLines.size(), 1u);
    store->flush();
    store->reload();
    expectOneOfEach();
}

TEST_F(UserDefaultTest, StaleTemporaryFileIsIgnoredAndReplaced) {
    setOneOfEach();
    store->flush();
    // A crash between writing the temporary file and renaming it leaves both behind.
    const std::string temporary = std::string(UserDefault::FILE_NAME) + ".tmp";
    folder.write(temporary, "{\"name\": \"half");
    store->reload();
    // The temporary file holds text that does not parse, so these values can only have come from
    // the store file.
    expectOneOfEach();
    store->setIntegerForKey("count", 1);
    store->flush();
    EXPECT_FALSE(folder.exists(temporary));
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("count"), 1);
}

TEST_F(UserDefaultTest, UnreadableFileReadsAsEmptyStore) {
    // Covers JSON cut short, text that is no JSON, valid JSON whose top level is an array or a
    // string, and an empty file. Only an object counts as a store.
    for (const std::string text : {"{\"name\": \"ha", "not json", "[1, 2]", "\"text\"", ""}) {
        SCOPED_TRACE(text);
        folder.write(UserDefault::FILE_NAME, text);
        store->reload();
        EXPECT_EQ(store->getStringForKey("name", "default"), "default");
        // A failed read must not block the store: it takes new values, and the next flush replaces
        // the bad file with one that reads back.
        store->setIntegerForKey("count", 9);
        store->flush();
        store->reload();
        EXPECT_EQ(store->getIntegerForKey("count"), 9);
    }
    EXPECT_FALSE(logLines.empty());
}

// The store holds the device ID in the clear, and the preference cipher's key comes from it.
TEST_F(UserDefaultTest, FileCutInsideAValueLogsNoPartOfIt) {
    folder.write(UserDefault::FILE_NAME, "{\"count\": 1, \"device_id\": \"d3v1ce-");
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("count"), 0);
    ASSERT_FALSE(logLines.empty());
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("d3v1"), std::string::npos) << line;
    }
    // The text is 34 bytes long and ends inside the device_id string, so the parser stops at its
    // end. The log may give that position but none of the text around it.
    EXPECT_NE(logLines.front().find("at byte 34"), std::string::npos) << logLines.front();
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheOldFile) {
    setOneOfEach();
    store->flush();
    const std::string before = folder.read(UserDefault::FILE_NAME);
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(folder.file(std::string(UserDefault::FILE_NAME) + ".tmp"));
    store->setIntegerForKey("count", 100);
    store->flush();
    // Only a flush that landed is counted, so the failed one leaves the count at 1.
    EXPECT_EQ(store->getFlushCount(), 1);
    EXPECT_EQ(folder.read(UserDefault::FILE_NAME), before);
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("cannot write"), std::string::npos) << logLines.back();
    // The reload drops the unflushed 100 and reads the -42 that the failed flush left in the file.
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("count"), -42);
}

TEST_F(UserDefaultTest, FlushAnswersWhetherTheWriteLandedAndKeepsChangesUntilItDoes) {
    setOneOfEach();
    ASSERT_TRUE(store->flush());
    const std::string blocker = folder.file(std::string(UserDefault::FILE_NAME) + ".tmp");
    std::filesystem::create_directory(blocker);
    store->setIntegerForKey("count", 100);
    EXPECT_FALSE(store->flush());
    // Changed between two failed flushes, so the flush that finally lands has to carry both this
    // name and the count of 100. A store that forgot its changes after a failure would lose them.
    store->setStringForKey("name", "ミナ");
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(logLines.size(), 1u) << "one line for a run of failures";

    std::filesystem::remove(blocker);
    EXPECT_TRUE(store->flush());
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("count"), 100);
    EXPECT_EQ(store->getStringForKey("name"), "ミナ");
    EXPECT_EQ(store->getFlushCount(), 2);
}

// A file that does not parse is no store, but it may be the player's only copy of one.
TEST_F(UserDefaultTest, FileThatDoesNotParseIsKeptBesideTheNewStore) {
    const std::string backup = std::string(UserDefault::FILE_NAME) + UserDefault::BACKUP_SUFFIX;
    folder.write(UserDefault::FILE_NAME, "{\"device_id\": \"d-1\", \"count\": 1");
    store->reload();
    // The copy exists right after the reload, before any flush. It has to, since the flush below
    // replaces the only other place where these bytes are held.
    EXPECT_EQ(folder.read(backup), "{\"device_id\": \"d-1\", \"count\": 1");
    store->setIntegerForKey("count", 2);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(folder.read(backup), "{\"device_id\": \"d-1\", \"count\": 1");
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("count"), 2);
}

// Each damaged store of a run after another is set aside under a name of its own; the same
// bytes found again (no flush replaced them) are kept once, and a name held by something else
// is passed over.
TEST_F(UserDefaultTest, EveryDamagedFileIsKeptUnderANumberOfItsOwn) {
    const std::string backup = std::string(UserDefault::FILE_NAME) + UserDefault::BACKUP_SUFFIX;
    // A folder takes the name with ".3", so the numbering has to step over it from ".2" to ".4".
    std::filesystem::create_directory(folder.file(backup + ".3"));
    const std::string damaged[] = {"{\"device_id\": \"d-1\"", "{\"device_id\": \"d-2\"",
                                   "{\"device_id\": \"d-2\"", "[\"d-3\""};
    // Without a flush in between, each round finds exactly the text written here. The first goes
    // to the plain backup name, the second to ".2", the third equals the second and adds nothing,
    // and the fourth skips the folder at ".3" and goes to ".4". A ".5" would mean the repeated
    // text was kept twice.
    for (const std::string& text : damaged) {
        folder.write(UserDefault::FILE_NAME, text);
        store->reload();
    }
    EXPECT_EQ(folder.read(backup), damaged[0]);
    EXPECT_EQ(folder.read(backup + ".2"), damaged[1]);
    EXPECT_EQ(folder.read(backup + ".4"), damaged[3]);
    EXPECT_FALSE(folder.exists(backup + ".5"));
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("kept as " + backup + ".4"), std::string::npos)
        << logLines.back();
}

// Lowers the limit of open files so that the next open fails as in a process that has run out
// of descriptors; the destructor lifts it again.
class DescriptorsExhausted {
public:
    DescriptorsExhausted() {
        getrlimit(RLIMIT_NOFILE, &mSaved);
        // dup() returns the lowest free descriptor, and the limit is one above the highest number
        // allowed. With 0 to 4 in use it returns 5, and a limit of 5 leaves no number for a new
        // open while those already open keep working.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = mSaved;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorsExhausted() { setrlimit(RLIMIT_NOFILE, &mSaved); }

private:
    // Holds both limits as they were. Only the soft one is lowered, so the destructor can raise it
    // again without special rights.
    rlimit mSaved{};
};

TEST_F(UserDefaultTest, FileThatCannotBeReadIsReadAgainAndNeverWrittenOver) {
    setOneOfEach();
    store->setStringForKey("device_id", "d-1");
    ASSERT_TRUE(store->flush());
    const std::string before = folder.read(UserDefault::FILE_NAME);
    {
        // The scope is kept narrow because the test's own file reads need descriptors too: before
        // is read ahead of it, and the file is compared after it.
        DescriptorsExhausted exhausted;
        store->reload();
        store->setIntegerForKey("count", 7);
        store->deleteValueForKey("flag");
        // Memory holds only the two changes at this point. Writing them out would replace the
        // whole store and lose the name and the device_id, so the flush has to fail.
        EXPECT_FALSE(store->flush());
    }
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.front().find("cannot read"), std::string::npos) << logLines.front();
    EXPECT_EQ(folder.read(UserDefault::FILE_NAME), before);

    // The next access reads the file; the changes made meanwhile go over it.
    EXPECT_EQ(store->getStringForKey("device_id"), "d-1");
    EXPECT_EQ(store->getStringForKey("name"), "ヒロ");
    EXPECT_EQ(store->getIntegerForKey("count"), 7);
    EXPECT_FALSE(store->getBoolForKey("flag", false));
    ASSERT_TRUE(store->flush());
    // The file that could not be read earlier is also kept byte for byte under the backup name by
    // the time the merged store is written.
    EXPECT_EQ(folder.read(std::string(UserDefault::FILE_NAME) + UserDefault::BACKUP_SUFFIX), before);
    store->reload();
    EXPECT_EQ(store->getStringForKey("device_id"), "d-1");
    EXPECT_EQ(store->getIntegerForKey("count"), 7);
}

TEST_F(UserDefaultTest, PointingAtAnotherFolderReadsItsStore) {
    setOneOfEach();
    store->flush();
    TemporaryFolder other;
    // The store has to drop the values it holds in memory when the folder changes; otherwise "ヒロ"
    // would be read here instead of the default.
    store->setStoreFolder(other.path());
    EXPECT_EQ(store->getStringForKey("name", "none"), "none");
    store->setStoreFolder(folder.path());
    expectOneOfEach();
}

TEST(UserDefaultWritablePath, StoreLivesInTheWritablePath) {
    TemporaryFolder writable;
    // This test runs outside the fixture and does not call setStoreFolder(), so the store's path
    // has to come from FileUtils. That object is shared as well, hence the reset() at the end.
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), writable.file(UserDefault::FILE_NAME));
    store->setIntegerForKey("count", 3);
    store->flush();
    EXPECT_TRUE(writable.exists(UserDefault::FILE_NAME));
    engine::FileUtils::getInstance()->reset();
}

}  // namespace
