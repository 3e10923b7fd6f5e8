/*
 * Boots the first scene as far as the title, with scripted server answers, and checks the windows,
 * requests and pack mounts on the way. The launch answer names the packs, the downloader checks
 * them, and then they are either mounted at once or downloaded first. In the main fixture the
 * downloader is scripted too: checkAnswer picks the branch after the check, so a test sets it
 * before the launch is answered, and report() later gives the result of a download. The last
 * fixture uses the app's own downloader on a local folder, so it has to wait for a real thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "BootSceneTest.h"
#include "data/CharaNameList.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ss/Player.h"
#include "menu/MenuScene.h"
#include "scenes/FirstScene_Download.h"
#include "scenes/TitleScene.h"
#include "support/TarArchive.h"
#include "support/TemporaryFolder.h"
#include "ui/ServiceEndWindow.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;

class FirstSceneDownloadTest : public BootSceneTest {
protected:
    // Boots straight to the launch request and answers it with the packs.
    void launchWith(const Json::array& bundles) {
        // Returns with the launch request pending, so the answer below meets a request that has
        // already been sent.
        bootToLaunch(FirstScene::Flag::AssetsUpdated);
        server->answer("launch", launchAnswer(bundles));
    }
    // Launches with one pack that must be fetched and starts its download.
    void startDownload() {
        // The check's answer steers the boot: 0 means packs must be fetched, 1 that they are
        // present, 2 that the check failed. It is set before the launch answer, which sets the
        // check going.
        downloader.checkAnswer = 0;
        launchWith({bundle("chara", 3, 1500)});
        ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the download window"));
        // The download waits for the player's consent, so the counter reaches 1 only through this
        // tap.
        ASSERT_TRUE(tapWindowButton("OK"));
        ASSERT_EQ(downloader.downloads, 1);
    }
    // The downloader's counters move on; the progress screen shows them in the next frame.
    void showProgress(int downloaded, int total, float progress) {
        // All three values are set before the frame runs, so the screen never shows a mix of old
        // and new ones.
        downloader.downloaded = downloaded;
        downloader.total = total;
        downloader.progress = progress;
        runFrames(1);
    }
    // Finds parts of the progress screen by tag under the scene's content root. This includes the
    // task that updates it, and the result is null when there is no such node.
    engine::Node* progressNode(int tag) const {
        return sceneBase<FirstScene>()->getContentRoot()->getChildByTag(tag);
    }
    std::string progressText(int tag) const { return textOf(progressNode(tag)); }
};

class ServiceEndTest : public FirstSceneDownloadTest, public testing::WithParamInterface<int> {};

TEST_P(ServiceEndTest, OnlyTheServiceEndWindowShowsOnceTheLastSecondHasPassed) {
    // The parameter is an offset in seconds from the end of service.
    const time_t now = kServiceEnd + GetParam();
    // The clock is set before the boot so that the scene already sees this time when it decides
    // between the window and the launch.
    engine::Clock::setNow(now);
    boot(FirstScene::Flag::AssetsUpdated);
    runFrames(10);
    // The comparison is strict: at offset 0 the service still runs and the launch goes out, while
    // at offset 1 it has ended.
    const bool ended = now > kServiceEnd;
    EXPECT_EQ(dynamic_cast<ServiceEndWindow*>(shownWindow()) != nullptr, ended);
    // After the end not even the launch may reach the server; before it, the launch is the one
    // request expected.
    EXPECT_EQ(server->receivedNames(), ended ? Texts{} : Texts{"launch"});
}

// One second before, the last second itself, one second after, and a full day (86400 seconds)
// after.
INSTANTIATE_TEST_SUITE_P(SecondsAfterTheEnd, ServiceEndTest, testing::Values(-1, 0, 1, 86400));

TEST_F(FirstSceneDownloadTest, LaunchCarriesTheDeviceAndTheStoredCodes) {
    store("contact_code", "C-123");
    store("concealed_code", "secret-9");
    // The stored server time belongs to the envelope around the request. The exact comparison of
    // the body below would fail if it were sent there.
    EncryptedUserDefault::getInstance().setIntegerForKey("server_time", 1480560000);
    bootToLaunch();
    const auto sent = server->pending();
    EXPECT_EQ(
        sent.data(),
        (Json::object{{"device_type", 2},
                      {"system_info", Json::object{{"device_unique_identifier",
                                                    GameManager::getInstance().getUniqueID()}}},
                      {"contact_code", "C-123"},
                      {"concealed_code", "secret-9"}}));
    // The time goes out unchanged, as a number.
    EXPECT_EQ(sent.envelope["server_time"], Json(1480560000));
}

struct SupportCase {
    const char* name;
    int userID;  // -1: none stored
    const char* shown;
    friend void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }
};

class SupportWindowTest : public FirstSceneDownloadTest,
                          public testing::WithParamInterface<SupportCase> {};

TEST_P(SupportWindowTest, AnInstallIDOfAnotherDeviceStopsTheBootAtTheSupportWindow) {
    // The order matters: the install ID is stored under the old key, and the key is changed
    // afterwards, before the boot reads it.
    store("uiid", "install-of-another-device");
    // With -1 nothing is stored and the window must fall back to zeros. A stored ID is expected in
    // the window even though it, too, was written before the key change.
    if (GetParam().userID >= 0)
        EncryptedUserDefault::getInstance().setIntegerForKey("user_id", GetParam().userID);
    // The store is now keyed by this device, under which the stored install ID does not decipher.
    EncryptedUserDefault::getInstance().setKey("f0e1d2c3b4a59687");

    boot(FirstScene::Flag::AssetsUpdated);
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the support window"));
    EXPECT_EQ(
        shownWindowTexts(),
        (Texts{"ゲームを正常に起動することができません。\n\n下記サポートフォームよりお客様の\n"
               "ユーザーIDと問い合わせ番号をご連絡ください。\n\nユーザーID：" +
                   std::string(GetParam().shown) + "\n問い合わせ番号：7660",
               "サポートへ"}));
    // Pressed twice because the button doesn't close the window: each press opens the support page
    // again and the window stays.
    for (int press = 0; press < 2; ++press)
        ASSERT_TRUE(tapWindowButton("サポートへ"));
    EXPECT_NE(shownWindow(), nullptr);
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              (Texts{"https://api.test/web/send_contact", "https://api.test/web/send_contact"}));
    // Gives the boot time to go on if it could; the launch must still not be sent.
    runSeconds(2);
    EXPECT_EQ(server->receivedNames(), Texts{});
}

// The ID is padded with zeros to nine digits and grouped in threes, so 7 becomes 000.000.007.
INSTANTIATE_TEST_SUITE_P(UserIDs, SupportWindowTest,
                         testing::Values(SupportCase{"NineDigits", 123456789, "123.456.789"},
                                         SupportCase{"OneDigit", 7, "000.000.007"},
                                         SupportCase{"None", -1, "000.000.000"}),
                         [](const testing::TestParamInfo<SupportCase>& info) {
                             return std::string(info.param.name);
                         });

// Of the five entries only chara and sound have a usable name. The one with a path, the nameless
// one and the one that isn't an object are dropped without stopping the boot.
TEST_F(FirstSceneDownloadTest, LaunchAnswerPacksGoToTheCheckWithoutUnsafeNames) {
    launchWith({bundle("chara", 3, 1500), bundle("../etc", 1, 1), bundle("", 1, 1),
                Json("not a pack"), bundle("sound", 1, 20)});
    ASSERT_TRUE(runUntil([this] { return !downloader.checks.empty(); }, "the check"));
    // The three lists run in parallel: position 0 is chara with version 3 and size 1500, position
    // 1 is sound with version 1 and size 20. A dropped entry must therefore be missing from all of
    // them.
    EXPECT_EQ(downloader.checks[0], (Json::object{{"baseUrl", "https://cdn.test/assets"},
                                                  {"fileKeyList", Json::array{"chara", "sound"}},
                                                  {"fileVersionList", Json::array{3, 1}},
                                                  {"tsvFileSizeList", Json::array{1500, 20}}}));
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

TEST_F(FirstSceneDownloadTest, ReviewServerTakesOverOnceAndTheResendGoesThere) {
    bootToLaunch(FirstScene::Flag::AssetsUpdated);
    // Kept for the comparison below, since the address changes once the first answer has been
    // handled.
    const std::string gameServer = server->pending().url;
    server->answer("launch",
                   Json::object{{"result_code", 0},
                                {"result", Json::object{{"apple_judging", true},
                                                        {"exam_server_url", "https://review.test"},
                                                        {"asset_bundle", Json::array{}}}}});
    Json second = Json::object{
        {"result_code", 0},
        {"result", Json::object{{"apple_judging", true},
                                {"exam_server_url", "https://other.test"},
                                {"asset_bundle", Json::array{bundle("chara", 2, 10)}}}}};
    // Lined up before any frame runs, for the launch that is sent again. It names yet another
    // server, which must be ignored; following it would add a third launch.
    server->answer("launch", second);
    ASSERT_TRUE(runUntil([this] { return !downloader.checks.empty(); }, "the check"));

    const auto received = server->received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].url, gameServer);
    EXPECT_EQ(received[1].url, "https://review.test/API/debug/api/launch");
    // The resend repeats the first launch body; the address is what differs.
    EXPECT_EQ(received[1].data(), received[0].data());
    // The packs come from the second answer, as the first one named none.
    EXPECT_EQ(downloader.checks[0]["fileKeyList"], (Json::array{"chara"}));

    // Every later request goes to the review server.
    GameManager::getInstance().sendRequest("login", Json::object{});
    runFrames(1);
    EXPECT_EQ(server->lastReceived().url, "https://review.test/API/debug/api/login");
}

class UnusableReviewServerTest : public FirstSceneDownloadTest,
                                 public testing::WithParamInterface<const char*> {};

// When the address can't be used, the packs in the same answer are taken and the boot goes on as
// if no review server had been named.
TEST_P(UnusableReviewServerTest, AnswerIsTakenAsAnOrdinaryOne) {
    bootToLaunch(FirstScene::Flag::AssetsUpdated);
    server->answer(
        "launch",
        Json::object{{"result_code", 0},
                     {"result", Json::object{{"apple_judging", true},
                                             {"exam_server_url", GetParam()},
                                             {"asset_bundle", Json::array{bundle("a", 1, 1)}}}}});
    ASSERT_TRUE(runUntil([this] { return !downloader.checks.empty(); }, "the check"));
    EXPECT_EQ(server->receivedNames(), Texts{"launch"});
    // The server must stay the same for later requests too, not only for the launch.
    GameManager::getInstance().sendRequest("login", Json::object{});
    runFrames(1);
    EXPECT_EQ(server->lastReceived().url, std::string(kBaseUrl) + "login");
}

// Each address differs in one way from the one accepted above: plain http, a user part, no scheme,
// a query, or nothing at all.
INSTANTIATE_TEST_SUITE_P(Addresses, UnusableReviewServerTest,
                         testing::Values("http://review.test", "https://user@review.test",
                                         "review.test", "https://review.test?a=", ""));

TEST_F(FirstSceneDownloadTest, FailedLaunchIsRetriedOnTheSameAnswerTask) {
    bootToLaunch(FirstScene::Flag::AssetsUpdated);
    // A code without a system-wide meaning: the retry window.
    server->answer("launch", Json::object{{"result_code", 16}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"通信に失敗しました\nリトライします", "OK"}));
    // A lost transfer: the result-code table's own retry window.
    server->failTransfer("launch");
    // This tap sends the second launch, whose transfer fails as arranged just before.
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the transfer window"));
    EXPECT_EQ(shownWindowTexts()[0], "通信エラーが発生しました");
    // The good answer is again prepared first, so the third launch gets through.
    server->answer("launch", launchAnswer({bundle("chara", 1, 1)}));
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_TRUE(runUntil([this] { return !downloader.checks.empty(); }, "the check"));
    // One launch for each attempt: refused by its code, lost on the way, answered.
    EXPECT_EQ(server->receivedNames(), (Texts{"launch", "launch", "launch"}));
    EXPECT_EQ(shownWindow(), nullptr);
}

// An out-of-step launch ends in the repair login, on the boot scene. Its success comes before
// the packs, the signature test and the master lists, so the boot goes on from the launch: the
// packs are mounted and the title scene loads the master lists before anything else runs.
TEST_F(FirstSceneDownloadTest, RepairLoginAfterAnOutOfStepLaunchGoesOnWithTheBoot) {
    // Written before the boot so that the name of 11 can serve as a probe: it reads as empty until
    // the title scene loads the master lists.
    writeMaster("chara_name.tsv", "charaNameID\tcharaName\n11\t剣士\n");
    // The packs count as present, so no download window comes between the second launch and the
    // title.
    downloader.checkAnswer = 1;
    bootToLaunch();
    server->answer("launch", Json::object{{"result_code", 5}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the alert"));
    EXPECT_EQ(shownWindowTexts(),
              (Texts{"同期エラー", "同期エラーが発生しました\nホーム画面に戻ります", "OK"}));
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the repair login"));
    // The alert speaks of the home screen, but the next request has to be the repair login, sent
    // from the boot scene.
    ASSERT_EQ(server->receivedNames(), (Texts{"launch", "login"}));
    EXPECT_TRUE(GameManager::getInstance().getIsRepair());
    server->answer(
        "login",
        Json::object{{"result_code", 0},
                     {"server_time", 1480561300},
                     {"result", Json::object{{"info", Json::object{{"session_id", "repaired"}}},
                                             {"user_info", Json::object{{"tutorial_step", -1}}}}}});

    // The success of the login leads to another launch and not to the menu.
    ASSERT_TRUE(runUntil([this] { return server->receivedNames().size() == 3; },
                         "the launch again"));
    EXPECT_EQ(server->receivedNames(), (Texts{"launch", "login", "launch"}));
    EXPECT_NE(localScene<FirstScene_Download>(), nullptr);
    EXPECT_EQ(sceneBase<MenuScene>(), nullptr);
    // The master lists are still unread at this point, so the repair hasn't run ahead of the
    // packs.
    EXPECT_EQ(CharaNameList::getInstance().getName(11), "");

    server->answer("launch", launchAnswer({bundle("chara", 3, 1500)}));
    ASSERT_TRUE(runUntilScene<TitleScene>("the title scene"));
    // Exactly one mount, with the pack of the second launch answer.
    EXPECT_EQ(downloader.mounts, (std::vector<Json>{Json::object{{"data", Json::array{"chara"}}}}));
    EXPECT_EQ(CharaNameList::getInstance().getName(11), "剣士");
    EXPECT_EQ(sceneBase<MenuScene>(), nullptr);
}

TEST_F(FirstSceneDownloadTest, PacksPresentHandTheirNamesOverAndOpenTheTitle) {
    downloader.checkAnswer = 1;
    launchWith({bundle("chara", 3, 1500), bundle("sound", 1, 20)});
    ASSERT_TRUE(runUntilScene<TitleScene>("the title scene"));
    ASSERT_EQ(downloader.mounts.size(), 1u);
    // The names are mounted in the order of the launch answer, and the same list goes to
    // GameManager.
    EXPECT_EQ(downloader.mounts[0], (Json::object{{"data", Json::array{"chara", "sound"}}}));
    EXPECT_EQ(GameManager::getInstance().getFileKeyList(), (Texts{"chara", "sound"}));
    EXPECT_EQ(downloader.downloads, 0);
}

TEST_F(FirstSceneDownloadTest, FailedCheckEndsTheAppAfterItsWindow) {
    downloader.checkAnswer = 2;
    launchWith({bundle("chara", 3, 1500)});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the error window"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"エラーが発生しました", "OK"}));
    // The app keeps running while the window is up, so the player can read it; the end comes with
    // OK.
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    ASSERT_TRUE(tapWindowButton("OK"));
    runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(FirstSceneDownloadTest, ProgressShowsTheFileNowLoadingAndTheTruncatedPercent) {
    startDownload();
    // The download window has to be gone before the progress screen is examined.
    EXPECT_EQ(shownWindowTexts(), Texts{});
    auto* animation =
        dynamic_cast<ss::Player*>(sceneBase<FirstScene>()->getContentRoot()->getChildren().at(0));
    // The cast gives null if the first child is something other than the animation, so this check
    // comes before the pointer is used.
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getPlayAnimeName(), "nl0101");
    EXPECT_EQ(animation->getLoop(), 0);

    // Three files are done, so the fourth is the one loading. 0.999 is 99.9 percent, cut to 99 so
    // that the text doesn't claim 100 before the end.
    showProgress(3, 10, 0.999f);
    EXPECT_EQ(progressText(FirstScene_Download::kFileCountLabelTag), "4/10ファイル");
    EXPECT_EQ(progressText(FirstScene_Download::kPercentLabelTag), "99%");
    // The bar isn't rounded like the text: 519.48 is 0.999 of a full width of 520.
    EXPECT_NEAR(progressNode(FirstScene_Download::kBarTag)->getContentSize().width, 519.48f, 0.01f);
    EXPECT_EQ(progressNode(FirstScene_Download::kBarTag)->getContentSize().height, 40);
}

TEST_F(FirstSceneDownloadTest, ProgressTextsThatTakeNoNumbersShowPlainOnes) {
    // The first text has a placeholder of the wrong kind for numbers and the second has none at
    // all. Both must be replaced by plain figures rather than being formatted.
    writeMaster("localize_ja.txt",
                "\"first/download/downloading1\" = \"ダウンロード中 %s\";\n"
                "\"first/download/downloading2\" = \"しばらくお待ちください\";\n");
    startDownload();
    // No file is done yet, so the first of two is shown.
    showProgress(0, 2, 0.5f);
    EXPECT_EQ(progressText(FirstScene_Download::kFileCountLabelTag), "1/2");
    EXPECT_EQ(progressText(FirstScene_Download::kPercentLabelTag), "50%");
}

TEST_F(FirstSceneDownloadTest, FinishedDownloadOpensTheTitle) {
    startDownload();
    // State 0 reports success; from there the boot takes the same path as with packs that were
    // present all along.
    downloader.report(0);
    ASSERT_TRUE(runUntilScene<TitleScene>("the title scene"));
    EXPECT_EQ(downloader.mounts[0], (Json::object{{"data", Json::array{"chara"}}}));
}

struct FailureCase {
    const char* name;
    // The states here end the app. 0 is success and 2 starts over, so both have tests of their
    // own.
    int state;
    const char* text;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class DownloadFailureTest : public FirstSceneDownloadTest,
                            public testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailureTest, EndsTheAppAfterItsWindowWhileTheProgressRuns) {
    startDownload();
    downloader.report(GetParam().state);
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the failure window"));
    EXPECT_EQ(shownWindowTexts(), (Texts{GetParam().text, "OK"}));
    // The progress screen isn't taken down for the failure; its task still exists while the window
    // waits for OK.
    EXPECT_NE(progressNode(FirstScene_Download::kProgressTaskTag), nullptr);
    ASSERT_TRUE(tapWindowButton("OK"));
    runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

INSTANTIATE_TEST_SUITE_P(
    States, DownloadFailureTest,
    testing::Values(FailureCase{"Error", 1, "エラーが発生しました"},
                    FailureCase{"UnpackFailed", 3, "展開に失敗しました"},
                    FailureCase{"StorageUnavailable", 4, "保存先が使えません"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FirstSceneDownloadTest, FailedDownloadStartsOverFromTheLaunchWithTheNewPacks) {
    startDownload();
    // State 2 is the failure that can be recovered from: its OK leads to a new launch instead of
    // the end of the app.
    downloader.report(2);
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the failure window"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"ダウンロードに失敗しました", "OK"}));
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "a new launch"));
    EXPECT_EQ(server->receivedNames(), (Texts{"launch", "launch"}));

    // A late result of the first download reaches nothing.
    downloader.report(0);
    runFrames(3);
    EXPECT_NE(localScene<FirstScene_Download>(), nullptr);
    EXPECT_EQ(sceneBase<TitleScene>(), nullptr);

    // Set for the second round, in which the packs count as present and no further download is
    // needed.
    downloader.checkAnswer = 1;
    server->answer("launch", launchAnswer({bundle("chara", 4, 1600), bundle("voice", 1, 5)}));
    ASSERT_TRUE(runUntilScene<TitleScene>("the title scene"));
    // The names come from the new answer, voice included, and not from the list of the failed
    // round.
    EXPECT_EQ(downloader.mounts.back(), (Json::object{{"data", Json::array{"chara", "voice"}}}));
}

}  // namespace

namespace {

// The app's own downloader fetching from a folder that stands for the asset CDN.
class FirstSceneHostDownloaderTest : public testing_support::ScreenTest {
protected:
    // The base class sets up first, and the asset server is then pointed at the test's folder
    // before any scene runs.
    void SetUp() override {
        ScreenTest::SetUp();
        const std::string cdnPath = cdn.path();
        // The last character of the folder's path, its closing slash, is cut off, so "/tmp/x/"
        // becomes "/tmp/x" and the downloader can add its own path behind it.
        ServerSettings::getInstance().setAssetServer("file://" +
                                                     cdnPath.substr(0, cdnPath.size() - 1));
    }
    TemporaryFolder cdn;
};

TEST_F(FirstSceneHostDownloaderTest, DownloadedPacksAreMountedForTheTitle) {
    // The place in the folder must match the launch answer below: version 3 is the directory and
    // chara the file, a tar archive holding one picture.
    cdn.write("assets/3/chara", makeTar({{"ch0000001.png", "picture"}}));
    runScene(FirstScene::createScene(FirstScene::Flag::AssetsUpdated));
    server->answer("launch",
                   json11::Json::object{
                       {"result_code", 0},
                       {"result", json11::Json::object{
                                      {"asset_bundle",
                                       json11::Json::array{json11::Json::object{
                                           {"name", "chara"}, {"version", 3}, {"size", 0}}}}}}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the download window"));
    ASSERT_TRUE(tapWindowButton("OK"));
    // The download runs on the downloader's own thread.
    ASSERT_TRUE(runUntil(
        [this] {
            // Frames in the test pass without real time going by, so each round sleeps briefly to
            // let the downloader's thread get on with its work.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return sceneBase<TitleScene>() != nullptr;
        },
        "the title scene", 60));
    // Reading the picture by its bare name shows that the archive was unpacked and that its folder
    // is among those the app searches.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("ch0000001.png"), "picture");
    EXPECT_EQ(GameManager::getInstance().getFileKeyList(), Texts{"chara"});
}

}  // namespace
