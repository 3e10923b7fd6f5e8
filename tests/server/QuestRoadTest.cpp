#include <gtest/gtest.h>

#include <string>

#include "json/Json.h"
#include "tests/server/GameServerTest.h"
#include "tools/game-server/GameState.h"
#include "tools/game-server/JsonHelpers.h"

namespace {

using game_server::overlay;
using game_server_test::kStart;
using json11::Json;

// The starting player with full stamina, a friend and an event of two hours; three story stages
// of 5 stamina, 40 coins and 30 exp, an event stage beside them, and ranks whose next one needs
// 10 exp more than the table's (the header's step at rank 1) and 12 at 2; a guest.
game_server::AnswerTemplates questContent() {
    game_server::AnswerTemplates templates;
    Json::object start = game_server_test::startingPlayer(20);
    start["friend_info"] = Json::object{
        {"data",
         Json::array{Json::object{
             {"id", 2001}, {"user_id", 100000002}, {"accepted", true}, {"played_ago", 600}}}}};
    start["event"] = Json::object{
        {"event_stage", Json::array{Json::object{
                            {"area_id", 50}, {"clear_stage", Json::array{}}, {"ends_in", 7200}}}}};
    templates.set("new_player", start);
    auto stage = [](bool story) {
        return Json::object{{"main_story", story},
                            {"stamina", 5},
                            {"exp", 30},
                            {"coin", 40},
                            {"answer", Json::object{{"quest_info", "waves"}}}};
    };
    templates.set("quests", Json::object{{"1", stage(true)},
                                         {"2", stage(true)},
                                         {"3", stage(true)},
                                         {"1001", overlay(stage(false), {{"event_area", 50}})}});
    templates.set("ranks", Json::object{{"1", Json::object{{"exp", 50}, {"stamina", 20}}},
                                        {"2", Json::object{{"exp", 60}, {"stamina", 22}}},
                                        {"3", Json::object{{"exp", 400}, {"stamina", 25}}}});
    templates.set(
        "login",
        Json::object{{"guest_info",
                      Json::object{{"data", Json::array{Json::object{{"id", 1001},
                                                                     {"user_id", 200000001},
                                                                     {"played_ago", 3600}}}}}}});
    return templates;
}

// The server's player, its tutorial played, on the quests' content.
class QuestRoadTest : public game_server_test::GameServerTest {
protected:
    game_server::AnswerTemplates content() const override { return questContent(); }
    void SetUp() override {
        GameServerTest::SetUp();
        makePlayer();
    }
    // A quest of the stage started and won; the result's answer.
    Json play(int stageID) {
        EXPECT_EQ(post("start_quest", Json::object{{"stage_data_id", stageID}})["result_code"]
                      .int_value(),
                  0)
            << stageID;
        return post("get_quest_result", Json::object{{"stage_data_id", stageID}});
    }
    int clearedStage() {
        return post("keep_alive")["result"]["user_info"]["normal_quest_clear_stage"].int_value();
    }
};

TEST_F(QuestRoadTest, TheResultTellsWhatWasPaidAndTheRankItRaised) {
    post("login");
    struct Case {
        const char* what;
        bool rankUp;
        int rankBefore;
        int rankAfter;
        int maxStamina;
    };
    // 30 exp a quest against 60 for rank 2 and 72 for rank 3.
    const Case cases[] = {
        {"30 exp: rank 1 stays", false, 1, 1, 20},
        {"60 exp: rank 2", true, 1, 2, 22},
        {"90 exp: rank 3, short of rank 4 that has no row", true, 2, 3, 25},
        {"120 exp: no rank beyond the table", false, 3, 3, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        now += 300 * 20;
        const Json answer = play(1);
        ASSERT_EQ(answer["result_code"].int_value(), 0);
        const Json& paid = answer["result"]["quest_result"];
        EXPECT_EQ(paid["total_money"].int_value(), 40);
        EXPECT_EQ(paid["total_exp"].int_value(), 30);
        EXPECT_TRUE(paid["chara"].is_array());
        EXPECT_EQ(paid["chara"].array_items().size(), 0u);
        EXPECT_EQ(paid["gem"].int_value(), 0) << "no area-clear screen";
        EXPECT_EQ(paid["is_rank_up"].bool_value(), c.rankUp);
        EXPECT_EQ(paid["before_rank"].int_value(), c.rankBefore);
        EXPECT_EQ(paid["now_rank"].int_value(), c.rankAfter);
        const Json& user = answer["result"]["user_info"];
        EXPECT_EQ(user["user_rank"].int_value(), c.rankAfter);
        EXPECT_EQ(user["user_max_stamina"].int_value(), c.maxStamina);
        // A new rank fills the stamina the quest spent.
        EXPECT_EQ(user["user_stamina"].int_value(), c.rankUp ? c.maxStamina : c.maxStamina - 5);

        // Asked again after a lost answer: the same block, nothing paid again.
        const Json again = post("get_quest_result", Json::object{{"stage_data_id", 1}});
        EXPECT_EQ(again["result"]["quest_result"], paid);
        EXPECT_EQ(again["result"]["user_info"]["coin"], user["coin"]);
    }
}

TEST_F(QuestRoadTest, ClearingTheNextStoryStageOpensTheOneAfter) {
    post("login");
    EXPECT_EQ(post("login")["result"]["user_info"]["normal_quest_clear_stage"].int_value(), 0);
    struct Case {
        int stageID;
        int cleared;
    };
    // A stage ahead of the story, one cleared again and an event stage move nothing.
    const Case cases[] = {{2, 0}, {1, 1}, {1, 1}, {2, 2}, {1001, 2}, {3, 3}};
    for (const Case& c : cases) {
        now += 300 * 20;
        const Json answer = play(c.stageID);
        EXPECT_EQ(answer["result"]["user_info"]["normal_quest_clear_stage"].int_value(), c.cleared)
            << c.stageID;
    }
    EXPECT_EQ(post("login")["result"]["user_info"]["normal_quest_clear_stage"].int_value(), 3);
}

TEST_F(QuestRoadTest, TheEventRunsForItsTimeAndKeepsItsClearedStages) {
    const Json login = post("login");
    const Json& event = login["result"]["event"]["event_stage"][0];
    EXPECT_EQ(event["area_id"].int_value(), 50);
    EXPECT_EQ(event["time"].int_value(), 7200);
    EXPECT_TRUE(event["ends_in"].is_null());

    now += 3600;
    EXPECT_TRUE(play(1)["result"]["event"].is_null()) << "a story stage leaves the event be";
    const Json cleared = play(1001);
    EXPECT_EQ(cleared["result"]["event"]["event_stage"][0]["time"].int_value(), 3600);
    EXPECT_EQ(cleared["result"]["event"]["event_stage"][0]["clear_stage"], Json(Json::array{1001}));
    EXPECT_EQ(cleared["result"]["user_info"]["normal_quest_clear_stage"].int_value(), 1);
    now += 300 * 20;
    play(1001);
    now += 3600;
    const Json later = post("login")["result"]["event"]["event_stage"][0];
    EXPECT_EQ(later["clear_stage"], Json(Json::array{1001})) << "once";
    EXPECT_EQ(later["time"].int_value(), 0) << "ended";
}

// The event, 7200 seconds long, takes a clear at its end second and none after it.
TEST_F(QuestRoadTest, AnEventTakesClearsThroughItsEndSecond) {
    for (const int64_t at : {kStart + 7200, kStart + 7201}) {
        now = kStart;
        SetUp();
        post("login");
        now = at;
        const Json event = play(1001)["result"]["event"]["event_stage"][0];
        EXPECT_EQ(event["clear_stage"].array_items().size(), at == kStart + 7200 ? 1u : 0u)
            << at - kStart;
        EXPECT_EQ(event["time"].int_value(), 0) << at - kStart;
    }
}

// The teams go only with answers that open a session or change them: any other rebuilds the
// app's teams without the helper it chose for the quest.
TEST_F(QuestRoadTest, OnlyAnswersThatOpenASessionOrChangeTheTeamsCarryThem) {
    EXPECT_FALSE(post("login")["result"]["team_info"].is_null());
    const Json changed =
        post("change_team",
             Json::object{{"team_info",
                           Json::object{{"using_team", 0},
                                        {"data", post("login")["result"]["team_info"]["data"]}}}});
    EXPECT_FALSE(changed["result"]["team_info"].is_null());
    const Json named = post(
        "change_team_name",
        Json::object{{"team_info", Json::array{Json::object{{"team_id", 0}, {"name", "あか"}}}}});
    EXPECT_EQ(named["result"]["team_info"]["data"][0]["team_name"].string_value(), "あか");
    for (const char* api :
         {"start_quest", "get_quest_result", "keep_alive", "give_up_quest", "get_mission_list"}) {
        const Json answer = post(api, Json::object{{"stage_data_id", 1}});
        EXPECT_TRUE(answer["result"]["team_info"].is_null()) << api;
    }
}

TEST_F(QuestRoadTest, AResumedBattleGetsASessionAndItsQuestsResult) {
    post("login", device("phone"));
    now += 300 * 20;
    ASSERT_EQ(post("start_quest", Json::object{{"stage_data_id", 1}})["result_code"].int_value(),
              0);
    // The app ends in the battle; its next start resumes it without a session.
    EXPECT_EQ(resume("another phone")["result_code"].int_value(), 5);
    EXPECT_EQ(resume("")["result_code"].int_value(), 5);
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 5);

    const Json resumed = resume("phone");
    ASSERT_EQ(resumed["result_code"].int_value(), 0);
    EXPECT_FALSE(session.empty());
    EXPECT_EQ(resumed["session_id"].string_value(), session);
    for (const char* block : {"user_info", "chara_info", "team_info"})
        EXPECT_FALSE(resumed["result"][block].is_null()) << block;
    EXPECT_EQ(resumed["result"]["user_info"]["user_stamina"].int_value(), 15);
    EXPECT_FALSE(resumed["result"]["info"]["cache_clear"].bool_value());

    const Json result = post("get_quest_result", Json::object{{"stage_data_id", 1}});
    ASSERT_EQ(result["result_code"].int_value(), 0);
    EXPECT_EQ(result["result"]["quest_result"]["total_money"].int_value(), 40);
    EXPECT_EQ(result["result"]["user_info"]["coin"].int_value(), 140);
    EXPECT_EQ(result["result"]["user_info"]["user_stamina"].int_value(), 15) << "spent once";

    // The session a login gives ends the resumed one. The resume brought the helper list's
    // blocks as the login brings them.
    const std::string resumedSession = session;
    const Json login = post("login", device("phone"));
    EXPECT_NE(session, resumedSession);
    for (const char* block : {"friend_info", "guest_info"}) {
        EXPECT_FALSE(resumed["result"][block]["data"].array_items().empty()) << block;
        EXPECT_EQ(resumed["result"][block], login["result"][block]) << block;
    }
}

// A server started anew holds no quest: the resumed battle's result is taken for the stage it
// names if the player has it open, its stamina spent then as a start spends it, and once in the
// server's life. Anything else is refused with the code by which the result screen goes home.
TEST_F(QuestRoadTest, AServerStartedAnewTakesTheResumedBattlesResultOnceForAnOpenStage) {
    struct Case {
        const char* what;
        int stageID;
        // Seconds the clock goes on before the resume.
        int64_t later;
        // Quests of stage 1 started and given up before the resume, 5 stamina each.
        int spentQuests;
        int code;
        int coin;
        int stamina;
    };
    const Case cases[] = {
        {"the story's next stage", 1, 0, 0, 0, 140, 15},
        {"a running event's stage", 1001, 0, 0, 0, 140, 15},
        {"an event's stage at its end second", 1001, 7200, 0, 0, 140, 15},
        {"a stage ahead of the story", 2, 0, 0, 1, 100, 20},
        {"a stage of no quest", 99, 0, 0, 1, 100, 20},
        {"an event's stage past its end", 1001, 7201, 0, 1, 100, 20},
        {"too little stamina", 1, 0, 4, 1, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        now = kStart;
        startServer();
        makePlayer();
        if (c.spentQuests > 0) {
            post("login", device("phone"));
            for (int i = 0; i < c.spentQuests; ++i) {
                post("start_quest", Json::object{{"stage_data_id", 1}});
                post("give_up_quest");
            }
        }
        now += c.later;
        ASSERT_EQ(resume("phone")["result_code"].int_value(), 0);
        const Json result = post("get_quest_result", Json::object{{"stage_data_id", c.stageID}});
        EXPECT_EQ(result["result_code"].int_value(), c.code);
        EXPECT_EQ(heldCoin(), c.coin);
        EXPECT_EQ(heldStamina(), c.stamina);
        if (c.code != 0)
            continue;
        const Json again = post("get_quest_result", Json::object{{"stage_data_id", c.stageID}});
        EXPECT_EQ(again["result"]["quest_result"], result["result"]["quest_result"]);
        EXPECT_EQ(heldCoin(), c.coin) << "asked again: paid once";
    }
}

// However often a session is resumed and its battle given up, the server pays the result of a
// battle it never started once.
TEST_F(QuestRoadTest, ResumingAgainAndAgainIsPaidOnce) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(resume("phone")["result_code"].int_value(), 0);
        post("get_quest_result", Json::object{{"stage_data_id", 1}});
        EXPECT_EQ(post("give_up_quest")["result_code"].int_value(), 0);
        now += 300 * 20;
    }
    EXPECT_EQ(heldCoin(), 140);
    EXPECT_EQ(clearedStage(), 1);

