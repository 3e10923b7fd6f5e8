/*
 * Checks how FileUtils resolves names against an ordered list of search paths and reads what it
 * finds as a string, a byte vector or a padded, reusable buffer. The fixture writes small files
 * into two temporary folders and lists both as search paths, so a test can tell from the contents
 * which folder answered. The tests go through the one shared instance, so the settings a test
 * changes are cleared again after it.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

using engine::FileUtils;

namespace {

// An assets folder and a mounted pack, both holding "shared.txt".
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        assets.write("shared.txt", "from assets");
        assets.write("only_assets.txt", "assets only");
        assets.write("sub/nested.txt", "nested");
        pack.write("shared.txt", "from pack");
        pack.write("only_pack.txt", "pack only");
        // The order decides the result: assets is searched before pack, so "shared.txt" comes from
        // assets and "only_pack.txt" is found in the second folder.
        files->setSearchPaths({assets.path(), pack.path()});
    }
    // The instance outlives the test, so search paths or a writable path left behind would carry
    // over into the next one.
    void TearDown() override { files->reset(); }

    FileUtils* files = FileUtils::getInstance();
    TemporaryFolder assets;
    TemporaryFolder pack;
};

TEST_F(FileUtilsTest, EarlierSearchPathWins) {
    EXPECT_EQ(files->fullPathForFilename("shared.txt"), assets.file("shared.txt"));
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "from assets");
    EXPECT_EQ(files->getStringFromFile("only_pack.txt"), "pack only");
    EXPECT_EQ(files->getStringFromFile("sub/nested.txt"), "nested");
}

TEST_F(FileUtilsTest, PathAddedAtFrontTakesPrecedence) {
    files->setSearchPaths({assets.path()});
    // With true the path goes before those already listed, so pack now wins over assets, the
    // reverse of the order in SetUp.
    files->addSearchPath(pack.path(), true);
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "from pack");
}

TEST_F(FileUtilsTest, AddingAPathTwiceKeepsOneEntry) {
    // Without the trailing slash it is still the same folder.
    std::string withoutSlash = pack.path();
    // This relies on path() ending in a slash; the last character dropped is that slash.
    withoutSlash.pop_back();
    files->addSearchPath(withoutSlash);
    files->addSearchPath(pack.path(), true);
    // SetUp already listed pack second. Neither call adds another entry, and even the one asking
    // for the front leaves pack where it was, stored with its slash.
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{assets.path(), pack.path()}));
}

TEST_F(FileUtilsTest, SearchPathsWithoutSlashAreJoinedCorrectly) {
    std::string withoutSlash = pack.path();
    withoutSlash.pop_back();
    files->setSearchPaths({withoutSlash});
    EXPECT_EQ(files->getStringFromFile("only_pack.txt"), "pack only");
}

TEST_F(FileUtilsTest, AbsolutePathIsTakenAsItIs) {
    TemporaryFolder elsewhere;
    const std::string path = elsewhere.write("outside.txt", "outside");
    EXPECT_EQ(files->fullPathForFilename(path), path);
    EXPECT_EQ(files->getStringFromFile(path), "outside");
    // An absolute path is still checked for existence: a missing file gives an empty string, not
    // the path handed in.
    EXPECT_EQ(files->fullPathForFilename(elsewhere.file("missing.txt")), "");
}

TEST_F(FileUtilsTest, MissingFilesReadAsNothing) {
    // SetUp created "sub" as a folder by writing "sub/nested.txt", so the last two names exist on
    // disk but must not count as files.
    for (const std::string name : {"missing.txt", "", "sub", "sub/"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files->fullPathForFilename(name), "");
        EXPECT_FALSE(files->isFileExist(name));
        EXPECT_EQ(files->getStringFromFile(name), "");
        EXPECT_TRUE(files->getDataFromFile(name).empty());
        EXPECT_EQ(files->getBytesFromFile(name, 16).size, 0u);
    }
    files->setSearchPaths({});
    EXPECT_FALSE(files->isFileExist("shared.txt"));
}

TEST_F(FileUtilsTest, DataKeepsEveryByte) {
    // The length is given because the constructor taking just a pointer would stop at the first
    // zero byte and keep "a" alone.
    const std::string bytes("a\0b\xff\0", 5);
    assets.write("binary.bin", bytes);
    const std::vector<unsigned char> data = files->getDataFromFile("binary.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files->getStringFromFile("binary.bin"), bytes);
}

// The bytes of a file of each size, then the padding, zero, after them.
TEST_F(FileUtilsTest, BytesKeepEveryByteAndEndInZeroPadding) {
    const std::string contents[] = {"", std::string("a\0b\xff\0", 5), std::string(5000, 'x')};
    for (const std::string& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        assets.write("bytes.bin", bytes);
        const FileUtils::Bytes read = files->getBytesFromFile("bytes.bin", 16);
        ASSERT_EQ(read.size, bytes.size());
        // Even an empty file needs a buffer, since the 16 bytes of padding have to be stored
        // somewhere.
        ASSERT_NE(read.data, nullptr);
        EXPECT_EQ(std::string(read.data.get(), read.size), bytes);
        EXPECT_EQ(std::string(read.data.get() + read.size, 16), std::string(16, '\0'));
    }
}

// A buffer handed back is filled when it has room, with the padding zeroed after the shorter
// contents; a file larger than it gets a new one; a missing file leaves it unfilled.
TEST_F(FileUtilsTest, BytesReuseABufferWithRoom) {
    assets.write("large.bin", std::string(5000, 'x'));
    assets.write("small.bin", "abc");
    FileUtils::Bytes bytes = files->getBytesFromFile("large.bin", 16);
    ASSERT_EQ(bytes.size, 5000u);
    // The capacity covers contents and padding: 5000 + 16 = 5016.
    EXPECT_EQ(bytes.capacity, 5016u);
    const char* buffer = bytes.data.get();

    bytes = files->getBytesFromFile("small.bin", 16, std::move(bytes));
    ASSERT_EQ(bytes.size, 3u);
    EXPECT_EQ(bytes.data.get(), buffer);
    // The buffer still held 5000 times "x", so the 16 bytes after "abc" are zero just because the
    // padding is written anew on each read.
    EXPECT_EQ(std::string(bytes.data.get(), 3 + 16), "abc" + std::string(16, '\0'));

    bytes = files->getBytesFromFile("missing.bin", 16, std::move(bytes));
    EXPECT_EQ(bytes.size, 0u);
    EXPECT_EQ(bytes.data.get(), buffer);

    assets.write("larger.bin", std::string(6000, 'y'));
    // This read needs 6000 + 16 = 6016 bytes and the buffer has 5016, so it cannot be reused.
    bytes = files->getBytesFromFile("larger.bin", 16, std::move(bytes));
    ASSERT_EQ(bytes.size, 6000u);
    EXPECT_GE(bytes.capacity, 6016u);
    EXPECT_EQ(std::string(bytes.data.get(), 6000), std::string(6000, 'y'));
    EXPECT_EQ(std::string(bytes.data.get() + 6000, 16), std::string(16, '\0'));
}

// Every buffer starts on the alignment, new or grown, small or of a size the heap maps (which
// malloc starts 16 bytes past a page boundary); all are held at once so that none reuses
// another's place.
TEST_F(FileUtilsTest, BytesBuffersStartOnTheAlignment) {
    const auto aligned = [](const FileUtils::Bytes& bytes) {
        return reinterpret_cast<uintptr_t>(bytes.data.get()) % FileUtils::kBytesAlignment == 0;
    };
    std::vector<FileUtils::Bytes> held;
    for (const size_t size : {1, 3, 100, 5000, 70000, 300000}) {
        SCOPED_TRACE(size);
        assets.write("sized.bin", std::string(size, 'z'));
        FileUtils::Bytes bytes = files->getBytesFromFile("sized.bin", 16);
        EXPECT_TRUE(aligned(bytes));
        assets.write("sized.bin", std::string(size + 100, 'z'));
        // The file is now 100 bytes longer: for size 1 the first read needs 17 bytes and this one
        // 117.
        bytes = files->getBytesFromFile("sized.bin", 16, std::move(bytes));
        EXPECT_TRUE(aligned(bytes)) << "grown";
        held.push_back(std::move(bytes));
    }
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlash) {
    files->setWritablePath("/tmp/store");
    EXPECT_EQ(files->getWritablePath(), "/tmp/store/");
    files->setWritablePath("/tmp/store/");
    EXPECT_EQ(files->getWritablePath(), "/tmp/store/");
    files->reset();
    EXPECT_EQ(files->getWritablePath(), "");
    EXPECT_TRUE(files->getSearchPaths().empty());
}

}  // namespace
