/*
 * Checks which local scene FirstScene boots into and what it sends first. A plain boot shows the
 * notice and then moves to the download scene, which sends launch; the AssetsUpdated flag skips
 * the notice. The resume offer takes the notice's place when the stored marker is exactly 10400,
 * whatever the snapshot holds. Marker and base URL have to be set before boot().
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BootSceneTest.h"
#include "engine/Director.h"
#include "framework/MultiLineLabel.h"
#include "scenes/FirstScene_Download.h"
#include "scenes/FirstScene_ResumeBattle.h"
#include "scenes/FirstScene_Warning.h"

namespace {

using json11::Json;

// The label is found by its full text, line break included.
constexpr const char* kNotice = "ご注意\n本アプリは通信を行います";

TEST_F(BootSceneTest, NormalBootShowsTheNoticeThenSendsLaunchToTheGameServer) {
    boot();
    ASSERT_TRUE(runUntilLocalScene<FirstScene_Warning>("the notice"));
    ASSERT_TRUE(runUntil([this] { return findNodeByText(kNotice) != nullptr; }, "its text"));
    auto* notice = dynamic_cast<vlt::MultiLineLabel*>(findNodeByText(kNotice));
    ASSERT_NE(notice, nullptr);
    FirstScene* scene = sceneBase<FirstScene>();
    EXPECT_EQ(notice->getParent(), scene->getContentRoot());
    EXPECT_EQ(notice->getPosition(), engine::Vec2(360, kDesignHeight / 2));

    // In 1/3 s fully shown; it stays for 1.5 s and fades out in 1/3 s.
    runSeconds(0.4f);
    EXPECT_EQ(notice->getDisplayedOpacity(), 255);
    // 0.4 s and 1.4 s make 1.8 s, just under the 1.83 s (1/3 + 1.5) at which the fade-out starts,
    // so the notice must still be up and nothing sent.
    runSeconds(1.4f);
    EXPECT_NE(localScene<FirstScene_Warning>(), nullptr);
    EXPECT_EQ(server->receivedNames(), std::vector<std::string>{});

    // The notice ends after about 2.17 s, so some 0.37 s of it is left to run here.
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the launch", 1));
    EXPECT_NE(localScene<FirstScene_Download>(), nullptr);
    EXPECT_EQ(server->pending().url, "https://api.test/debug/api/launch");
    // The same FirstScene object is asked before and after the change, since only its local scene
    // was replaced.
    EXPECT_EQ(scene->getHistory(), std::vector<int32_t>{3});
}

TEST_F(BootSceneTest, AssetsUpdatedGoesStraightToLaunchOnTheBaseUrlInForce) {
    // Set before the boot and expected unchanged in the request: the API name is appended
    // directly, so the base has to end in a slash.
    GameManager::getInstance().getAPIClient().SetServerUrl("https://review.test/API/debug/api/");
    boot(FirstScene::Flag::AssetsUpdated);
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the launch", 1));
    EXPECT_NE(localScene<FirstScene_Download>(), nullptr);
    EXPECT_EQ(server->pending().url, "https://review.test/API/debug/api/launch");
}

struct MarkerCase {
    const char* name;
    int marker;
    const char* snapshot;  // "battle_resume_data2"; null for none stored
    bool offered;
    // Equal to the marker in every row, because the boot by itself must not change it; only the
    // player's answer or the battle does.
    int markerAfter;
    friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
};

class BootMarkerTest : public BootSceneTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(BootMarkerTest, ResumeIsOfferedExactlyForTheResumableMarker) {
    const MarkerCase& c = GetParam();
    EncryptedUserDefault::getInstance().setIntegerForKey("battle_resume_data_version", c.marker);
    // With a null snapshot the key is left unset, which is a different case from storing
    // unreadable text.
    if (c.snapshot != nullptr)
        store("battle_resume_data2", c.snapshot);
    EncryptedUserDefault::getInstance().flush();

    boot();
    runFrames(5);
    EXPECT_EQ(localScene<FirstScene_ResumeBattle>() != nullptr, c.offered);
    // Together with the line above, this demands exactly one of the two scenes.
    EXPECT_EQ(localScene<FirstScene_Warning>() != nullptr, !c.offered);
    restart();
    EXPECT_EQ(storedInteger("battle_resume_data_version"), c.markerAfter);
}

// The rows on either side of 10400 rule out a "greater than" or "less than" comparison. The rows
// at 10400 vary only the snapshot, and each is still offered.
INSTANTIATE_TEST_SUITE_P(
    Markers, BootMarkerTest,
    testing::Values(MarkerCase{"Resumable", 10400, "{\"quest\": 1}", true, 10400},
                    MarkerCase{"ResumableEmptyObject", 10400, "{}", true, 10400},
                    MarkerCase{"SnapshotMissing", 10400, nullptr, true, 10400},
                    MarkerCase{"SnapshotUnreadable", 10400, "{\"quest\":", true, 10400},
                    MarkerCase{"SnapshotNotAnObject", 10400, "[1, 2]", true, 10400},
                    MarkerCase{"Ended", 0, "{\"quest\": 1}", false, 0},
                    MarkerCase{"Below", 10399, "{\"quest\": 1}", false, 10399},
                    MarkerCase{"Above", 10401, "{\"quest\": 1}", false, 10401}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST_F(BootSceneTest, NoMarkerStoredShowsTheNotice) {
    boot();
    runFrames(5);
    EXPECT_NE(localScene<FirstScene_Warning>(), nullptr);
    // The boot must not create the key: -1 stands for no stored value, unlike the 0 of an ended
    // battle.
    EXPECT_EQ(storedInteger("battle_resume_data_version"), -1);
}

}  // namespace
