#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>

#include "json/Json.h"
#include "tools/game-server/GameServer.h"

namespace {

using game_server::Fault;
using game_server::FaultKind;
using json11::Json;

constexpr int64_t kStart = 1480561200;
constexpr int kQuestStage = 101;

game_server::AnswerTemplates smallContent() {
    game_server::AnswerTemplates templates;
    templates.set(
        "new_player",
        Json::object{
            {"user_info",
             Json::object{
                 {"user_id", 7}, {"user_max_stamina", 20}, {"user_stamina", 10}, {"coin", 100}}},
            {"chara_info",
             Json::object{{"data", Json::array{Json::object{{"id", 1}, {"chara_id", 31}}}}}},
            {"team_info",
             Json::object{{"using_team", 0},
                          {"data", Json::array{Json::object{
                                       {"team_id", 0},
                                       {"id", Json::array{1, -1, -1, -1, -1, -1, -1, -1, -1}},
                                       {"leader_pos", 0},
                                       {"friend_pos", 1}}}}}},
            {"gift_info",
             Json::object{{"data", Json::array{Json::object{{"id", 5}, {"type", 3}, {"count", 50}},
                                               Json::object{{"id", 6}, {"type", 0}}}}}}});
    templates.set("launch", Json::object{{"asset_bundle", Json::array{}}});
    templates.set("send_tutorial",
                  Json::object{{"3", Json::object{{"quest_info", "tutorial waves"}}}});
    templates.set("quests",
                  Json::object{{std::to_string(kQuestStage),
                                Json::object{{"stamina", 6},
                                             {"exp", 30},
                                             {"coin", 40},
                                             {"answer", Json::object{{"quest_info", "waves"}}}}}});
    return templates;
}

// The server on loopback, spoken to as the game's client speaks: plain envelopes after "param=".
class GameServerTest : public testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<game_server::GameServer>(
            game_server::GameState(smallContent(), [this] { return now.load(); }));
        port = server->start();
        ASSERT_NE(port, 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }

    static std::string envelope(const Json& data, const std::string& session) {
        return Json(Json::object{{"app_version", "1.5.3"},
                                 {"data", data},
                                 {"server_time", 0},
                                 {"session_id", session}})
            .dump();
    }
    // The raw answer; status 0 when the transfer failed.
    httplib::Result postRaw(const std::string& path, const std::string& body) {
        return client->Post(path, body, "application/x-www-form-urlencoded");
    }
    Json post(const std::string& api, const Json& data = Json::object{}) {
        return postWithSession(api, data, session);
    }
    Json postWithSession(const std::string& api, const Json& data, const std::string& id) {
        auto result = postRaw("/debug/api/" + api, "param=" + envelope(data, id));
        if (!result)
            return Json();
        std::string error;
        return Json::parse(result->body, error);
    }
    void logIn() {
        const Json answer = post("login");
        session = answer["result"]["info"]["session_id"].string_value();
        ASSERT_FALSE(session.empty());
    }
    void createPlayer() {
        logIn();
        ASSERT_EQ(post("create_user", Json::object{{"name", "ヒロ"}})["result_code"].int_value(),
                  0);
    }
    int staminaNow() {
        return post("keep_alive")["result"]["user_info"]["user_stamina"].int_value();
    }

    std::atomic<int64_t> now{kStart};
    std::unique_ptr<game_server::GameServer> server;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
    std::string session;
};

TEST_F(GameServerTest, LoginIssuesASessionThatLaterRequestsMustCarry) {
    const Json first = post("login");
    EXPECT_EQ(first["result_code"].int_value(), 0);
    EXPECT_TRUE(first["result"]["info"]["is_new_user"].bool_value());
    EXPECT_EQ(first["server_time"].int_value(), kStart);
    session = first["result"]["info"]["session_id"].string_value();
    ASSERT_FALSE(session.empty());

    EXPECT_EQ(first["session_id"].string_value(), session);
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    for (const std::string& wrong : {std::string(), session + "x"}) {
        const Json refused = postWithSession("keep_alive", Json::object{}, wrong);
        EXPECT_EQ(refused["result_code"].int_value(), 5);
        EXPECT_EQ(refused["session_id"].string_value(), "") << "the session is not given away";
    }
    EXPECT_EQ(post("no_such_api")["session_id"].string_value(), "");

    // A new login ends the old session.
    const std::string old = session;
    logIn();
    EXPECT_NE(session, old);
    EXPECT_EQ(postWithSession("keep_alive", Json::object{}, old)["result_code"].int_value(), 5);
}

