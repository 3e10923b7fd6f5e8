/*
 * These tests drive the asset downloader from C++ through JNI to the Android downloader class and
 * back. The fixture publishes tar archives in a local folder and keeps parallel lists of names,
 * versions and sizes, which check() hands over before download() is called. A result state comes
 * back through a native callback, waits in the main-thread queue and reaches the handler when that
 * queue is drained. Further fixtures replace the Java method with a recording fake, or provide no
 * Java class at all, to pin down the request text and the fallback answers.
 */
#include "platform/AssetDownloader.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/MainThreadQueue.h"
#include "support/BridgeTest.h"
#include "support/DrainUntil.h"
#include "support/TarArchive.h"
#include "support/TemporaryFolder.h"

namespace {

using ResultCode = AssetDownloader::ResultCode;

constexpr const char* kDownloader = "jp/co/velta/hollowick/downloader/GooglePlayDownloader";

// The thread is noted inside the handler itself, so a test can tell where the callback ran and not
// merely that it ran.
struct Delivery {
    ResultCode code;
    std::thread::id thread;
};

// The downloader class of the app, fetching packs from a folder that stands for the CDN.
class AssetDownloaderTest : public BridgeTest {
protected:
    // The downloader and the queue are singletons that outlive a test. Clearing the queue keeps a
    // state left by an earlier test from reaching this test's handler, because a queued state goes
    // to whichever handler is set when it is drained.
    void SetUp() override {
        BridgeTest::SetUp();
        engine::MainThreadQueue::getInstance().clear();
        AssetDownloader::getInstance().setCallback([this](ResultCode code) {
            deliveries.push_back(Delivery{code, std::this_thread::get_id()});
        });
    }

    std::string baseUrl() const { return "file://" + cdn.path() + "assets"; }
    // Writes the archive where the downloader looks for it, version before name: version 3 of
    // "chara" lies at assets/3/chara, without a .tar ending. Entry i of the three lists must
    // describe the same pack, so they grow together here.
    void offer(const std::string& name, int version, const std::string& archive) {
        cdn.write("assets/" + std::to_string(version) + "/" + name, archive);
        names.push_back(name);
        versions.push_back(version);
        sizes.push_back(static_cast<int>(archive.size()));
    }
    // Sends the lists as they stand now, so packs have to be offered before this call.
    int check() { return AssetDownloader::getInstance().check(baseUrl(), names, versions, sizes); }
    // The result has to be asserted before deliveries[0] is read, since the vector may still be
    // empty when this returns false.
    bool waitForDelivery() {
        return drainUntil([this] { return !deliveries.empty(); });
    }

    TemporaryFolder cdn;
    std::vector<std::string> names;
    std::vector<int> versions;
    std::vector<int> sizes;
    std::vector<Delivery> deliveries;
};

TEST_F(AssetDownloaderTest, DownloadsReportsOnTheMainThreadAndMounts) {
    // 1500 is deliberately no multiple of tar's 512-byte block: the data is padded to 1536 bytes
    // in the archive, yet the size reported below must be the 1500 of the file.
    const std::string picture(1500, 'p');
    offer("chara", 3, makeTar({{"ch0000001.png", picture}}));
    offer("sound", 1, makeTar({{"bg_s00.ogg", "ogg"}}));
    AssetDownloader& downloader = AssetDownloader::getInstance();

    // download() takes no arguments, so the packs to fetch have to be made known by this check
    // first.
    ASSERT_EQ(check(), AssetDownloader::CHECK_DOWNLOAD_NEEDED);
    downloader.download();
    ASSERT_TRUE(waitForDelivery());
    // Two packs give one delivery: the handler hears about the whole download, not about each
    // pack.
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].code, ResultCode::Success);
    EXPECT_EQ(deliveries[0].thread, std::this_thread::get_id());
    EXPECT_EQ(downloader.getDownloadedFileCount(), 2);
    EXPECT_EQ(downloader.getTotalFileCount(), 2);
    EXPECT_FLOAT_EQ(downloader.getProgress(), 1.0f);

    downloader.loadPackFiles({"chara", "sound"});
    const PackData found = downloader.getPackData("ch0000001.png");
    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.packFileName, "chara.tar");
    // A tar member starts with a 512-byte header block, so the data of the first member begins at
    // byte 512.
    EXPECT_EQ(found.offset, 512);
    EXPECT_EQ(found.fileSize, 1500);
    EXPECT_FALSE(downloader.getPackData("missing.png").exists);
    EXPECT_EQ(downloader.getPackFilePath(), settings.dataFolder + "/packs/archives/");
    // The same lists that needed a download above are now satisfied by the files on disk.
    EXPECT_EQ(check(), AssetDownloader::CHECK_ALL_PRESENT);
}

