/*
 * Drives the downloader through its static Java methods, from a check request to mounted packs,
 * against an HTTP server in the same process. A test puts archives on the server with offer,
 * passes the entries to check, calls download and waits for the final state to arrive through the
 * native callback. That callback runs on another thread, so its reports go into a mutex-guarded
 * list, cleared before each test and between two downloads within one. The parameterized cases run
 * the same steps over packs that cannot be installed and look at what is left on disk.
 */
#include "host/GooglePlayDownloaderClass.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "HostTestSupport.h"
#include "support/LoopbackServer.h"
#include "support/TarArchive.h"
#include "json/Json.h"

namespace {

using hosttest::Bridge;
using json11::Json;

constexpr const char* kDownloader = "jp/co/velta/hollowick/downloader/GooglePlayDownloader";

struct StateReport {
    int state;
    std::thread::id thread;
};

// The callback fills the list from the downloader's thread while a test polls it. The mutex is not
// recursive, so a test must not hold it when calling waitForState.
std::mutex reportsMutex;
std::vector<StateReport> reports;

}  // namespace

extern "C" JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_downloader_GooglePlayDownloader_stateChangedCallback(JNIEnv*, jclass,
                                                                                jint state) {
    std::lock_guard<std::mutex> lock(reportsMutex);
    reports.push_back(StateReport{state, std::this_thread::get_id()});
}

namespace {

// Repeats after 23 characters: seed 'a' gives 'a' to 'w', then 'a' again. Since 512 is no multiple
// of 23, a tar block lost or written twice breaks the pattern and shows in a comparison.
std::string pattern(size_t size, char seed) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(seed + i % 23);
    return text;
}

// The asset CDN on loopback. Bodies by path; a cut path sends half its body and drops the
// connection; a held path sends half and waits for release().
class AssetServer {
public:
    AssetServer() {
        mServer.Get(R"(/assets/.*)",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        serve(request.path, response);
                    });
        mPort = mLoopback.start();
    }
    // The release has to come first, or a provider still waiting would keep its server thread from
    // finishing. The stop is made here and not left to the members' destructors, because the mutex
    // and the maps are declared after mLoopback and so are destroyed before it.
    ~AssetServer() {
        release();
        mLoopback.stop();
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/assets"; }
    void put(const std::string& path, const std::string& body) {
        std::lock_guard<std::mutex> lock(mMutex);
        mBodies["/assets/" + path] = body;
    }
    void cut(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        mCut.insert("/assets/" + path);
    }
    void hold(const std::string& path) {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld.insert("/assets/" + path);
    }
    // One-way: the flag stays set, so paths held later no longer wait. It is written under the
    // mutex so that a provider between testing the flag and going to sleep cannot miss the
    // wake-up.
    void release() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mReleased = true;
        }
        mRelease.notify_all();
    }

private:
    void serve(const std::string& path, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mMutex);
        const auto found = mBodies.find(path);
        if (found == mBodies.end()) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        // Copied under the lock, since the provider runs after serve has returned, when a later
        // put may have changed the map.
        const std::string body = found->second;
        const bool cut = mCut.count(path) != 0;
        const bool held = mHeld.count(path) != 0;
        lock.unlock();
        if (!cut && !held) {
            response.set_content(body, "application/x-tar");
            return;
        }
        // The library calls the provider with the offset reached so far until body.size() bytes
        // are out. For a body of 1000 bytes the first call has offset 0 and sends 500, the next
        // has offset 500 and sends the rest. Returning false after the first half ends the
        // transfer short of the announced length.
        response.set_content_provider(
            body.size(), "application/x-tar",
            [this, body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                const size_t half = body.size() / 2;
                if (offset < half) {
                    sink.write(body.data(), half);
                    return !cut;
                }
                // Waiting gives the mutex up, so other requests and calls such as put go on while
                // this path is held.
                std::unique_lock<std::mutex> wait(mMutex);
                mRelease.wait(wait, [this] { return mReleased; });
                sink.write(body.data() + half, body.size() - half);
                return true;
            });
    }

    httplib::Server mServer;
    LoopbackServer<> mLoopback{mServer};
    int mPort = 0;
    std::mutex mMutex;
    std::condition_variable mRelease;
    bool mReleased = false;
    std::map<std::string, std::string> mBodies;
    std::set<std::string> mCut;
    std::set<std::string> mHeld;
};

struct PackEntry {
    std::string name;
    int version;
    int size;
};

