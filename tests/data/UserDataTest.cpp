/*
 * Checks the player state that the server's "user_info" blocks fill, and what of it survives a
 * restart. Most tests send a block through receive(), which takes the same update call as a real
 * response, then read the getters. Values that depend on time are computed from the engine's clock
 * when they are asked for, so the tests set the clock, receive, move the clock and read, in that
 * order. The account codes also go to the encrypted store on disk; restart() separates what is
 * stored from what is only in memory.
 */
#include "data/UserData.h"

#include "platform/Encrypt.h"
#include "support/PlayerDataTest.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace {

// The tests work on the process-wide instance, so they depend on the base fixture for an empty
// start; FreshInstanceIsEmpty shows what that start looks like.
class UserDataTest : public PlayerDataTest {
protected:
    UserData& user = UserData::getInstance();

    // Hands a "user_info" block to the player state, as the response dispatch does.
    void receive(const std::string& userInfo) {
        // The argument has to be a complete JSON object, since it is pasted into the response as
        // it stands.
        user.updateUserData(parse("{\"result\": {\"user_info\": " + userInfo + "}}"));
    }
    // Receives the stamina values at kNow.
    void receiveStamina(int stamina, int maxStamina, int recoveryTime) {
        // The block carries nothing but stamina, so other copied values such as the coins drop to
        // 0. The time of receipt is taken from the clock, which the caller must have set to kNow.
        receive("{\"user_stamina\": " + std::to_string(stamina) + ", \"user_max_stamina\": " +
                std::to_string(maxStamina) + ", \"recovery_time\": " +
                std::to_string(recoveryTime) + "}");
    }
    // The names (digests) of every entry of the engine's key-value store on disk.
    std::set<std::string> storedEntries() const {
        // Reads the file itself rather than asking the store for known keys, so that an entry
        // nobody expected is found too.
        std::ifstream file(engine::UserDefault::getInstance()->getFilePath());
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        const json11::Json store = parse(text);
        std::set<std::string> names;
        for (const auto& entry : store.object_items())
            names.insert(entry.first);
        return names;
    }
};

// User ID 0 still gives three padded groups, and with no teams the selected team is null, which
// callers have to check for.
TEST_F(UserDataTest, FreshInstanceIsEmpty) {
    EXPECT_EQ(user.getUserRank(), 0);
    EXPECT_EQ(user.getStaminaFirst(), 0);
    EXPECT_EQ(user.getCurrentStamina(), 0);
    EXPECT_EQ(user.getUserIDString(), "000.000.000");
    EXPECT_EQ(user.getUserName(), "");
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Player), 0);
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Friend), 0);
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Guest), 0);
    EXPECT_EQ(user.getTeamCount(), 0);
    EXPECT_EQ(user.getSelectedTeam(), nullptr);
    EXPECT_TRUE(user.getCampaignData().empty());
    EXPECT_TRUE(user.mEpisodeMap.empty());
}

// 1234567 splits into 1, 234 and 567 and is padded to "001.234.567". The first group takes
// whatever is left above the millions, so 1234567890 starts with four digits.
TEST_F(UserDataTest, UserIDStringGroupsTheDigitsByThree) {
    const struct {
        int userID;
        const char* text;
    } cases[] = {
        {123456789, "123.456.789"},
        {1234567, "001.234.567"},
        {7, "000.000.007"},
        {1000000, "001.000.000"},
        {1234567890, "1234.567.890"},  // groups are padded, never cut
    };
    for (const auto& c : cases) {
        receive("{\"user_id\": " + std::to_string(c.userID) + "}");
        EXPECT_EQ(user.getUserIDString(), c.text) << c.userID;
    }
}