TEST_F(AssetDownloaderTest, AFailedDownloadReachesTheHandler) {
    offer("chara", 3, makeTar({{"ch0000001.png", "png"}}));
    // Added to the lists by hand instead of through offer(), so no file backs this entry. One pack
    // of the two can be fetched, and the download as a whole still has to fail.
    names.push_back("not_on_the_cdn");
    versions.push_back(1);
    sizes.push_back(0);
    ASSERT_EQ(check(), AssetDownloader::CHECK_DOWNLOAD_NEEDED);
    AssetDownloader::getInstance().download();
    ASSERT_TRUE(waitForDelivery());
    EXPECT_EQ(deliveries[0].code, ResultCode::DownloadFailed);
}

TEST_F(AssetDownloaderTest, TheStateWaitsForTheMainThreadAndGoesToTheHandlerThenSet) {
    // Plays the Java side: the state number 3 enters through the native method and comes out as
    // UnpackFailed below.
    app->mainEnvironment().callNativeVoid(kDownloader, "stateChangedCallback", "(I)V", 3);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), 1u);
    std::vector<ResultCode> later;
    // The handler is exchanged while the state is still queued. The old one staying empty and the
    // new one being called shows that the handler is looked up at drain time, not when the state
    // arrives.
    AssetDownloader::getInstance().setCallback(
        [&later](ResultCode code) { later.push_back(code); });
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(later, std::vector<ResultCode>{ResultCode::UnpackFailed});
}

TEST_F(AssetDownloaderTest, AStateWithoutAHandlerIsDropped) {
    AssetDownloader::getInstance().setCallback(nullptr);
    app->mainEnvironment().callNativeVoid(kDownloader, "stateChangedCallback", "(I)V", 4);
    engine::MainThreadQueue::getInstance().drain();
    // The state is used up by the drain although nobody received it; it is not kept for a later
    // handler.
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), 0u);
    EXPECT_FALSE(AssetDownloader::getInstance().getCallback());
}

// A downloader class that records its check request and answers as told.
class RecordingCheckTest : public BareJavaTest {
protected:
    void SetUp() override {
        BareJavaTest::SetUp();
        runtime.registerIntMethod(kDownloader, "check_s", "(Ljava/lang/String;)I",
                                  [this](const host::JavaCall& call) {
                                      requests.push_back(call.stringArgument(0));
                                      return answer;
                                  });
    }

    std::vector<std::string> requests;
    // Read when the fake is called, not when it is registered, so a test can change it between
    // checks.
    int answer = 1;
};

TEST_F(RecordingCheckTest, TheRequestListsThePacksInOrder) {
    struct Case {
        std::vector<std::string> names;
        std::vector<int> versions;
        std::vector<int> sizes;
        std::string request;
    };
    // The request is compared as text, so member order, spacing and the form of an empty list ([])
    // are all part of what is fixed here.
    const Case cases[] = {
        {{},
         {},
         {},
         "{\"baseUrl\": \"https://cdn/assets\", \"fileKeyList\": [], "
         "\"fileVersionList\": [], \"tsvFileSizeList\": []}"},
        {{"chara", "bg"},
         {3, 1},
         {2048, 512},
         "{\"baseUrl\": \"https://cdn/assets\", \"fileKeyList\": [\"chara\", \"bg\"], "
         "\"fileVersionList\": [3, 1], \"tsvFileSizeList\": [2048, 512]}"},
    };
    for (const Case& c : cases) {
        requests.clear();
        AssetDownloader::getInstance().check("https://cdn/assets", c.names, c.versions, c.sizes);
        EXPECT_EQ(requests, std::vector<std::string>{c.request});
    }
}

TEST_F(RecordingCheckTest, TheAnswerIsPassedOn) {
    // The number from Java comes back unchanged, whichever of the three it is.
    for (int told : {0, 1, 2}) {
        answer = told;
        EXPECT_EQ(AssetDownloader::getInstance().check("https://cdn/assets", {"a"}, {1}, {1}),
                  told);
    }
}

using AssetDownloaderWithoutAndroidClassTest = BareJavaTest;

// With no Java class to call, each getter has to fall back to a neutral value, and the calls
// without a result have to return quietly.
TEST_F(AssetDownloaderWithoutAndroidClassTest, AnswersAFailedCheckAndNothingElse) {
    AssetDownloader& downloader = AssetDownloader::getInstance();
    EXPECT_EQ(downloader.check("https://cdn/assets", {"a"}, {1}, {1}),
              AssetDownloader::CHECK_FAILED);
    downloader.download();
    downloader.loadPackFiles({"a"});
    EXPECT_EQ(downloader.getDownloadedFileCount(), 0);
    EXPECT_EQ(downloader.getTotalFileCount(), 0);
    EXPECT_EQ(downloader.getProgress(), 0.0f);
    const PackData pack = downloader.getPackData("a.png");
    EXPECT_FALSE(pack.exists);
    EXPECT_EQ(pack.packFileName, "");
    EXPECT_EQ(downloader.getPackFilePath(), "");
}

}  // namespace