TEST_F(GameServerTest, RequestsBeforeAnySessionAreRefusedButLaunchAndLogin) {
    EXPECT_EQ(post("get_user_info")["result_code"].int_value(), 5);
    const Json launch = post("launch");
    EXPECT_EQ(launch["result_code"].int_value(), 0);
    EXPECT_TRUE(launch["result"]["asset_bundle"].is_array());
}

TEST_F(GameServerTest, UnreadableRequestsGetTheCommunicationError) {
    struct Case {
        const char* what;
        std::string path;
        std::string body;
    };
    const Case cases[] = {
        {"unknown API", "/debug/api/no_such_api", "param=" + envelope(Json::object{}, "")},
        {"no API name", "/debug/api/", "param=" + envelope(Json::object{}, "")},
        {"outside the base path", "/login", "param=" + envelope(Json::object{}, "")},
        {"no param=", "/debug/api/login", envelope(Json::object{}, "")},
        {"not JSON", "/debug/api/login", "param={\"data\": "},
        {"not an object", "/debug/api/login", "param=[1, 2]"},
        {"session not a text", "/debug/api/login", "param={\"session_id\": 3}"},
        {"empty body", "/debug/api/login", ""},
    };
    for (const Case& c : cases) {
        auto result = postRaw(c.path, c.body);
        ASSERT_TRUE(result) << c.what;
        std::string error;
        EXPECT_EQ(Json::parse(result->body, error)["result_code"].int_value(), 10000) << c.what;
    }
    // The review server's base path is the same API.
    auto review = postRaw("/API/debug/api/launch", "param=" + envelope(Json::object{}, ""));
    ASSERT_TRUE(review);
    std::string error;
    EXPECT_EQ(Json::parse(review->body, error)["result_code"].int_value(), 0);
}

TEST_F(GameServerTest, CreateUserMakesThePlayerTheNextLoginFinds) {
    logIn();
    EXPECT_EQ(post("create_user", Json::object{{"name", ""}})["result_code"].int_value(), 16);
    const Json created = post("create_user", Json::object{{"name", "ヒロ"}});
    EXPECT_EQ(created["result"]["user_info"]["user_name"].string_value(), "ヒロ");
    EXPECT_EQ(created["result"]["chara_info"]["data"].array_items().size(), 1u);

    const Json step2 =
        post("send_tutorial", Json::object{{"tutorial_step", 2}, {"select_character", 1}});
    EXPECT_EQ(step2["result_code"].int_value(), 0);
    EXPECT_TRUE(step2["result"]["quest_info"].is_null());
    // The step that opens the tutorial battle brings its waves.
    const Json step3 = post("send_tutorial", Json::object{{"tutorial_step", 3}});
    EXPECT_EQ(step3["result"]["quest_info"].string_value(), "tutorial waves");
    EXPECT_EQ(step3["result"]["user_info"]["tutorial_step"].int_value(), 3);
    EXPECT_EQ(
        post("send_tutorial", Json::object{{"tutorial_step", "x"}})["result_code"].int_value(), 16);
    const Json login = post("login");
    EXPECT_FALSE(login["result"]["info"]["is_new_user"].bool_value());
    EXPECT_EQ(login["result"]["user_info"]["tutorial_step"].int_value(), 3);
}