class GooglePlayDownloaderClassTest : public hosttest::AndroidAppTest {
protected:
    // The list outlives a test, so a report left by the one before would be taken by waitForState
    // for this test's own.
    void SetUp() override {
        hosttest::AndroidAppTest::SetUp();
        std::lock_guard<std::mutex> lock(reportsMutex);
        reports.clear();
    }

    // Puts a pack on the server and answers its entry of a check request.
    PackEntry offer(const std::string& name, int version, const std::string& archive) {
        server.put(std::to_string(version) + "/" + name, archive);
        return PackEntry{name, version, static_cast<int>(archive.size())};
    }

    static std::string checkRequest(const std::string& baseUrl,
                                    const std::vector<PackEntry>& packs) {
        Json::array names, versions, sizes;
        for (const PackEntry& pack : packs) {
            names.push_back(pack.name);
            versions.push_back(pack.version);
            sizes.push_back(pack.size);
        }
        return Json(Json::object{{"baseUrl", baseUrl},
                                 {"fileKeyList", names},
                                 {"fileVersionList", versions},
                                 {"tsvFileSizeList", sizes}})
            .dump();
    }

    // The tests expect 0 when something has to be downloaded, 1 when all that was asked for is in
    // place and 2 when the request is refused. A download needs a check before it, which tells it
    // what to fetch.
    int check(const std::vector<PackEntry>& packs) {
        return checkText(checkRequest(server.baseUrl(), packs));
    }
    int checkText(const std::string& request) {
        return Bridge::callInt(kDownloader, "check_s", "(Ljava/lang/String;)I", {request});
    }
    void download() { Bridge::callVoid(kDownloader, "download_s", "()V"); }
    int downloaded() { return Bridge::callInt(kDownloader, "getDownloadedFileCount_s", "()I"); }
    int total() { return Bridge::callInt(kDownloader, "getTotalFileCount_s", "()I"); }
    float progress() { return Bridge::callFloat(kDownloader, "getProgress_s", "()F"); }
    void load(const std::vector<std::string>& names) {
        Bridge::callVoid(kDownloader, "loadPackFiles_s", "(Ljava/lang/String;)V",
                         {Json(Json::object{{"data", names}}).dump()});
    }
    Json packData(const std::string& file) {
        std::string error;
        return Json::parse(Bridge::callString(kDownloader, "getPackData_s",
                                              "(Ljava/lang/String;)Ljava/lang/String;", {file}),
                           error);
    }
    std::string packFilePath() {
        return Bridge::callString(kDownloader, "getPackFilePath_s", "()Ljava/lang/String;");
    }
    // Gives the first report and leaves it in the list, so a test that downloads twice has to
    // clear reports in between. On a timeout the expectation fails and the state is -1, which
    // matches no state the tests expect.
    StateReport waitForState() {
        EXPECT_TRUE(hosttest::waitUntil([] {
            std::lock_guard<std::mutex> lock(reportsMutex);
            return !reports.empty();
        }));
        std::lock_guard<std::mutex> lock(reportsMutex);
        return reports.empty() ? StateReport{-1, {}} : reports.front();
    }
    // Below it lie archives/ with the downloaded tars, files/ with a folder of unpacked members
    // for each pack, and incoming/ and staging/, which have to be empty once a run has ended.
    std::string packsFolder() const { return settings.dataFolder + "/packs/"; }
    // The entries left in a folder of the packs (none when it does not exist).
    std::vector<std::string> leftIn(const std::string& name) const {
        std::vector<std::string> left;
        std::error_code error;
        // The error_code forms keep a missing folder from throwing: the iterator then equals end
        // and the list stays empty.
        for (std::filesystem::directory_iterator entry(packsFolder() + name, error), end;
             !error && entry != end; entry.increment(error))
            left.push_back(entry->path().filename().string());
        return left;
    }

    AssetServer server;
};