TEST_F(UserDataTest, UserInfoBlockFillsTheState) {
    receive(R"({"user_id": 123456789, "contact_code": "C-1", "concealed_code": "K-2",
        "user_name": "ミナ", "user_rank": 12, "user_exp": 3400, "user_stamina": 25,
        "user_max_stamina": 40, "recovery_time": 120, "max_chara_box_count": 100,
        "free_gem": 30, "payment_gem": 12, "coin": 50000, "friend_point": 800,
        "set_birthday": true, "tutorial_step": 4, "normal_quest_clear_stage": 10203,
        "now_money": 2400, "limit_chara_box_count": 300})");
    EXPECT_EQ(user.getUserID(), 123456789);
    EXPECT_EQ(user.getContactCode(), "C-1");
    EXPECT_EQ(user.getConcealedCode(), "K-2");
    EXPECT_EQ(user.getUserName(), "ミナ");
    EXPECT_EQ(user.getUserRank(), 12);
    EXPECT_EQ(user.getUserExp(), 3400);
    EXPECT_EQ(user.getStaminaFirst(), 25);
    EXPECT_EQ(user.getMaxStamina(), 40);
    EXPECT_EQ(user.getStaminaRemainingRecoveryTimeFirst(), 120);
    // The block has no timestamp: the state stamps the stamina with the clock's time at receipt,
    // and the recovery is counted from there.
    EXPECT_EQ(user.getStaminaTimestampFirst(), kNow);
    EXPECT_EQ(user.getCharaBoxSize(), 100);
    EXPECT_EQ(user.getFreeGem(), 30);
    EXPECT_EQ(user.getPaymentGem(), 12);
    // The total is the sum of both kinds, 30 free and 12 paid.
    EXPECT_EQ(user.getGem(), 42);
    EXPECT_EQ(user.getCoin(), 50000);
    EXPECT_EQ(user.getFriendPoint(), 800);
    EXPECT_TRUE(user.getBirthdayFlag());
    EXPECT_EQ(user.getTutorialStep(), 4);
    EXPECT_EQ(user.getClearedStage(), 10203);
    EXPECT_EQ(user.getNowMoney(), 2400);
    EXPECT_EQ(user.getLimitCharaBox(), 300);

    // The block is copied whole: what a later block lacks reads as 0, false or empty, but for
    // the account codes, which keep their stored values.
    receive(R"({"user_name": "ミナ", "set_birthday": 1})");
    EXPECT_EQ(user.getCoin(), 0);
    // The block does carry the flag, but as the number 1; only a JSON boolean counts, so it reads
    // as false.
    EXPECT_FALSE(user.getBirthdayFlag());
    EXPECT_EQ(user.getUserID(), 123456789);
    EXPECT_EQ(user.getContactCode(), "C-1");
    EXPECT_EQ(user.getConcealedCode(), "K-2");

    // Gem counts whose sum passes the int32 range wrap as the device's int sum does.
    receive(R"({"free_gem": 2147483647, "payment_gem": 1})");
    // Written as a subtraction because 2147483648 does not fit an int, so its negative can't be
    // written as one int literal.
    EXPECT_EQ(user.getGem(), -2147483647 - 1);
}

TEST_F(UserDataTest, OnlyTheAccountCodesOfTheBlockAreStoredEachUnderItsOwnKey) {
    receive(R"({"user_id": 42, "contact_code": "C-1", "concealed_code": "K-2",
        "user_name": "ミナ", "coin": 50000, "user_stamina": 25})");
    // Drops what is held in memory, so the checks below read what reached the disk.
    restart();  // each code was flushed
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(store.getIntegerForKey("user_id", -1), 42);
    EXPECT_EQ(stored("contact_code"), "C-1");
    EXPECT_EQ(stored("concealed_code"), "K-2");
    // Beside them only the episode progress, which every block saves.
    EXPECT_EQ(storedEntries(),
              (std::set<std::string>{Encrypt::md5("user_id"), Encrypt::md5("contact_code"),
                                     Encrypt::md5("concealed_code"),
                                     Encrypt::md5("episode_quest_data")}));
}

// The key "contact_code" names two separate things here: a flag in the local settings and the
// account code in the encrypted store. Receiving an empty code changes both, while a block without
// the code touches neither.
TEST_F(UserDataTest, EmptyContactCodeTurnsTheLocalFlagOffWithoutSavingTheSettings) {
    user.setBool("contact_code", true);
    receive(R"({"contact_code": "C-1"})");
    EXPECT_TRUE(user.getBool("contact_code", false));
    receive(R"({"user_id": 42})");  // no code received: the flag stays
    EXPECT_TRUE(user.getBool("contact_code", false));

    receive(R"({"contact_code": ""})");
    // Compares the JSON value itself, because getBool with a default of false could not tell a
    // flag set to false from one that was removed.
    EXPECT_EQ(user.getJsonData("contact_code"), json11::Json(false));
    EXPECT_EQ(stored("contact_code"), "");
    // Neither setBool nor the received block wrote the settings out; the flag has changed in
    // memory only.
    EXPECT_EQ(stored("local_json"), "");
}