TEST_F(GameServerTest, TheTutorialGrantsTheChosenPartnerOnceToTheBoxAndTheFirstTeam) {
    createPlayer();
    ASSERT_EQ(post("send_tutorial", Json::object{{"tutorial_step", 1}})["result_code"].int_value(),
              0);
    // A step 2 without a partner of the three pages is refused and grants nothing.
    for (const Json& choice : {Json(), Json(0), Json(4)}) {
        const Json refused =
            post("send_tutorial", Json::object{{"tutorial_step", 2}, {"select_character", choice}});
        EXPECT_EQ(refused["result_code"].int_value(), 16) << choice.dump();
    }
    EXPECT_EQ(post("login")["result"]["user_info"]["tutorial_step"].int_value(), 1);
    logIn();

    // The second page is chara 5; asked again (a lost answer), the partner stands.
    for (int choice : {2, 3}) {
        const Json step2 =
            post("send_tutorial", Json::object{{"tutorial_step", 2}, {"select_character", choice}});
        ASSERT_EQ(step2["result_code"].int_value(), 0) << choice;
        const Json::array box = step2["result"]["chara_info"]["data"].array_items();
        ASSERT_EQ(box.size(), 2u) << choice;
        EXPECT_EQ(box[1]["id"].int_value(), 2) << choice;
        EXPECT_EQ(box[1]["chara_id"].int_value(), 5) << choice;
        EXPECT_EQ(box[1]["chara_lv"].int_value(), 1) << choice;
        // Into the first empty cell of team 0, past the friend cell.
        const Json team = step2["result"]["team_info"]["data"][0];
        EXPECT_EQ(team["team_id"].int_value(), 0);
        EXPECT_EQ(team["id"][1].int_value(), -1) << "the friend cell stays open";
        EXPECT_EQ(team["id"][2].int_value(), 2) << choice;
        EXPECT_EQ(team["leader_pos"].int_value(), 0);
    }
    // The tutorial battle's step and later logins carry it too.
    const Json step3 = post("send_tutorial", Json::object{{"tutorial_step", 3}});
    EXPECT_EQ(step3["result"]["team_info"]["data"][0]["id"][2].int_value(), 2);
    EXPECT_EQ(post("login")["result"]["chara_info"]["data"].array_items().size(), 2u);
}

TEST_F(GameServerTest, APlayerMadeBeforehandLogsInPastTheTutorial) {
    server->withState([](game_server::GameState& state) {
        state.createPlayerWithTutorialDone("ヒロ");
        return 0;
    });
    const Json login = post("login");
    EXPECT_FALSE(login["result"]["info"]["is_new_user"].bool_value());
    EXPECT_EQ(login["result"]["user_info"]["tutorial_step"].int_value(), -1);
    EXPECT_EQ(login["result"]["user_info"]["user_name"].string_value(), "ヒロ");
    EXPECT_EQ(login["result"]["chara_info"]["data"].array_items().size(), 1u);
}

TEST_F(GameServerTest, QuestSpendsStaminaThatRecoversOverTime) {
    createPlayer();
    const Json started = post("start_quest", Json::object{{"stage_data_id", kQuestStage}});
    ASSERT_EQ(started["result_code"].int_value(), 0);
    EXPECT_EQ(started["result"]["quest_info"].string_value(), "waves");
    EXPECT_EQ(started["result"]["user_info"]["user_stamina"].int_value(), 4);

    now += 299;
    EXPECT_EQ(staminaNow(), 4);
    now += 1;
    EXPECT_EQ(staminaNow(), 5);
    // Too little stamina for a new quest and unknown stages are refused and spend nothing.
    EXPECT_EQ(post("give_up_quest")["result_code"].int_value(), 0);
    EXPECT_EQ(post("start_quest", Json::object{{"stage_data_id", kQuestStage}})["result_code"]
                  .int_value(),
              16);
    EXPECT_EQ(post("start_quest", Json::object{{"stage_data_id", 999}})["result_code"].int_value(),
              16);
    EXPECT_EQ(staminaNow(), 5);
    // Recovery stops at the maximum.
    now += 300 * 100;
    EXPECT_EQ(staminaNow(), 20);
}

TEST_F(GameServerTest, QuestResultPaysOnceForTheQuestStarted) {
    createPlayer();
    EXPECT_EQ(post("get_quest_result")["result_code"].int_value(), 16);
    ASSERT_EQ(post("start_quest", Json::object{{"stage_data_id", kQuestStage}})["result_code"]
                  .int_value(),
              0);
    const Json result = post("get_quest_result");
    ASSERT_EQ(result["result_code"].int_value(), 0);
    EXPECT_EQ(result["result"]["user_info"]["coin"].int_value(), 140);
    EXPECT_EQ(result["result"]["user_info"]["user_exp"].int_value(), 30);
    // Asked again (the answer was lost on the way): the same rewards, not paid twice.
    const Json again = post("get_quest_result");
    EXPECT_EQ(again["result_code"].int_value(), 0);
    EXPECT_EQ(again["result"]["user_info"]["coin"].int_value(), 140);
    // A new quest ends that.
    now += 300 * 10;
    ASSERT_EQ(post("start_quest", Json::object{{"stage_data_id", kQuestStage}})["result_code"]
                  .int_value(),
              0);
    EXPECT_EQ(post("give_up_quest")["result_code"].int_value(), 0);
    EXPECT_EQ(post("get_quest_result")["result_code"].int_value(), 16);
}