TEST_F(GooglePlayDownloaderClassTest, DownloadsUnpacksAndMountsPacks) {
    const std::string picture = pattern(3000, 'a');
    const std::vector<PackEntry> packs = {
        offer("chara", 1, makeTar({{"ch0000001.png", picture}, {"sub/data.txt", "hello"}})),
        offer("sound_1", 3, makeTar({{"se_ok.ogg", pattern(700, 'k')}}))};
    EXPECT_EQ(check(packs), 0);
    EXPECT_EQ(total(), 2);
    EXPECT_EQ(downloaded(), 0);
    download();
    const StateReport report = waitForState();
    EXPECT_EQ(report.state, 0);
    EXPECT_NE(report.thread, std::this_thread::get_id());
    EXPECT_EQ(downloaded(), 2);
    EXPECT_FLOAT_EQ(progress(), 1.0f);
    EXPECT_EQ(check(packs), 1);

    load({"chara", "sound_1"});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("sub/data.txt"), "hello");
    EXPECT_EQ(files->getStringFromFile("ch0000001.png"), picture);
    EXPECT_TRUE(files->isFileExist("se_ok.ogg"));

    const Json data = packData("sub/data.txt");
    EXPECT_TRUE(data["exists"].bool_value());
    EXPECT_EQ(data["packFileName"].string_value(), "chara.tar");
    EXPECT_EQ(data["fileSize"].int_value(), 5);
    // The offset leads to the member's bytes inside the kept archive, so they can be read straight
    // from the tar. In a plain tar it would be 4096 here: a header of 512, the picture's 3000
    // bytes padded to 3072, and the second header of 512.
    std::ifstream archive(packFilePath() + data["packFileName"].string_value(), std::ios::binary);
    archive.seekg(data["offset"].int_value());
    char read[5];
    archive.read(read, 5);
    EXPECT_EQ(std::string(read, 5), "hello");
    EXPECT_EQ(packData("absent.png").dump(),
              "{\"exists\": false, \"fileSize\": 0, \"offset\": 0, \"packFileName\": \"\"}");
}

TEST_F(GooglePlayDownloaderClassTest, ReportsProgressWhileDownloading) {
    const PackEntry first = offer("first", 1, makeTar({{"a.bin", pattern(20000, 'a')}}));
    const PackEntry second = offer("second", 1, makeTar({{"b.bin", pattern(60000, 'b')}}));
    server.hold("1/second");
    ASSERT_EQ(check({first, second}), 0);
    download();
    // Payloads of 20000 and 60000 bytes put this share near a quarter, and half of the second pack
    // lifts progress to a little over 0.6. The wait below thus sees progress move past the first
    // pack's bytes while the count of finished packs is still 1.
    const float firstShare =
        static_cast<float>(first.size) / static_cast<float>(first.size + second.size);
    // The second pack stops half way until the server lets it go on.
    ASSERT_TRUE(hosttest::waitUntil([&] { return downloaded() == 1 && progress() > firstShare; }));
    EXPECT_EQ(total(), 2);
    EXPECT_LT(progress(), 1.0f);
    {
        // With the second pack held the run cannot have ended, so a report here would mean that a
        // state is sent for each pack.
        std::lock_guard<std::mutex> lock(reportsMutex);
        EXPECT_TRUE(reports.empty());
    }
    server.release();
    EXPECT_EQ(waitForState().state, 0);
    EXPECT_EQ(downloaded(), 2);
    EXPECT_FLOAT_EQ(progress(), 1.0f);
}

class DownloaderFailure;