// A block that lacks an account code must not cost the device its login: the stored code stays
// (also across a restart, when memory starts empty); a code the block carries replaces it.
TEST_F(UserDataTest, AccountCodesAreReplacedOnlyByCodesTheBlockCarries) {
    // Null counts as not carried, so the stored code stays. 0 and "" are values like any other and
    // replace it.
    const struct {
        const char* name;
        const char* block;
        int userID;
        const char* contactCode;
        const char* concealedCode;
    } cases[] = {
        {"NoCodes", R"({"user_name": "ミナ"})", 42, "C-1", "K-2"},
        {"NullCodes", R"({"user_id": null, "contact_code": null, "concealed_code": null})", 42,
         "C-1", "K-2"},
        {"OnlyTheUserID", R"({"user_id": 43})", 43, "C-1", "K-2"},
        {"OnlyTheContactCode", R"({"contact_code": "C-9"})", 42, "C-9", "K-2"},
        {"OnlyTheConcealedCode", R"({"concealed_code": "K-9"})", 42, "C-1", "K-9"},
        {"EmptyCodesReplace", R"({"user_id": 0, "contact_code": "", "concealed_code": ""})", 0, "",
         ""},
    };
    for (const auto& c : cases) {
        // Puts all three codes back before each case, since the case before may have replaced
        // them.
        receive(R"({"user_id": 42, "contact_code": "C-1", "concealed_code": "K-2"})");
        restart();
        // A separate instance that has never received a block, so a code it shows without the
        // block carrying it can only have come from the store.
        UserData fresh;
        fresh.updateUserData(parse(std::string("{\"result\": {\"user_info\": ") + c.block + "}}"));
        EXPECT_EQ(fresh.getUserID(), c.userID) << c.name;
        EXPECT_EQ(fresh.getContactCode(), c.contactCode) << c.name;
        EXPECT_EQ(fresh.getConcealedCode(), c.concealedCode) << c.name;
        // The second restart checks that the kept or replaced codes are on disk as well, not just
        // in the instance that received the block.
        restart();
        EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("user_id", -1), c.userID)
            << c.name;
        EXPECT_EQ(stored("contact_code"), c.contactCode) << c.name;
        EXPECT_EQ(stored("concealed_code"), c.concealedCode) << c.name;
    }
}