TEST_F(GameServerTest, AQuestStartAskedAgainSpendsStaminaOnce) {
    createPlayer();
    for (int i = 0; i < 2; ++i) {
        const Json started = post("start_quest", Json::object{{"stage_data_id", kQuestStage}});
        ASSERT_EQ(started["result_code"].int_value(), 0);
        EXPECT_EQ(started["result"]["quest_info"].string_value(), "waves");
        EXPECT_EQ(started["result"]["user_info"]["user_stamina"].int_value(), 4);
    }
}

TEST_F(GameServerTest, ReceivedGiftsArePaidAndLeaveTheBox) {
    createPlayer();
    const Json received = post("receive_gift", Json::object{{"gift_ids", Json::array{5, 99}}});
    ASSERT_EQ(received["result_code"].int_value(), 0);
    EXPECT_EQ(received["result"]["user_info"]["coin"].int_value(), 150);
    const Json::array& gifts = received["result"]["gift_info"]["data"].array_items();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]["id"].int_value(), 5);
    EXPECT_TRUE(gifts[0]["deleted"].bool_value());
    EXPECT_EQ(server->withState([](game_server::GameState& state) { return state.giftCount(); }),
              1u);
    // A second receipt of the same gift pays nothing.
    EXPECT_EQ(post("receive_gift",
                   Json::object{{"gift_ids", Json::array{5}}})["result"]["user_info"]["coin"]
                  .int_value(),
              150);
}

TEST_F(GameServerTest, FaultsSpoilOnlyTheAnswersTheyName) {
    server->faults().add("launch", Fault{FaultKind::Drop});
    server->faults().add("launch", Fault{FaultKind::Cut});
    server->faults().add("launch", Fault{FaultKind::Garble});
    server->faults().add("launch", Fault{FaultKind::Delay, 50});

    const std::string body = "param=" + envelope(Json::object{}, "");
    EXPECT_FALSE(postRaw("/debug/api/launch", body)) << "a dropped answer fails the transfer";
    EXPECT_EQ(post("login")["result_code"].int_value(), 0) << "other APIs are untouched";
    for (const char* what : {"cut", "garbled"}) {
        auto spoiled = postRaw("/debug/api/launch", body);
        ASSERT_TRUE(spoiled) << what;
        std::string error;
        Json::parse(spoiled->body, error);
        EXPECT_FALSE(error.empty()) << what << " answers do not read as JSON: " << spoiled->body;
    }
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(post("launch")["result_code"].int_value(), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
    EXPECT_EQ(post("launch")["result_code"].int_value(), 0) << "the plan is used up";
}

TEST(FaultPlanTest, ReadsFaultsFromText) {
    struct Case {
        const char* text;
        bool valid;
        FaultKind kind;
        int delay;
        int times;
    };
    const Case cases[] = {
        {"login:drop", true, FaultKind::Drop, 0, 1},
        {"login:cut:2", true, FaultKind::Cut, 0, 2},
        {"login:garble", true, FaultKind::Garble, 0, 1},
        {"login:delay:250:3", true, FaultKind::Delay, 250, 3},
        {"login", false, FaultKind::Drop, 0, 0},
        {":drop", false, FaultKind::Drop, 0, 0},
        {"login:explode", false, FaultKind::Drop, 0, 0},
        {"login:delay", false, FaultKind::Drop, 0, 0},
        {"login:delay:-5", false, FaultKind::Drop, 0, 0},
        {"login:drop:x", false, FaultKind::Drop, 0, 0},
        {"login:drop:1:2", false, FaultKind::Drop, 0, 0},
    };
    for (const Case& c : cases) {
        game_server::FaultPlan plan;
        std::string error;
        EXPECT_EQ(plan.addFromText(c.text, error), c.valid) << c.text;
        int taken = 0;
        while (auto fault = plan.take("login")) {
            EXPECT_EQ(fault->kind, c.kind) << c.text;
            EXPECT_EQ(fault->delayMilliseconds, c.delay) << c.text;
            ++taken;
        }
        EXPECT_EQ(taken, c.times) << c.text;
    }
}

}  // namespace
