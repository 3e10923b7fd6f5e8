/*
 * Feeds hand-made server answers to the game manager and checks which data holders change, what
 * gets stored and what a clear leaves behind. updateData() takes a whole answer and passes each
 * block under "result" to its holder; character blocks are then completed from the master table,
 * and gacha offers are expired by the server's time. The holders are singletons, so tests that
 * loop over cases call initData() between them. Tests of stored data call restart() and then read
 * the encrypted store, directly or through loadData().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/FriendPointInfo.h"
#include "data/GachaInfo.h"
#include "data/GemInfo.h"
#include "data/LoginBonusInfo.h"
#include "data/UserData.h"
#include "support/PlayerDataTest.h"

namespace {

using json11::Json;

// The response dispatch and the data lifecycle on the enciphered store of the app's Android
// side.
class GameManagerDispatchTest : public PlayerDataTest {
protected:
    // Wraps blocks in the envelope of a successful answer. The time defaults to the fixture's
    // kNow, so offers and timed events are judged at that moment unless a test passes a later one.
    static Json answer(const Json::object& result, int serverTime = static_cast<int>(kNow)) {
        return Json::object{{"result_code", 0}, {"server_time", serverTime}, {"result", result}};
    }
    // A block with one record. The first number identifies the owned character, the second its row
    // in the master table: charaBlock(900, 31) is record 900 of character 31. No rarity is sent,
    // so a rarity found later must come from the master table.
    static Json charaBlock(int uniqueID, int charaID) {
        return Json::object{
            {"data",
             Json::array{Json::object{
                 {"id", uniqueID}, {"chara_id", charaID}, {"user_id", 500}, {"level", 1}}}}};
    }
    // The offers differ only in ID and end date. Category 2 is the one the tests read back as
    // GachaData::Category::Rare.
    static Json gachaOffer(int id, const char* endDate) {
        return Json::object{{"id", id},
                            {"category", 2},
                            {"playlimit", 10},
                            {"start_date_time", "2016-11-01 00:00:00"},
                            {"end_date_time", endDate},
                            {"show", 1}};
    }
    // Both are references to process-wide singletons, so a change made through the manager is
    // visible through the user data at once, and values stay until something resets them.
    GameManager& manager = GameManager::getInstance();
    UserData& user = UserData::getInstance();
};

// Two ways of having no usable result: the block sits beside "result" level fields instead of
// inside it, or "result" is null. The coin value set beforehand would turn into 9 if the misplaced
// block were read, or 0 if the null were taken for an empty block.
TEST_F(GameManagerDispatchTest, AnswerWithoutResultChangesNothing) {
    manager.setBattleCoin(5);
    manager.updateData(
        Json::object{{"result_code", 0}, {"quest_result", Json::object{{"total_money", 9}}}});
    manager.updateData(Json::object{{"result_code", 0}, {"result", nullptr}});
    EXPECT_EQ(manager.getBattleCoin(), 5);
}

TEST_F(GameManagerDispatchTest, NullBlocksAreSkipped) {
    manager.updateData(answer({{"user_info", Json::object{{"user_name", "Mira"}}}}));
    manager.setBattleCoin(5);
    // A null block counts as absent, in contrast to an empty object, which does reset its holder.
    // The name and the coins set above would be lost if null were handed on.
    manager.updateData(answer({{"user_info", nullptr}, {"quest_result", nullptr}}));
    EXPECT_EQ(user.getUserName(), "Mira");
    EXPECT_EQ(manager.getBattleCoin(), 5);
}

// The numbers are all different, so a value that ends up in the wrong field fails the test. The
// character list must keep the order of the answer, 31 before 7.
TEST_F(GameManagerDispatchTest, QuestResultFillsTheBattleValues) {
    manager.updateData(answer(
        {{"quest_result", Json::object{{"total_money", 1200},
                                       {"total_exp", 340},
                                       {"gem", 2},
                                       {"friend_point", 15},
                                       {"is_rank_up", true},
                                       {"before_rank", 4},
                                       {"now_rank", 5},
                                       {"chara", Json::array{Json::object{{"chara_id", 31}},
                                                             Json::object{{"chara_id", 7}}}}}}}));
    EXPECT_EQ(manager.getBattleCoin(), 1200);
    EXPECT_EQ(manager.getBattleExp(), 340);
    EXPECT_EQ(manager.getBattleGem(), 2);
    EXPECT_EQ(manager.getBattleFriendPoint(), 15);
    EXPECT_TRUE(manager.getBattleResultRankUp());
    EXPECT_EQ(manager.getBattleResultBeforeRank(), 4);
    EXPECT_EQ(manager.getBattleResultAfterRank(), 5);
    // Stops the test on a wrong count, since the next two lines read entries 0 and 1.
    ASSERT_EQ(manager.getBattleMonsterCharaIDCount(), 2);
    EXPECT_EQ(manager.getBattleMonsterCharaID(0), 31);
    EXPECT_EQ(manager.getBattleMonsterCharaID(1), 7);

    // An empty block (present, not null) resets every value and empties the list.
    manager.updateData(answer({{"quest_result", Json::object{{"chara", Json::array{}}}}}));
    // The second block names none of these fields, so the 1200 coins and the rank-up of the first
    // answer must give way to defaults and not linger.
    EXPECT_EQ(manager.getBattleCoin(), 0);
    EXPECT_FALSE(manager.getBattleResultRankUp());
    EXPECT_EQ(manager.getBattleResultAfterRank(), 0);
    EXPECT_EQ(manager.getBattleMonsterCharaIDCount(), 0);
}

// Each character block, on its own, refreshes its list and then the master columns of the
// listed records.
TEST_F(GameManagerDispatchTest, CharacterBlocksFillTheMasterColumnsOfTheirList) {
    // The table must be in place before the update, which looks the rarity up while it handles the
    // answer. Columns are separated by tabs under a header line.
    writeMaster("chara_data.tsv", "charaID\trarity\n31\t5\n");
    struct Case {
        const char* block;
        CharaOwnerType owner;
    } cases[] = {{"chara_info", CharaOwnerType::Player},
                 {"friend_info", CharaOwnerType::Friend},
                 {"guest_info", CharaOwnerType::Guest}};
    for (const Case& c : cases) {
        // Emptying the lists first makes each block prove itself alone, without records left by
        // the case before.
        manager.initData();
        manager.updateData(answer({{c.block, charaBlock(900, 31)}}));
        ASSERT_EQ(user.getCharaCount(c.owner), 1) << c.block;
        EXPECT_EQ(user.getChara(0, c.owner)->getCharaID(), 31) << c.block;
        EXPECT_EQ(user.getChara(0, c.owner)->getRarity(), 5) << c.block;
    }
}

TEST_F(GameManagerDispatchTest, LoginBonusBlockStoresTheLoginDayContinuity) {
    manager.updateData(answer({{"login_bonus_info", Json::object{{"login_day_continuity", 6}}}}));
    EXPECT_EQ(user.getLoginDayContinuity(), 6);
    restart();
    // Read straight from the encrypted store after the restart and without loadData(), so the 6
    // shows that the update wrote the value out and did not just keep it in memory.
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("login_day_continuity", 0), 6);
}

TEST_F(GameManagerDispatchTest, GachaExpiryRunsWithTheServerTimeWithoutAGachaBlock) {
    // Both offers are open at kNow. The next answer carries no blocks but a time 7 * 86400 =
    // 604800 seconds later, which lies past 5 December and before 20 December. Only offer 1 has
    // ended by then, so offer 2 moves up to index 0.
    manager.updateData(answer({{"gacha_info", Json::array{gachaOffer(1, "2016-12-05 12:00:00"),
                                                          gachaOffer(2, "2016-12-20 12:00:00")}}}));
    ASSERT_EQ(GachaInfo::getInstance().getCount(GachaData::Category::Rare), 2);
    // The device's clock has not moved; the server's has, past the first offer's end.
    manager.updateData(answer({}, static_cast<int>(kNow) + 7 * 86400));
    ASSERT_EQ(GachaInfo::getInstance().getCount(GachaData::Category::Rare), 1);
    EXPECT_EQ(GachaInfo::getInstance().getData(GachaData::Category::Rare, 0)->getID(), 2);
}

// The shop ID is found by product key: "gem_a" leads to 3. A limit of -1 must come through as sent
// and not be raised to zero.
TEST_F(GameManagerDispatchTest, GemBlockReplacesTheGemShop) {
    manager.updateData(answer(
        {{"gem_info", Json::object{{"limit_money", -1},
                                   {"data", Json::array{Json::object{{"id", 3},
                                                                     {"product_key", "gem_a"},
                                                                     {"payment_gem", 100},
                                                                     {"free_gem", 20}}}}}}}));
    ASSERT_EQ(GemInfo::getInstance().getDataCount(), 1);
    EXPECT_EQ(GemInfo::getInstance().getShopID("gem_a"), 3);
    EXPECT_EQ(GemInfo::getInstance().getLimitMoney(), -1);
}

// Fills the sections from one large answer, clears them and then looks twice: first at the holders
// that live only in memory, then at the stored ones after a restart and a load. The episode
// progress is the exception that has to survive. A new stored section needs an entry in the answer
// and a check at the end.
TEST_F(GameManagerDispatchTest, ClearAllDataThenLoadLeavesTheStoredSectionsEmpty) {
    manager.updateData(answer({
        {"chara_info", charaBlock(900, 31)},
        {"friend_info", charaBlock(901, 32)},
        {"team_info",
         Json::object{{"using_team", 1}, {"data", Json::array{Json::object{{"team_id", 1}}}}}},
        {"gift_info", Json::object{{"data", Json::array{Json::object{{"gift_id", 4}}}}}},
        {"mission_info", Json::object{{"data", Json::array{Json::object{
                                                   {"id", 3}, {"mission_id", 30}, {"type", 1}}}}}},
        {"gacha_info", Json::array{gachaOffer(1, "2016-12-20 12:00:00")}},
        {"event",
         Json::object{{"area_event", Json::array{Json::object{{"id", 7}, {"time", 600}}}}}},
        {"exchange_info", Json::object{{"data", Json::array{Json::object{{"exchange_id", 5}}}}}},
        {"library_info",
         Json::object{{"data", Json::array{Json::object{{"id", 31}, {"flag", 2}}}}}},
        {"gem_info", Json::object{{"limit_money", 5000},
                                  {"data", Json::array{Json::object{{"product_key", "a"}}}}}},
        {"menu_campaign", Json::array{Json::object{{"event_type", 1}, {"time", 600}}}},
        {"login_bonus_info", Json::object{{"login_day", 3},
                                          {"login_day_continuity", 2},
                                          {"bonus_chara_id", 31},
                                          {"data", Json::array{Json::object{}}}}},
        {"friend_point_info",
         Json::object{{"friend_user", 2}, {"guest_user", 1}, {"get_point", 25}}},
        {"user_info", Json::object{{"episode_quest_data",
                                    Json::array{Json::object{{"area_id", 2},
                                                             {"clear_stage", Json::array{201}}}}}}},
    }));
    // These checks make sure that the answer really filled something; otherwise the empty sections
    // further down would prove nothing.
    ASSERT_GT(user.getCharaCount(CharaOwnerType::Player), 0);
    ASSERT_GT(user.getGiftCount(), 0);
    ASSERT_FALSE(user.getPictureBookData().empty());
    ASSERT_FALSE(user.getCampaignData().empty());
    ASSERT_FALSE(user.mEpisodeMap.empty());

    manager.clearAllData();
    // The holders without a stored copy emptied themselves as their update does.
    LoginBonusInfo& bonus = LoginBonusInfo::getInstance();
    EXPECT_TRUE(bonus.getLoginBonusData().empty());
    EXPECT_EQ(bonus.getLoginDay(), 0);
    EXPECT_EQ(bonus.getLoginDayContinuity(), 0);
    EXPECT_EQ(bonus.getBounusCharaID(), 0);
    const FriendPointInfo& points = FriendPointInfo::getInstance();
    EXPECT_EQ(points.getFriendUser(), 0);
    EXPECT_EQ(points.getGuestUser(), 0);
    EXPECT_EQ(points.getFriendPoint(), 0);
    EXPECT_EQ(GemInfo::getInstance().getLimitMoney(), 0);

    // Loading after the restart brings back whatever is still stored, so a section that was
    // emptied in memory but not in the store would show up again here.
    restart();
    manager.loadData();
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Player), 0);
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Friend), 0);
    EXPECT_EQ(user.getTeamCount(), 0);
    EXPECT_EQ(user.getGiftCount(), 0);
    // Counts are not negative, so a sum of zero means that both mission lists are empty.
    EXPECT_EQ(user.getMission1Count() + user.getMission2Count(), 0);
    EXPECT_EQ(GachaInfo::getInstance().getCount(GachaData::Category::Rare), 0);
    EXPECT_TRUE(user.getAreaEventData().empty());
    EXPECT_TRUE(user.getExchangeData().empty());
    EXPECT_TRUE(user.getPictureBookData().empty());
    EXPECT_TRUE(user.getCampaignData().empty());
    EXPECT_EQ(GemInfo::getInstance().getDataCount(), 0);
    // The episode progress is no cache: a clear keeps it, stored, for a next login answer that
    // does not resend it.
    ASSERT_EQ(user.mEpisodeMap.count(2), 1u);
    // The subscript of a std::map inserts an empty entry for an unknown key, which is why the
    // count of area 2 is checked first.
    EXPECT_EQ(user.mEpisodeMap[2].clear_stage, std::vector<int32_t>{201});
}

// Each block of an answer reaches the holder that takes it.
TEST_F(GameManagerDispatchTest, EveryBlockReachesItsHolder) {
    // A block name, a value for it and a test of its holder. The test is a function and not a
    // stored result because it runs twice, before and after the update.
    struct Case {
        const char* block;
        Json value;
        std::function<bool()> received;
    };
    const std::vector<Case> cases = {
        {"user_info", Json::object{{"user_name", "ミナ"}},
         [this] { return user.getUserName() == "ミナ"; }},
        {"chara_info", charaBlock(900, 31),
         [this] { return user.getCharaCount(CharaOwnerType::Player) == 1; }},
        {"friend_info", charaBlock(901, 32),
         [this] { return user.getCharaCount(CharaOwnerType::Friend) == 1; }},
        {"guest_info", charaBlock(902, 33),
         [this] { return user.getCharaCount(CharaOwnerType::Guest) == 1; }},
        {"team_info",
         Json::object{{"using_team", 0}, {"data", Json::array{Json::object{{"team_id", 0}}}}},
         [this] { return user.getTeamCount() == 1; }},
        {"gift_info", Json::object{{"data", Json::array{Json::object{{"id", 4}}}}},
         [this] { return user.getGiftCount() == 1; }},
        {"mission_info",
         Json::object{
             {"data", Json::array{Json::object{{"id", 3}, {"mission_id", 30}, {"type", 1}}}}},
         [this] { return user.getMission1Count() == 1; }},
        {"gem_info", Json::object{{"data", Json::array{Json::object{{"product_key", "a"}}}}},
         [] { return GemInfo::getInstance().getDataCount() == 1; }},
        {"event", Json::object{{"area_event", Json::array{Json::object{{"id", 7}, {"time", 600}}}}},
         [this] { return user.getAreaEventData().count(7) == 1; }},
        {"menu_campaign", Json::array{Json::object{{"event_type", 1}, {"time", 600}}},
         [this] { return user.getCampaignData().count(1) == 1; }},
        {"exchange_info", Json::object{{"data", Json::array{Json::object{{"exchange_id", 5}}}}},
         [this] { return user.getExchangeData().count(5) == 1; }},
        {"library_info", Json::object{{"data", Json::array{Json::object{{"id", 31}, {"flag", 2}}}}},
         [this] { return user.getPictureBookData().count(31) == 1; }},
        {"login_bonus_info", Json::object{{"login_day", 3}},
         [] { return LoginBonusInfo::getInstance().getLoginDay() == 3; }},
        {"friend_point_info", Json::object{{"get_point", 25}},
         [] { return FriendPointInfo::getInstance().getFriendPoint() == 25; }},
        {"gacha_info", Json::array{gachaOffer(1, "2016-12-20 12:00:00")},
         [] { return GachaInfo::getInstance().getCount(GachaData::Category::Rare) == 1; }},
        {"quest_result", Json::object{{"total_money", 9}},
         [this] { return manager.getBattleCoin() == 9; }},
    };
    // Each case starts from emptied holders, and the battle coins are set to 0 explicitly for the
    // quest_result case, which expects 9. The check before the update rules out a pass on leftover
    // data; the block name in the message tells which case failed.
    for (const Case& c : cases) {
        manager.initData();
        manager.setBattleCoin(0);
        ASSERT_FALSE(c.received()) << c.block;
        manager.updateData(answer({{c.block, c.value}}));
        EXPECT_TRUE(c.received()) << c.block;
    }
}

// The box and the friends' leaders of one answer both get their master columns.
TEST_F(GameManagerDispatchTest, TwoCharacterBlocksInOneAnswerFillBothLists) {
    // The two characters have different rarities, 5 and 4, so a mix-up between the lists would
    // show. The test fails if the master columns are filled for only one of the two lists when
    // both arrive together.
    writeMaster("chara_data.tsv", "charaID\trarity\n31\t5\n32\t4\n");
    manager.updateData(
        answer({{"chara_info", charaBlock(900, 31)}, {"friend_info", charaBlock(901, 32)}}));
    ASSERT_EQ(user.getCharaCount(CharaOwnerType::Player), 1);
    ASSERT_EQ(user.getCharaCount(CharaOwnerType::Friend), 1);
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Player)->getRarity(), 5);
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Friend)->getRarity(), 4);
}

// The Java method is replaced by one with a fixed answer, and the manager has to pass that answer
// on. Trying both values keeps a constant result from passing.
TEST_F(GameManagerDispatchTest, SignatureTestAnswersWhatTheAndroidSideSays) {
    for (const bool valid : {true, false}) {
        // The descriptor names three String parameters and a boolean result; it has to match the
        // signature the C++ side looks up. The second round registers the method again, and its
        // answer must take over from the first.
        app->runtime().registerBooleanMethod(
            "jp/co/velta/hollowick/RSA", "verifySignature",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
            [valid](const host::JavaCall&) { return valid; });
        EXPECT_EQ(manager.verifyDataSignature(), valid);
    }
}

TEST_F(GameManagerDispatchTest, SignatureTestFailsWithoutTheDataFile) {
    EXPECT_FALSE(manager.verifyDataSignature());
}

}  // namespace