// Area events, event stages and campaigns count down from the server's stamp; exchange offers
// end at their end time. Each ends in the second its remaining time reaches 0.
TEST_F(UserDataTest, CountdownRecordsEndAtTheirEndSecond) {
    constexpr int32_t kStamp = 1480560000;
    const struct {
        const char* name;
        int32_t time;         // the duration; the exchange offer ends at kStamp + time
        int32_t clockOffset;  // the device's clock minus kStamp
        int64_t remaining;
    } cases[] = {
        {"Running", 600, 0, 600},  {"OneSecondBeforeTheEnd", 600, 599, 1},
        {"AtTheEnd", 600, 600, 0}, {"OneSecondAfterTheEnd", 600, 601, -1},
        {"TimeZero", 0, 0, 0},     {"ClockBeforeTheStamp", 0, -5, 5},
    };
    for (const auto& c : cases) {
        // Moves the clock rather than the stamp, so the records of a case differ only in how they
        // express their end.
        engine::Clock::setNow(static_cast<time_t>(kStamp) + c.clockOffset);
        UserData::AreaEvent event;
        event.time = c.time;
        event.timestamp_first = kStamp;
        UserData::EventStage stage;
        stage.time = c.time;
        stage.timestamp_first = kStamp;
        const UserData::CampaignData campaign{c.time, kStamp};
        UserData::ExchangeData exchange;
        // The offer holds an end time instead of a duration; adding the stamp gives it the same
        // end as the other records, so one expected value serves all four. At offset 599 that is
        // 600 - 599 = 1 second left.
        exchange.end_time = kStamp + c.time;
        exchange.timestamp_first = 0;  // plays no part

        // Exactly 0 seconds left already counts as ended. With a duration of 0 and a clock 5
        // seconds before the stamp, 5 seconds remain and the record still runs.
        const bool ended = c.remaining <= 0;
        EXPECT_EQ(event.getRemainingSeconds(), c.remaining) << c.name;
        EXPECT_EQ(event.hasEnded(), ended) << c.name;
        EXPECT_EQ(stage.getRemainingSeconds(), c.remaining) << c.name;
        EXPECT_EQ(stage.hasEnded(), ended) << c.name;
        EXPECT_EQ(campaign.getRemainingSeconds(), c.remaining) << c.name;
        EXPECT_EQ(campaign.hasEnded(), ended) << c.name;
        EXPECT_EQ(exchange.getRemainingSeconds(), c.remaining) << c.name;
        EXPECT_EQ(exchange.hasEnded(), ended) << c.name;
    }

    // A stamp and a duration whose sum passes the int32 range still count forward.
    engine::Clock::setNow(kStamp);
    // 1480560000 + 2147483647 is 3628043647, beyond int32. A sum kept in 32 bits would wrap to a
    // negative end time and the campaign would look long over, so the end has to be computed in a
    // wider type.
    const UserData::CampaignData longCampaign{std::numeric_limits<int32_t>::max(), kStamp};
    EXPECT_EQ(longCampaign.getRemainingSeconds(), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(longCampaign.hasEnded());
}

// Receiving a rank looks up its row and sets three limits at once. The blank line and the lone "3"
// are too short to count, so rank 3 takes 24, 300 and 12 from the first full row and ignores the
// later one with 99.
TEST_F(UserDataTest, RankRowSetsTheRankLimits) {
    writeMaster("rank.tsv",
                "rank\tcost\texp\tfriend\n"
                "1\t20\t0\t10\n"
                "2\t22\t100\t11\n"
                " \n"
                "3\n"
                "3\t24\t300\t12\n"
                "3\t99\t999\t99\n"
                "6\t30\t1500\t15\n");
    const struct {
        const char* name;
        int rank;
        int cost, exp, friends;
    } cases[] = {
        {"FirstRow", 1, 20, 0, 10},
        {"ShortRowsAreSkippedAndTheFirstFullRowWins", 3, 24, 300, 12},
        {"LastRow", 6, 30, 1500, 15},
        {"NoRowKeepsTheLimits", 7, 30, 1500, 15},
        {"NoRowForRankZero", 0, 30, 1500, 15},
    };
    // The order of the cases matters: ranks 7 and 0 have no row and expect the limits that rank 6
    // left behind.
    for (const auto& c : cases) {
        receive("{\"user_rank\": " + std::to_string(c.rank) + "}");
        EXPECT_EQ(user.getMaxCost(), c.cost) << c.name;
        EXPECT_EQ(user.getCumExp(), c.exp) << c.name;
        EXPECT_EQ(user.getMaxFriend(), c.friends) << c.name;
    }
}

// No rank table is written here, so the limits set by hand must come through the received rank
// unchanged.
TEST_F(UserDataTest, MissingRankFileKeepsTheLimits) {
    user.setMaxCost(20);
    user.setCumExp(100);
    user.setMaxFriend(10);
    receive(R"({"user_rank": 1})");
    EXPECT_EQ(user.getMaxCost(), 20);
    EXPECT_EQ(user.getCumExp(), 100);
    EXPECT_EQ(user.getMaxFriend(), 10);
}

// One point comes when the received recovery time runs out, then one every 300 seconds. After 400
// seconds with 100 to wait, the first point took 100 and the second 300 more, so 10 becomes 12
// with 0 left; after 101 seconds it is 11 with 299 left. The result stays between 0 and the
// maximum, even when more than the maximum was received. A clock set back lowers the value: at
// -600, (-600 + 200) / 300 cut toward zero is -1 and gives 9, where rounding down would give 8.
TEST_F(UserDataTest, StaminaClock) {
    const struct {
        const char* name;
        int stamina, maxStamina, recoveryTime;
        int elapsed;
        int current, remaining;
    } cases[] = {
        {"AtReceipt", 10, 50, 100, 0, 10, 100},
        {"OneSecondBeforeThePoint", 10, 50, 100, 99, 10, 1},
        {"AtThePoint", 10, 50, 100, 100, 11, 0},
        {"OneSecondAfterThePoint", 10, 50, 100, 101, 11, 299},
        {"OnePointEvery300Seconds", 10, 50, 100, 400, 12, 0},
        {"CappedAtMax", 10, 50, 100, 100000, 50, 0},
        {"ReceivedAboveMax", 60, 50, 100, 0, 50, 100},
        {"ClockBeforeReceiptTruncatesTowardZero", 10, 50, 100, -600, 9, 100},
        {"ClockBeforeReceiptRemainderTakesTheSign", 10, 50, 100, -601, 9, 101},
        {"ClockFarBeforeReceipt", 10, 50, 100, -1000, 8, 200},
        {"NeverBelowZero", 0, 50, 100, -600, 0, 100},
        {"RecoveryTimeAboveOnePeriodTruncates", 10, 50, 350, 0, 10, 50},
        {"NegativeRemainderShowsZero", 10, 50, -400, 0, 12, 0},
    };
    for (const auto& c : cases) {
        // The case before moved the clock, and receipt stamps the stamina with the current time,
        // so the clock goes back to kNow before the block arrives.
        engine::Clock::setNow(kNow);
        receiveStamina(c.stamina, c.maxStamina, c.recoveryTime);
        // Only the clock moves between receipt and reading: no block and no timer tick is needed
        // for the points to appear.
        engine::Clock::setNow(kNow + c.elapsed);
        EXPECT_EQ(user.getCurrentStamina(), c.current) << c.name;
        EXPECT_EQ(user.getStaminaRemainingRecoveryTime(), c.remaining) << c.name;
    }
}

}  // namespace