// A pack that cannot be installed, and the final state reported for it.
struct FailureCase {
    const char* name;
    std::function<PackEntry(DownloaderFailure&)> prepare;
    // In the cases below, 2 goes with a failed download, 3 with an archive that cannot be unpacked
    // and 4 with trouble writing to the data folder.
    int state;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// The members are public because the lambdas of the cases stand outside the class and cannot reach
// the protected ones they wrap. Packs are offered as version 1, which is why a path marked in a
// case starts with "1/".
class DownloaderFailure : public GooglePlayDownloaderClassTest,
                          public testing::WithParamInterface<FailureCase> {
public:
    PackEntry offerPack(const std::string& name, const std::string& archive) {
        return offer(name, 1, archive);
    }
    std::string dataFolder() const { return settings.dataFolder; }
    AssetServer& assets() { return server; }
};

TEST_P(DownloaderFailure, ReportsTheStateAndKeepsNothing) {
    const PackEntry pack = GetParam().prepare(*this);
    // The check has to accept the pack, so that the failure comes from the download and not from
    // the request.
    ASSERT_EQ(check({pack}), 0);
    download();
    EXPECT_EQ(waitForState().state, GetParam().state);
    EXPECT_EQ(downloaded(), 0);
    EXPECT_FALSE(std::filesystem::exists(packsFolder() + "archives/" + pack.name + ".tar"));
    EXPECT_FALSE(std::filesystem::exists(packsFolder() + "files/" + pack.name));
    EXPECT_FALSE(std::filesystem::exists(folder.file("escaped.txt")));
    EXPECT_EQ(leftIn("incoming"), std::vector<std::string>());
    EXPECT_EQ(leftIn("staging"), std::vector<std::string>());
    // A failed download or unpacking leaves the pack wanted, so the same request still answers 0.
    // The storage cases are not asked this.
    if (GetParam().state != 4) {
        EXPECT_EQ(check({pack}), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloaderFailure,
    testing::Values(
        FailureCase{"NotFound",
                    [](DownloaderFailure&) {
                        // Not put on the server, so serve answers 404.
                        return PackEntry{"missing", 1, 2048};
                    },
                    2},
        FailureCase{"ConnectionCut",
                    [](DownloaderFailure& test) {
                        test.assets().cut("1/cut");
                        return test.offerPack("cut", makeTar({{"a.bin", pattern(50000, 'c')}}));
                    },
                    2},
        FailureCase{"SizeDiffers",
                    [](DownloaderFailure& test) {
                        PackEntry pack = test.offerPack("sized", makeTar({{"a.txt", "abc"}}));
                        // The transfer itself completes; what is at odds with it is the size
                        // stated in the request, 512 bytes more than the archive has.
                        pack.size += 512;
                        return pack;
                    },
                    2},
        FailureCase{"NotAnArchive",
                    [](DownloaderFailure& test) {
                        // The stated size is taken from this same body, so it agrees and the
                        // failure has to come from reading the text as a tar. At 624 bytes it is
                        // longer than one 512-byte tar block.
                        return test.offerPack("page",
                                              "<html>maintenance</html>" + std::string(600, ' '));
                    },
                    3},
        FailureCase{"CutArchive",
                    [](DownloaderFailure& test) {
                        // Shortened before it is offered, so the size agrees and the loss shows in
                        // unpacking: after a header of 512 bytes, 1536 of the member's 5000 are
                        // left.
                        const std::string archive = makeTar({{"a.bin", pattern(5000, 'z')}});
                        return test.offerPack("short", archive.substr(0, 2048));
                    },
                    3},
        FailureCase{"MemberLeavesThePack",
                    [](DownloaderFailure& test) {
                        // Counted from files/evil, the four steps up pass files, packs and the
                        // data folder and end in its parent.
                        return test.offerPack("evil", makeTar({{"../../../../escaped.txt", "x"}}));
                    },
                    3},
        FailureCase{"AbsoluteMember",
                    [](DownloaderFailure& test) {
                        // A full path to the same parent folder, which a test for leading dots
                        // alone would let through.
                        return test.offerPack(
                            "absolute", makeTar({{test.dataFolder() + "/../escaped.txt", "x"}}));
                    },
                    3},
        FailureCase{"LinkMember",
                    [](DownloaderFailure& test) {
                        // Type '2' is a symbolic link in the tar format. A link, once unpacked,
                        // could lead later members out of the pack's folder, so the archive is
                        // turned down.
                        return test.offerPack("link", makeTar({{"link", ""}}, '2'));
                    },
                    3},
        FailureCase{"StorageUnavailable",
                    [](DownloaderFailure& test) {
                        // The data folder is a file, so no packs folder can be made in it.
                        std::ofstream(test.dataFolder()) << "in the way";
                        return test.offerPack("stored", makeTar({{"a.txt", "abc"}}));
                    },
                    4},
        FailureCase{"RecordCannotBeWritten",
                    [](DownloaderFailure& test) {
                        // A folder where the record's temporary file would go.
                        std::filesystem::create_directories(test.dataFolder() +
                                                            "/packs/packs.json.tmp");
                        return test.offerPack("unrecorded", makeTar({{"a.txt", "abc"}}));
                    },
                    4}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(GooglePlayDownloaderClassTest, LeftoversOfAnInterruptedRunAreCleanedAway) {
    const PackEntry pack = offer("chara", 1, makeTar({{"a.txt", "abc"}}));
    // The name belongs to no pack of the request, so the cleanup cannot go by what is being
    // installed, and the subfolder means that it has to remove whole trees.
    std::filesystem::create_directories(packsFolder() + "staging/old/sub");
    std::ofstream(packsFolder() + "incoming/old.tar") << "half";
    ASSERT_EQ(check({pack}), 0);
    download();
    EXPECT_EQ(waitForState().state, 0);
    EXPECT_EQ(leftIn("incoming"), std::vector<std::string>());
    EXPECT_EQ(leftIn("staging"), std::vector<std::string>());
}

// After a power loss, files the disk had not yet written can be short or empty; the check then
// asks for the pack again.
TEST_F(GooglePlayDownloaderClassTest, CheckNoticesAShortFile) {
    const std::string archive = makeTar({{"ch.png", pattern(3000, 'a')}, {"sub/d.txt", "hello"}});
    const std::vector<std::string> damaged = {"files/chara/sub/d.txt", "files/chara/ch.png",
                                              "archives/chara.tar"};
    // Each round after the first starts from the damage done by the one before, so its first check
    // answers 0 and the pack is installed anew. The check for 1 then shows the repair before the
    // next file is emptied.
    for (const std::string& file : damaged) {
        SCOPED_TRACE(file);
        const PackEntry pack = offer("chara", 1, archive);
        if (check({pack}) == 0) {
            download();
            ASSERT_EQ(waitForState().state, 0);
            // Taken after waitForState, which locks the same mutex itself. Without the clearing,
            // the next round would read this round's report.
            std::lock_guard<std::mutex> lock(reportsMutex);
            reports.clear();
        }
        ASSERT_EQ(check({pack}), 1);
        std::filesystem::resize_file(packsFolder() + file, 0);
        EXPECT_EQ(check({pack}), 0);
    }
}

TEST_F(GooglePlayDownloaderClassTest, DownloadWithoutCheckIsAnError) {
    download();
    EXPECT_EQ(waitForState().state, 1);
}

TEST_F(GooglePlayDownloaderClassTest, CheckRefusesMalformedRequests) {
    const std::string base = server.baseUrl();
    // The differing lists hold one name, no version and one size. The request without a base URL
    // asks for no packs and is refused all the same. 1e300 is valid JSON but fits no integer type,
    // so it has to be caught before it is converted.
    const std::pair<const char*, std::string> cases[] = {
        {"not json", "{\"baseUrl\": "},
        {"lists differ",
         "{\"baseUrl\": \"" + base +
             "\", \"fileKeyList\": [\"a\"], \"fileVersionList\": [], \"tsvFileSizeList\": [1]}"},
        {"no base URL", "{\"fileKeyList\": [], \"fileVersionList\": [], \"tsvFileSizeList\": []}"},
        {"name with a slash", checkRequest(base, {{"a/b", 1, 10}})},
        {"name going up", checkRequest(base, {{"..", 1, 10}})},
        {"negative size", checkRequest(base, {{"a", 1, -5}})},
        {"size beyond any integer",
         "{\"baseUrl\": \"" + base +
             "\", \"fileKeyList\": [\"a\"], \"fileVersionList\": [1], \"tsvFileSizeList\": "
             "[1e300]}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkText(c.second), 2) << c.first;
    // An empty request with a base URL is well formed and, with nothing missing, counts as
    // complete.
    EXPECT_EQ(check({}), 1);
    EXPECT_EQ(total(), 0);
}

TEST_F(GooglePlayDownloaderClassTest, NewVersionReplacesThePack) {
    const PackEntry first = offer("chara", 1, makeTar({{"text.txt", "version one"}}));
    ASSERT_EQ(check({first}), 0);
    download();
    ASSERT_EQ(waitForState().state, 0);
    {
        std::lock_guard<std::mutex> lock(reportsMutex);
        reports.clear();
    }
    // Both texts have 11 characters, so the two archives are equally long and it is the version
    // number that tells the check to fetch the pack again.
    const PackEntry second = offer("chara", 2, makeTar({{"text.txt", "version two"}}));
    ASSERT_EQ(check({second}), 0);
    download();
    ASSERT_EQ(waitForState().state, 0);
    load({"chara"});
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("text.txt"), "version two");
}

TEST_F(GooglePlayDownloaderClassTest, LoadingPacksReplacesTheMountedOnes) {
    const std::vector<PackEntry> packs = {offer("one", 1, makeTar({{"one.txt", "1"}})),
                                          offer("two", 1, makeTar({{"two.txt", "2"}}))};
    ASSERT_EQ(check(packs), 0);
    download();
    ASSERT_EQ(waitForState().state, 0);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A search path that belongs to no pack: loading must take away the folders of the earlier
    // packs and leave this one in front.
    files->addSearchPath(folder.file("assets"));
    load({"one"});
    EXPECT_TRUE(files->isFileExist("one.txt"));
    hosttest::LogCapture log;
    load({"two", "never_downloaded"});
    EXPECT_FALSE(files->isFileExist("one.txt"));
    EXPECT_TRUE(files->isFileExist("two.txt"));
    EXPECT_EQ(files->getSearchPaths().front(), folder.file("assets/"));
    EXPECT_TRUE(log.contains("\"never_downloaded\" is not present"));
    // The lookup goes by the mounted packs, so a file of the replaced pack is no longer found.
    EXPECT_FALSE(packData("one.txt")["exists"].bool_value());
    EXPECT_TRUE(packData("two.txt")["exists"].bool_value());
}

}  // namespace
