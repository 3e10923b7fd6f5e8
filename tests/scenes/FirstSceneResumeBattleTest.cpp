/*
 * Drives the boot with an interrupted battle in the store, from the offer window to the running
 * BattleScene. The fixture seeds the marker, the server time, the pack list and the quest before
 * the boot, because the boot reads them. A no clears the marker and goes on to the usual notice. A
 * yes restores the player's data, mounts the packs and sends get_user_info, and the battle opens
 * only on an answer with code 0. The fake server holds each request until a test answers it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BootSceneTest.h"
#include "battle/BattleScene.h"
#include "data/CharaNameList.h"
#include "data/StageNameList.h"
#include "data/UserData.h"
#include "platform/Purchase.h"
#include "scenes/FirstScene_Download.h"
#include "scenes/FirstScene_ResumeBattle.h"
#include "scenes/FirstScene_Warning.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;

// SetUp stores this as text and the battle's getQuest() is compared with it, so it has to survive
// being dumped and parsed again.
const Json kQuest = Json::object{{"result_code", 0},
                                 {"result", Json::object{{"quest", Json::object{{"wave", 3}}}}}};

// A battle was interrupted on an earlier run: its snapshot and marker are stored.
class FirstSceneResumeBattleTest : public BootSceneTest {
protected:
    void SetUp() override {
        BootSceneTest::SetUp();
        EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
        // The offer depends on this exact number: in BootMarkerTest 10399 and 10401 both boot to
        // the notice.
        store.setIntegerForKey("battle_resume_data_version", 10400);
        // Comes back in the envelope of get_user_info, which shows that the request carries the
        // stored time.
        store.setIntegerForKey("server_time", 1480561000);
        // "../outside" is there to be dropped: only "chara" and "sound" may reach the mount and
        // the file key list, in this order.
        this->store("battle_resume_data1",
                    "{\"file_key_list\": [\"chara\", \"../outside\", \"sound\"]}");
        this->store("battle_resume_data2", kQuest.dump());
    }
    // Boots and waits for the offer.
    void bootToOffer() {
        // The ASSERT macros return from the function they stand in, so this helper has to return
        // void.
        boot();
        ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the offer"));
        ASSERT_NE(localScene<FirstScene_ResumeBattle>(), nullptr);
    }
    // Only the code decides between battle and retry here. The session_id is the same in every
    // answer and is looked for again in the envelope of the next request.
    static Json userInfoAnswer(int code) {
        return Json::object{
            {"result_code", code},
            {"result", Json::object{{"info", Json::object{{"session_id", "resumed-session"}}}}}};
    }
};

TEST_F(FirstSceneResumeBattleTest, OfferAsksWhetherToResume) {
    bootToOffer();
    EXPECT_EQ(shownWindowTexts(), (Texts{"バトルの中断データがあります。再開しますか？\n"
                                         "「いいえ」を選ぶと中断データは削除されます。",
                                         "はい", "いいえ"}));
}

// Covers the refusal up to the first request of the ordinary boot.
TEST_F(FirstSceneResumeBattleTest, NoClearsTheMarkerAndBootsOnAsUsual) {
    bootToOffer();
    ASSERT_TRUE(tapWindowButton("いいえ"));
    ASSERT_TRUE(runUntilLocalScene<FirstScene_Warning>("the notice"));
    restart();
    // Reads 0, not the -1 that NoMarkerStoredShowsTheNotice gets for an absent marker, so the
    // refusal overwrites the key and does not remove it.
    EXPECT_EQ(storedInteger("battle_resume_data_version"), 0);
    EXPECT_FALSE(app->purchase().isStarted());
    EXPECT_EQ(sceneBase<BattleScene>(), nullptr);

    ASSERT_TRUE(runUntilLocalScene<FirstScene_Download>("the download"));
    runFrames(1);
    // The whole list is compared, so a get_user_info sent after the refusal would fail here.
    EXPECT_EQ(server->receivedNames(), Texts{"launch"});
}

// Follows the accepted offer in order: local data and packs first, then the request, then the
// battle, then one more request that uses the new session.
TEST_F(FirstSceneResumeBattleTest, YesRebuildsTheDataFromTheDeviceAndReentersTheBattle) {
    writeMaster("chara_name.tsv", "charaNameID\tcharaName\n11\t剣士\n");
    writeMaster("stage_name.tsv", "stageNameID\tstageName\n5\t森\n");
    // The earlier run stored the player's data; this process starts without it in memory.
    loadPlayerFixture("player.json");
    // Empties the player's data in memory after the fixture was loaded. The count of 0 below makes
    // the later count of 2 proof of a rebuild.
    GameManager::getInstance().initData();
    ASSERT_EQ(UserData::getInstance().getCharaCount(CharaOwnerType::Player), 0);
    bootToOffer();
    ASSERT_TRUE(tapWindowButton("はい"));
    runFrames(1);

    // get_user_info is still unanswered at this point, so both characters can only have come from
    // the device.
    EXPECT_EQ(UserData::getInstance().getCharaCount(CharaOwnerType::Player), 2);

    // One mount carries both packs under "data". The stored list had three entries, and the one
    // that points outside is gone.
    EXPECT_EQ(downloader.mounts,
              (std::vector<Json>{Json::object{{"data", Json::array{"chara", "sound"}}}}));
    EXPECT_EQ(GameManager::getInstance().getFileKeyList(), (Texts{"chara", "sound"}));
    EXPECT_EQ(CharaNameList::getInstance().getName(11), "剣士");
    EXPECT_EQ(StageNameList::getInstance().getName(5), "森");
    // The packs are mounted without the downloader being asked for a check.
    EXPECT_TRUE(downloader.checks.empty());

    // The data is restored and the packs are mounted while this is the only request sent. The
    // ASSERT also guards the look at the pending request below.
    ASSERT_EQ(server->receivedNames(), Texts{"get_user_info"});
    const auto sent = server->pending();
    EXPECT_EQ(
        sent.data(),
        (Json::object{{"device_type", 2},
                      {"system_info", Json::object{{"device_model", app->activity().deviceModel()},
                                                   {"device_name", app->activity().deviceName()},
                                                   {"device_unique_identifier",
                                                    GameManager::getInstance().getUniqueID()}}}}));
    EXPECT_EQ(sent.envelope["server_time"], Json(1480561000));

    server->answer("get_user_info", userInfoAnswer(0));
    ASSERT_TRUE(runUntilScene<BattleScene>("the battle"));
    BattleScene* battle = sceneBase<BattleScene>();
    EXPECT_EQ(battle->getMode(), 2);
    // Equal to the stored snapshot as a whole, with its result_code, and not just to the "quest"
    // part inside it.
    EXPECT_EQ(battle->getQuest(), kQuest);
    // The refusal test finds purchases not started at the notice; on this path they are running by
    // the time the battle is up.
    EXPECT_TRUE(app->purchase().isStarted());
    EXPECT_TRUE(static_cast<bool>(Purchase::getInstance().getPurchaseProductCallback()));
    // The marker is the battle's to clear.
    EXPECT_EQ(storedInteger("battle_resume_data_version"), 10400);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");

    // Any further request would do: it is sent to see which session_id its envelope carries after
    // the answer.
    GameManager::getInstance().sendRequest("get_quest_result", Json::object{});
    runFrames(1);
    EXPECT_EQ(server->lastReceived().envelope["session_id"], Json("resumed-session"));
    EXPECT_EQ(server->receivedNames(), (Texts{"get_user_info", "get_quest_result"}));
}

// Each turn fails the pending request, waits for the retry window and taps OK, which sends the
// request again for the next turn to answer.
TEST_F(FirstSceneResumeBattleTest, EveryFailedAnswerOnlyOffersTheRetry) {
    bootToOffer();
    ASSERT_TRUE(tapWindowButton("はい"));
    // Maintenance would leave for the maintenance scene anywhere else.
    for (const int code : {11, 16}) {
        SCOPED_TRACE(code);
        server->answer("get_user_info", userInfoAnswer(code));
        ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
        EXPECT_EQ(shownWindowTexts(), (Texts{"通信に失敗しました\nリトライします", "OK"}));
        // The resume scene has to stay for both codes, because it is the one that repeats the
        // request.
        EXPECT_NE(localScene<FirstScene_ResumeBattle>(), nullptr);
        ASSERT_TRUE(tapWindowButton("OK"));
    }
    server->answer("get_user_info", userInfoAnswer(0));
    ASSERT_TRUE(runUntilScene<BattleScene>("the battle"));
    // One request from the yes and one from each of the two OK taps make three.
    EXPECT_EQ(server->receivedNames(), (Texts{"get_user_info", "get_user_info", "get_user_info"}));
}

struct LostQuestCase {
    // Also becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    const char* stored;  // "battle_resume_data2"
    Json quest;          // what the battle is handed
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const LostQuestCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ResumeLostQuestTest : public FirstSceneResumeBattleTest,
                            public testing::WithParamInterface<LostQuestCase> {};

// The marker alone makes the offer; the battle is handed what the store gives back, an empty
// value when the quest answer is gone or cannot be read.
TEST_P(ResumeLostQuestTest, YesHandsTheBattleWhatTheStoreGivesBack) {
    // Replaces the quest that SetUp stored, and must come before the boot that reads it.
    store("battle_resume_data2", GetParam().stored);
    bootToOffer();
    ASSERT_TRUE(tapWindowButton("はい"));
    // The answer needs a waiting request, so frames run until one is pending.
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "get_user_info"));
    server->answer("get_user_info", userInfoAnswer(0));
    ASSERT_TRUE(runUntilScene<BattleScene>("the battle"));
    EXPECT_EQ(sceneBase<BattleScene>()->getMode(), 2);
    EXPECT_EQ(sceneBase<BattleScene>()->getQuest(), GetParam().quest);
}

// Text that does not parse gives a null Json, as with the cut-off "{\"result\": ". "[1, 2]" does
// parse and reaches the battle unchanged, although it is not an object.
INSTANTIATE_TEST_SUITE_P(
    StoredQuests, ResumeLostQuestTest,
    testing::Values(LostQuestCase{"Empty", "", Json()},
                    LostQuestCase{"Unreadable", "{\"result\": ", Json()},
                    LostQuestCase{"NotAnObject", "[1, 2]", Json::array{1, 2}}),
    [](const testing::TestParamInfo<LostQuestCase>& info) {
        return std::string(info.param.name);
    });

// A pack list that cannot be read does not stop the mount call: there is still exactly one, with
// an empty list under "data".
TEST_F(FirstSceneResumeBattleTest, UnreadablePackListMountsNothing) {
    store("battle_resume_data1", "{\"file_key_list\": ");
    bootToOffer();
    ASSERT_TRUE(tapWindowButton("はい"));
    runFrames(1);
    EXPECT_EQ(downloader.mounts, (std::vector<Json>{Json::object{{"data", Json::array{}}}}));
    EXPECT_EQ(GameManager::getInstance().getFileKeyList(), Texts{});
}

}  // namespace