    // The result a resumed session was paid stays given again, also after another resume.
    ASSERT_EQ(resume("phone")["result_code"].int_value(), 0);
    ASSERT_EQ(post("start_quest", Json::object{{"stage_data_id", 2}})["result_code"].int_value(),
              0);
    const Json paid = post("get_quest_result", Json::object{{"stage_data_id", 2}});
    ASSERT_EQ(resume("phone")["result_code"].int_value(), 0);
    const Json again = post("get_quest_result", Json::object{{"stage_data_id", 2}});
    EXPECT_EQ(again["result_code"].int_value(), 0);
    EXPECT_EQ(again["result"]["quest_result"], paid["result"]["quest_result"]);
    EXPECT_EQ(heldCoin(), 180);
}

// The device that resumed holds the player; a second resume of another is refused.
TEST_F(QuestRoadTest, TheFirstDeviceToResumeHoldsThePlayer) {
    ASSERT_EQ(resume("phone")["result_code"].int_value(), 0);
    EXPECT_EQ(resume("another phone")["result_code"].int_value(), 5);
    EXPECT_EQ(resume("phone")["result_code"].int_value(), 0);
}

// Only a request without a session resumes: one with a session that is not the current one is
// refused and leaves the live session as it was.
TEST_F(QuestRoadTest, AGetUserInfoWithAnotherSessionIsRefused) {
    post("login", device("phone"));
    const std::string live = session;
    for (const std::string& other : {std::string("stale-session-1234"), live + "x"}) {
        const Json refused = postWithSession("get_user_info", device("phone"), other);
        EXPECT_EQ(refused["result_code"].int_value(), 5) << other;
        EXPECT_EQ(refused["session_id"].string_value(), "") << other;
    }
    const Json held = postWithSession("get_user_info", device("phone"), live);
    EXPECT_EQ(held["result_code"].int_value(), 0);
    EXPECT_EQ(held["session_id"].string_value(), live);
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    EXPECT_EQ(server->withState([](game_server::GameState& state) { return state.sessionID(); }),
              live);
}

// A resumed session is this server's, but the app that resumed on it keeps what it stored of an
// earlier server's player: only a session a login answered shows that the app took this
// server's copy.
TEST_F(QuestRoadTest, RequestsOfAResumedSessionLeaveTheNextLoginClearingTheAppsCopy) {
    ASSERT_EQ(resume("phone")["result_code"].int_value(), 0);
    post("get_quest_result", Json::object{{"stage_data_id", 1}});
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    EXPECT_TRUE(post("login", device("phone"))["result"]["info"]["cache_clear"].bool_value());
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    EXPECT_FALSE(post("login", device("phone"))["result"]["info"]["cache_clear"].bool_value());

    // Once the app holds this server's copy, a resume keeps it so.
    ASSERT_EQ(resume("phone")["result_code"].int_value(), 0);
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    EXPECT_FALSE(post("login", device("phone"))["result"]["info"]["cache_clear"].bool_value());
}

TEST_F(QuestRoadTest, AResumeBeforeThePlayerIsMadeIsRefused) {
    startServer();
    EXPECT_EQ(resume("phone")["result_code"].int_value(), 5);
}

TEST_F(QuestRoadTest, TheGuestsHavePlayedRelativeToTheServersClock) {
    for (int64_t at : {kStart, kStart + 12 * 3600}) {
        now = at;
        const Json guest = post("login")["result"]["guest_info"]["data"][0];
        EXPECT_EQ(static_cast<int64_t>(guest["last_update_date"].number_value()), at - 3600);
        EXPECT_TRUE(guest["played_ago"].is_null());
        // The friend search finds the guest as the helper list shows it.
        const Json found = post("search_friend_id", Json::object{{"user_id", 200000001}});
        EXPECT_EQ(found["result"]["friend_info"]["data"], guest);
    }
}

}  // namespace
