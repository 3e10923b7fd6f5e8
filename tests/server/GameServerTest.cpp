/*
 * Sends a game server the requests its app would send and checks the result codes, the data in the
 * answers and the player the server keeps. The tests set the server's clock through `now`, and
 * most requests need a session that a login issued and no later login has ended. The first tests
 * play on the small content; the later ones start from contentWithBox, whose characters, offers
 * and prices are chosen so that expected sums can be worked out by hand. The resend tests repeat a
 * request word for word and compare the answers and the player. The FaultPlan tests need no
 * server: they read fault rules from text and take them one by one.
 */
#include "tests/server/GameServerTest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <string>

#include "json/Json.h"
#include "tools/game-server/GameServer.h"
#include "tools/game-server/JsonHelpers.h"

namespace {

using game_server::Fault;
using game_server::FaultKind;
using game_server_test::GameServerTest;
using game_server_test::kQuestStage;
using game_server_test::kStart;
using game_server_test::smallContent;
using json11::Json;

// Code 5 is what a request gets when its session is not the current one. The test takes a session,
// shows it accepted, shows near misses refused, and then lets a second login end it.
TEST_F(GameServerTest, LoginIssuesASessionThatLaterRequestsMustCarry) {
    const Json first = post("login");
    EXPECT_EQ(first["result_code"].int_value(), 0);
    EXPECT_TRUE(first["result"]["info"]["is_new_user"].bool_value());
    EXPECT_EQ(first["server_time"].int_value(), kStart);
    // Kept for the rest of the test: the altered session below is built from it, and it is the one
    // the second login must end.
    session = first["result"]["info"]["session_id"].string_value();
    ASSERT_FALSE(session.empty());

    // The session stands in two places of a login's answer, inside the result and beside the
    // result code, and both must agree.
    EXPECT_EQ(first["session_id"].string_value(), session);
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    // An empty session and the right one with a letter added: a comparison that looked at the
    // beginning alone would let the second pass.
    for (const std::string& wrong : {std::string(), session + "x"}) {
        const Json refused = postWithSession("keep_alive", Json::object{}, wrong);
        EXPECT_EQ(refused["result_code"].int_value(), 5);
        EXPECT_EQ(refused["session_id"].string_value(), "") << "the session is not given away";
    }
    // This request carries the valid session and still gets none back, as the API does not exist.
    EXPECT_EQ(post("no_such_api")["session_id"].string_value(), "");

    // A new login ends the old session.
    const std::string old = session;
    // logIn replaces `session`, so the old one had to be copied first to be tried afterwards.
    logIn();
    EXPECT_NE(session, old);
    EXPECT_EQ(postWithSession("keep_alive", Json::object{}, old)["result_code"].int_value(), 5);
}

// No login comes before these requests. A request for the player's data is refused with 5, while
// launch is answered in full, with a list of asset bundles.
TEST_F(GameServerTest, RequestsBeforeAnySessionAreRefusedButLaunchAndLogin) {
    EXPECT_EQ(post("get_user_info")["result_code"].int_value(), 5);
    const Json launch = post("launch");
    EXPECT_EQ(launch["result_code"].int_value(), 0);
    EXPECT_TRUE(launch["result"]["asset_bundle"].is_array());
}

// A request the server cannot make out still gets an HTTP answer with a readable JSON body, whose
// code is 10000; the transfer itself does not fail.
TEST_F(GameServerTest, UnreadableRequestsGetTheCommunicationError) {
    struct Case {
        const char* what;
        std::string path;
        std::string body;
    };
    // The first three cases carry a good body and go wrong in the path; the other five name a real
    // API and go wrong in the body. Each case thus has a single reason to be refused.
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
        // A failed transfer gives no response to look into, so the test stops here before the body
        // is read.
        ASSERT_TRUE(result) << c.what;
        std::string error;
        // A body that does not parse gives a null Json, whose code reads as 0, so this check also
        // fails on an answer that is not JSON.
        EXPECT_EQ(Json::parse(result->body, error)["result_code"].int_value(), 10000) << c.what;
    }
    // The review server's base path is the same API.
    auto review = postRaw("/API/debug/api/launch", "param=" + envelope(Json::object{}, ""));
    ASSERT_TRUE(review);
    std::string error;
    EXPECT_EQ(Json::parse(review->body, error)["result_code"].int_value(), 0);
}

// Follows a new player from the name to the third tutorial step. A new login at the end shows that
// the server kept the player and the step.
TEST_F(GameServerTest, CreateUserMakesThePlayerTheNextLoginFinds) {
    logIn();
    EXPECT_EQ(post("create_user", Json::object{{"name", ""}})["result_code"].int_value(), 16);
    const Json created = post("create_user", Json::object{{"name", "ヒロ"}});
    EXPECT_EQ(created["result"]["user_info"]["user_name"].string_value(), "ヒロ");
    EXPECT_EQ(created["result"]["chara_info"]["data"].array_items().size(), 1u);
    EXPECT_FALSE(created["result"]["team_info"].is_null()) << "the tutorial battle's team";

    // Step 2 is the one that takes a partner, so it carries select_character. Its answer has no
    // quest_info; the waves come with step 3.
    const Json step2 =
        post("send_tutorial", Json::object{{"tutorial_step", 2}, {"select_character", 1}});
    EXPECT_EQ(step2["result_code"].int_value(), 0);
    EXPECT_TRUE(step2["result"]["quest_info"].is_null());
    // The step that opens the tutorial battle brings its waves.
    const Json step3 = post("send_tutorial", Json::object{{"tutorial_step", 3}});
    EXPECT_EQ(step3["result"]["quest_info"].string_value(), "tutorial waves");
    EXPECT_EQ(step3["result"]["user_info"]["tutorial_step"].int_value(), 3);
    // A step that is not a number is refused with 16 and must not move the player: the login below
    // still finds step 3.
    EXPECT_EQ(
        post("send_tutorial", Json::object{{"tutorial_step", "x"}})["result_code"].int_value(), 16);
    const Json login = post("login");
    // The player counts as known from its creation on, although the tutorial is only at step 3.
    EXPECT_FALSE(login["result"]["info"]["is_new_user"].bool_value());
    EXPECT_EQ(login["result"]["user_info"]["tutorial_step"].int_value(), 3);
}

// The grant must happen once, go to the box, the team and the picture book alike, and survive a
// login. The refusals come first, while the box still holds only the character the player was
// created with.
TEST_F(GameServerTest, TheTutorialGrantsTheChosenPartnerOnceToTheBoxAndTheFirstTeam) {
    createPlayer();
    ASSERT_EQ(post("send_tutorial", Json::object{{"tutorial_step", 1}})["result_code"].int_value(),
              0);
    // A step 2 without a partner of the three pages is refused and grants nothing.
    for (const Json& choice : {Json(), Json(0), Json(4)}) {
        // The pages are counted from 1 to 3: the choices here are none at all, one below the range
        // and one above it.
        const Json refused =
            post("send_tutorial", Json::object{{"tutorial_step", 2}, {"select_character", choice}});
        EXPECT_EQ(refused["result_code"].int_value(), 16) << choice.dump();
    }
    // The step stays at 1 after the three refusals, so the player can still make a valid choice.
    EXPECT_EQ(post("login")["result"]["user_info"]["tutorial_step"].int_value(), 1);
    // A login ends the session before it, so the requests that follow go on a session taken by
    // logIn.
    logIn();

    // The second page is chara 5; asked again (a lost answer), the partner stands.
    for (int choice : {2, 3}) {
        // The repeat asks for page 3 instead of 2. If the server granted again, the box would hold
        // three characters, and if it swapped the partner, the second would not be chara 5 any
        // more.
        const Json step2 =
            post("send_tutorial", Json::object{{"tutorial_step", 2}, {"select_character", choice}});
        ASSERT_EQ(step2["result_code"].int_value(), 0) << choice;
        const Json::array box = step2["result"]["chara_info"]["data"].array_items();
        ASSERT_EQ(box.size(), 2u) << choice;
        // The created player's own character comes first; the partner is appended behind it and
        // gets the next unique ID, 2.
        EXPECT_EQ(box[1]["id"].int_value(), 2) << choice;
        EXPECT_EQ(box[1]["chara_id"].int_value(), 5) << choice;
        EXPECT_EQ(box[1]["chara_lv"].int_value(), 1) << choice;
        // Into the first empty cell of team 0, past the friend cell.
        const Json team = step2["result"]["team_info"]["data"][0];
        EXPECT_EQ(team["team_id"].int_value(), 0);
        EXPECT_EQ(team["id"][1].int_value(), -1) << "the friend cell stays open";
        // The team's cells hold unique IDs of the box, not chara IDs, so the partner of chara 5
        // stands here as 2. An empty cell holds -1.
        EXPECT_EQ(team["id"][2].int_value(), 2) << choice;
        EXPECT_EQ(team["leader_pos"].int_value(), 0);
    }
    // The tutorial battle's step and later logins carry it too.
    const Json step3 = post("send_tutorial", Json::object{{"tutorial_step", 3}});
    EXPECT_EQ(step3["result"]["team_info"]["data"][0]["id"][2].int_value(), 2);
    EXPECT_EQ(post("login")["result"]["chara_info"]["data"].array_items().size(), 2u);
    // Like every character given, it is entered in the picture book.
    logIn();
    // The text searched for depends on how json11 writes an object, with its keys in sorted order,
    // so flag comes before id. The closing brace keeps 5 from matching an ID such as 50.
    EXPECT_NE(post("get_library_list")["result"]["library_info"]["data"].dump().find(
                  "{\"flag\": 2, \"id\": 5}"),
              std::string::npos);
}

// makePlayer puts a finished player on the server before the first login. A tutorial_step of -1
// stands for a player past the tutorial, where createPlayer leaves one that still has its steps to
// do.
TEST_F(GameServerTest, APlayerMadeBeforehandLogsInPastTheTutorial) {
    makePlayer();
    const Json login = post("login");
    EXPECT_FALSE(login["result"]["info"]["is_new_user"].bool_value());
    EXPECT_EQ(login["result"]["user_info"]["tutorial_step"].int_value(), -1);
    EXPECT_EQ(login["result"]["user_info"]["user_name"].string_value(), "ヒロ");
    EXPECT_EQ(login["result"]["chara_info"]["data"].array_items().size(), 1u);
}

// The app's stored copy outlives the server's player: the logins ask the app to drop it until a
// request shows that the app holds a session of this server (a login answer may be lost).
TEST_F(GameServerTest, LoginsAskTheAppToClearItsCopyUntilItHoldsASessionOfThisServer) {
    makePlayer();
    // The logins' answers are lost: the client holds none of their sessions.
    auto loginWithoutSession = [this] { return postWithSession("login", Json::object{}, ""); };
    EXPECT_TRUE(loginWithoutSession()["result"]["info"]["cache_clear"].bool_value());
    // The first answer was lost: the login asked again still asks.
    const Json again = loginWithoutSession();
    // Having sent the request to clear is not enough to stop it: the server repeats it for as long
    // as nothing shows that an answer arrived.
    EXPECT_TRUE(again["result"]["info"]["cache_clear"].bool_value());
    EXPECT_EQ(postWithSession("keep_alive", Json::object{}, "earlier")["result_code"].int_value(),
              5);
    EXPECT_TRUE(loginWithoutSession()["result"]["info"]["cache_clear"].bool_value())
        << "a session this server did not issue shows nothing";
    // logIn keeps the session it gets, and the keep_alive that carries it shows the server that
    // the answer arrived. From then on even a login that sends no session is not asked to clear.
    logIn();
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    EXPECT_FALSE(post("login")["result"]["info"]["cache_clear"].bool_value());
    EXPECT_FALSE(loginWithoutSession()["result"]["info"]["cache_clear"].bool_value());

    // Another device's app may hold an earlier server's player: it is asked until it holds one.
    EXPECT_TRUE(post("login", device("tablet"))["result"]["info"]["cache_clear"].bool_value());
    // The tablet is asked although the first device is already past it, so the server remembers
    // this for each device. Once a request on a session has come in, the tablet is not asked again
    // either.
    EXPECT_EQ(post("keep_alive")["result_code"].int_value(), 0);
    EXPECT_FALSE(post("login", device("tablet"))["result"]["info"]["cache_clear"].bool_value());
}

// Stamina is not sent to the server but worked out from its clock, so the test moves `now` and
// asks again. It covers the spending, the second at which a point returns, the refusals and the
// maximum.
TEST_F(GameServerTest, QuestSpendsStaminaThatRecoversOverTime) {
    createPlayer();
    const Json started = post("start_quest", Json::object{{"stage_data_id", kQuestStage}});
    ASSERT_EQ(started["result_code"].int_value(), 0);
    EXPECT_EQ(started["result"]["quest_info"].string_value(), "waves");
    EXPECT_EQ(started["result"]["user_info"]["user_stamina"].int_value(), 4);

    // A point returns 300 seconds after the quest was started: with 299 seconds gone the player
    // still has 4, and one second later 5.
    now += 299;
    EXPECT_EQ(staminaNow(), 4);
    now += 1;
    EXPECT_EQ(staminaNow(), 5);
    // Too little stamina for a new quest and unknown stages are refused and spend nothing.
    EXPECT_EQ(post("give_up_quest")["result_code"].int_value(), 0);
    // The quest had to be given up first. While it runs, the same start is taken for a repeat and
    // answered with success, so the stamina would not be looked at.
    EXPECT_EQ(post("start_quest", Json::object{{"stage_data_id", kQuestStage}})["result_code"]
                  .int_value(),
              16);
    EXPECT_EQ(post("start_quest", Json::object{{"stage_data_id", 999}})["result_code"].int_value(),
              16);
    EXPECT_EQ(staminaNow(), 5);
    // Recovery stops at the maximum.
    now += 300 * 100;
    // The 30000 seconds would bring 100 points on top of the 5; the player stops at 20.
    EXPECT_EQ(staminaNow(), 20);
}

// A result can be asked for only after a quest was started. It stays available for repeats until
// the next quest starts, and the rewards are added one time.
TEST_F(GameServerTest, QuestResultPaysOnceForTheQuestStarted) {
    createPlayer();
    EXPECT_EQ(post("get_quest_result")["result_code"].int_value(), 16);
    ASSERT_EQ(post("start_quest", Json::object{{"stage_data_id", kQuestStage}})["result_code"]
                  .int_value(),
              0);
    const Json result = post("get_quest_result");
    ASSERT_EQ(result["result_code"].int_value(), 0);
    // The player begins with 100 coins, so the quest paid 40.
    EXPECT_EQ(result["result"]["user_info"]["coin"].int_value(), 140);
    EXPECT_EQ(result["result"]["user_info"]["user_exp"].int_value(), 30);
    // Asked again (the answer was lost on the way): the same rewards, not paid twice.
    const Json again = post("get_quest_result");
    EXPECT_EQ(again["result_code"].int_value(), 0);
    // A second payment would show 180 here.
    EXPECT_EQ(again["result"]["user_info"]["coin"].int_value(), 140);
    // A new quest ends that.
    now += 300 * 10;
    // The 3000 seconds give back up to ten points of stamina, so that the second quest can be paid
    // for.
    ASSERT_EQ(post("start_quest", Json::object{{"stage_data_id", kQuestStage}})["result_code"]
                  .int_value(),
              0);
    EXPECT_EQ(post("give_up_quest")["result_code"].int_value(), 0);
    // With the second quest given up there is nothing to pay, and the first quest's result is not
    // served any more.
    EXPECT_EQ(post("get_quest_result")["result_code"].int_value(), 16);
}

TEST_F(GameServerTest, AQuestStartAskedAgainSpendsStaminaOnce) {
    createPlayer();
    // The clock stands still between the two starts, so no recovered point can hide a second
    // spending: both answers must show 4 left.
    for (int i = 0; i < 2; ++i) {
        const Json started = post("start_quest", Json::object{{"stage_data_id", kQuestStage}});
        ASSERT_EQ(started["result_code"].int_value(), 0);
        EXPECT_EQ(started["result"]["quest_info"].string_value(), "waves");
        EXPECT_EQ(started["result"]["user_info"]["user_stamina"].int_value(), 4);
    }
}

TEST_F(GameServerTest, ReceivedGiftsArePaidAndLeaveTheBox) {
    createPlayer();
    // The ID 99 is not in the box. The server passes over it and still gives gift 5, so one stale
    // ID does not fail the whole request.
    const Json received = post("receive_gift", Json::object{{"gift_ids", Json::array{5, 99}}});
    ASSERT_EQ(received["result_code"].int_value(), 0);
    EXPECT_EQ(received["result"]["user_info"]["coin"].int_value(), 150);
    const Json::array& gifts = received["result"]["gift_info"]["data"].array_items();
    // The answer lists the gifts that changed, not the whole box. The one received is sent once
    // more with the deleted mark so that the app can drop it.
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]["id"].int_value(), 5);
    EXPECT_TRUE(gifts[0]["deleted"].bool_value());
    // The answer tells nothing about the gifts that did not change, so the count is read from the
    // server's state itself; gift 6 is left.
    EXPECT_EQ(server->withState([](game_server::GameState& state) { return state.giftCount(); }),
              1u);
    // A second receipt of the same gift pays nothing.
    EXPECT_EQ(post("receive_gift",
                   Json::object{{"gift_ids", Json::array{5}}})["result"]["user_info"]["coin"]
                  .int_value(),
              150);
}

// The deadline is inclusive: 3600 seconds after the start gift 5 is still paid, and one second
// later, in the next test, it is not.
TEST_F(GameServerTest, AGiftIsGivenThroughItsDeadlineSecond) {
    createPlayer();
    now += 3600;
    const Json received = post("receive_gift", Json::object{{"gift_ids", Json::array{5}}});
    ASSERT_EQ(received["result_code"].int_value(), 0);
    EXPECT_EQ(received["result"]["user_info"]["coin"].int_value(), 150);
}

// A gift past its deadline leaves the box: the lists mark it deleted, as the app drops a
// received one; asked for alone, it gets the code by which the app logs in again and takes the
// server's box; beside an open gift, that one is given and it is marked deleted.
TEST_F(GameServerTest, AGiftPastItsDeadlineLeavesTheBox) {
    createPlayer();
    now += 3601;
    const Json login = post("login");
    session = login["result"]["info"]["session_id"].string_value();
    const Json::array& listed = login["result"]["gift_info"]["data"].array_items();
    // The login still lists both gifts, with the expired one marked deleted, while the state
    // already counts only one.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["id"].int_value(), 5);
    EXPECT_TRUE(listed[0]["deleted"].bool_value());
    EXPECT_FALSE(listed[1]["deleted"].bool_value());
    EXPECT_EQ(server->withState([](game_server::GameState& state) { return state.giftCount(); }),
              1u);

    // Code 1, not 16: the app's box is out of step with the server's, and a new login brings it
    // back.
    EXPECT_EQ(
        post("receive_gift", Json::object{{"gift_ids", Json::array{5}}})["result_code"].int_value(),
        1);
    const Json both = post("receive_gift", Json::object{{"gift_ids", Json::array{5, 6}}});
    ASSERT_EQ(both["result_code"].int_value(), 0);
    // The coins stay at 100, as the 50 of the expired gift are not paid.
    EXPECT_EQ(both["result"]["user_info"]["coin"].int_value(), 100);
    // The changed gifts come in the order of the box: 5, which expired and is marked deleted, and
    // 6, a message, which is marked read and stays.
    const Json::array& changed = both["result"]["gift_info"]["data"].array_items();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_TRUE(changed[0]["deleted"].bool_value());
    EXPECT_TRUE(changed[1]["read"].bool_value());
    EXPECT_FALSE(changed[1]["deleted"].bool_value());
}

// Faults added for one API wait in a queue and each answer of that API takes the next one. Here
// four faults of one use each meet five launches, and a login in between must not take any.
TEST_F(GameServerTest, FaultsSpoilOnlyTheAnswersTheyName) {
    server->faults().add("launch", Fault{FaultKind::Drop});
    server->faults().add("launch", Fault{FaultKind::Cut});
    server->faults().add("launch", Fault{FaultKind::Garble});
    server->faults().add("launch", Fault{FaultKind::Delay, 50});

    const std::string body = "param=" + envelope(Json::object{}, "");
    // A drop leaves the client without any response, while the cut and garbled answers below
    // arrive and fail only when they are read.
    EXPECT_FALSE(postRaw("/debug/api/launch", body)) << "a dropped answer fails the transfer";
    EXPECT_EQ(post("login")["result_code"].int_value(), 0) << "other APIs are untouched";
    for (const char* what : {"cut", "garbled"}) {
        auto spoiled = postRaw("/debug/api/launch", body);
        ASSERT_TRUE(spoiled) << what;
        std::string error;
        // The value parsed is of no interest. json11 fills the error text when a body does not
        // read, and that text is what the next line checks.
        Json::parse(spoiled->body, error);
        EXPECT_FALSE(error.empty()) << what << " answers do not read as JSON: " << spoiled->body;
    }
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(post("launch")["result_code"].int_value(), 0);
    // Only the lower bound is checked, since a busy machine may take longer than the 50 ms asked
    // for. The steady clock is used because the wall clock can be set back while the answer is
    // awaited.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
    EXPECT_EQ(post("launch")["result_code"].int_value(), 0) << "the plan is used up";
}

// The log line of an answer a fault spoiled says what the fault did; the others say nothing more.
TEST_F(GameServerTest, TheLogTellsTheAnswersAFaultSpoiled) {
    // The 2 is the number of answers the rule spoils, so of the three logins below the first two
    // are garbled and the third is plain.
    server->faults().add("login", Fault{FaultKind::Garble}, 2);
    server->faults().add("launch", Fault{FaultKind::Delay, 5});
    // Logging is turned on after the setup and just before the capture, as the output is compared
    // as a whole and a line of any other request would fail the test.
    server->setLogging(true);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i)
        postRaw("/debug/api/login", "param=" + envelope(Json::object{}, ""));
    post("launch");
    // The code in the line is the one the request was given, 0, even where the body that went out
    // does not read. Taking the captured text also ends the capture.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "game-server: login -> 0 (garbled)\n"
              "game-server: login -> 0 (garbled)\n"
              "game-server: login -> 0\n"
              "game-server: launch -> 0 (delayed 5 ms)\n");
}

// A rule is an API name, a kind, the milliseconds for a delay only, and then an optional number of
// times, which is 1 when left out. The test reads each rule into a plan of its own and then
// empties the plan to see what it held.
TEST(FaultPlanTest, ReadsFaultsFromText) {
    struct Case {
        const char* text;
        bool valid;
        FaultKind kind;
        int delay;
        int times;
    };
    // For example, login:delay:250:3 must give three faults of 250 ms each, and login:drop:1:2 is
    // refused because a drop takes one number only. In the refused rows the kind and the delay are
    // fillers: nothing is taken from the plan, so just the 0 times are compared. API names are
    // matched with their case.
    const Case cases[] = {
        {"login:drop", true, FaultKind::Drop, 0, 1},
        {"login:cut:2", true, FaultKind::Cut, 0, 2},
        {"login:garble", true, FaultKind::Garble, 0, 1},
        {"login:delay:250:3", true, FaultKind::Delay, 250, 3},
        {"login:delay:0", true, FaultKind::Delay, 0, 1},
        {"login:delay:60000", true, FaultKind::Delay, 60000, 1},
        {"login", false, FaultKind::Drop, 0, 0},
        {":drop", false, FaultKind::Drop, 0, 0},
        {"login:explode", false, FaultKind::Drop, 0, 0},
        {"login:delay", false, FaultKind::Drop, 0, 0},
        {"login:delay:-5", false, FaultKind::Drop, 0, 0},
        {"login:drop:x", false, FaultKind::Drop, 0, 0},
        {"login:drop:1:2", false, FaultKind::Drop, 0, 0},
        {"login:drop:0", false, FaultKind::Drop, 0, 0},
        {"login:delay:0:0", false, FaultKind::Drop, 0, 0},
        {"login:delay:60001", false, FaultKind::Drop, 0, 0},
        {"login:delay:999999999", false, FaultKind::Drop, 0, 0},
        {"nosuchapi:drop", false, FaultKind::Drop, 0, 0},
        {"Login:drop", false, FaultKind::Drop, 0, 0},
    };
    for (const Case& c : cases) {
        game_server::FaultPlan plan;
        std::string error;
        EXPECT_EQ(plan.addFromText(c.text, error), c.valid) << c.text;
        int taken = 0;
        // take gives nothing once the rule is used up, which ends the loop; the number of rounds
        // is then the rule's times.
        while (auto fault = plan.take("login")) {
            EXPECT_EQ(fault->kind, c.kind) << c.text;
            EXPECT_EQ(fault->delayMilliseconds, c.delay) << c.text;
            ++taken;
        }
        EXPECT_EQ(taken, c.times) << c.text;
    }
}

// A count out of range is refused with the range; a rule that does not read, with its forms.
TEST(FaultPlanTest, ARuleOutOfRangeSaysTheRange) {
    // The error is one of these three texts followed by the rule as it was typed.
    const std::string times = "a fault's TIMES is a count from 1 to 999999999: ";
    const std::string delay =
        "a fault's MILLISECONDS is a delay from 0 to 60000, the longest the app waits for an "
        "answer: ";
    const std::string forms =
        "a fault reads API:drop|cut|garble[:TIMES] or API:delay:MILLISECONDS[:TIMES]: ";
    struct Case {
        const char* text;
        std::string error;
    };
    // The rows sit on the borders: 1000000000 is one above the largest count and 60001 one above
    // the longest delay. A count of twenty digits, too long for a 64-bit integer, must still be
    // reported as out of range, while text or nothing in the place of a number gets the list of
    // forms.
    const Case cases[] = {
        {"login:drop:0", times},
        {"login:cut:1000000000", times},
        {"login:garble:-3", times},
        {"login:delay:250:0", times},
        {"login:drop:99999999999999999999", times},
        {"login:delay:60001", delay},
        {"login:delay:999999999", delay},
        {"login:delay:-5", delay},
        {"login:drop:x", forms},
        {"login:delay:soon", forms},
        {"login:drop:", forms},
    };
    for (const Case& c : cases) {
        game_server::FaultPlan plan;
        std::string error;
        EXPECT_FALSE(plan.addFromText(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error + c.text);
        // A refused rule must leave the plan as it was, with no half-read entry behind.
        EXPECT_TRUE(plan.waiting("login").empty()) << c.text;
    }
}

// A rule's times are held as one count however many they are, and the rules of an API follow
// one another.
TEST(FaultPlanTest, ARulesTimesAreKeptAsACount) {
    // Each entry of waiting pairs a fault with the number of answers it still has to spoil. The
    // test checks the list after adding and again after the first rule has been used up.
    game_server::FaultPlan plan;
    std::string error;
    ASSERT_TRUE(plan.addFromText("login:cut:1000", error)) << error;
    // Checked before the largest count, which one entry per answer would take gigabytes to hold.
    ASSERT_EQ(plan.waiting("login").size(), 1u);
    ASSERT_TRUE(plan.addFromText("login:garble:999999999", error)) << error;
    const auto waiting = plan.waiting("login");
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].first.kind, FaultKind::Cut);
    EXPECT_EQ(waiting[0].second, 1000);
    EXPECT_EQ(waiting[1].first.kind, FaultKind::Garble);
    EXPECT_EQ(waiting[1].second, 999999999);

    // The first rule has to be used up completely before the second one starts: the 1000 cuts come
    // first, then a garble.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(plan.take("login")->kind, FaultKind::Cut);
    ASSERT_EQ(plan.take("login")->kind, FaultKind::Garble);
    // The cut rule left the list with its last use. One garble was taken, so its count is down by
    // one.
    ASSERT_EQ(plan.waiting("login").size(), 1u);
    EXPECT_EQ(plan.waiting("login")[0].second, 999999998);
}

// The local time text of gacha and exchange dates.
std::string localTime(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The time is written in the zone of the process, and dates in the content are read as local
    // times, so kStart + 3600 comes back as the same moment in whatever zone the tests run.
    // localtime_r fills the caller's own struct, where localtime would share one.
    localtime_r(&time, &local);
    // The text takes 19 characters and its terminator, so strftime has room to spare; it would
    // give 0 and no usable text if the buffer were too small.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A player with a box to grow, trade and sell, gacha offers, exchange offers and friends.
game_server::AnswerTemplates contentWithBox() {
    // Built on the small content, so that the quest, the team and the gifts of the earlier tests
    // are there as well. The parts replaced below are those the tests count with.
    game_server::AnswerTemplates templates = smallContent();
    auto chara = [](int id, int charaID, int level, bool locked) {
        return Json::object{{"id", id}, {"chara_id", charaID}, {"chara_lv", level},
                            {"exp", 0}, {"s_skill_lv", 1},     {"is_protect", locked}};
    };
    // The id is that of the friend entry, which accepting and removing use; the userID is the
    // other player's, which searching and requesting use. An entry not accepted is a request that
    // waits for this player's answer.
    auto member = [](int id, int charaID, int userID, bool accepted) {
        return Json::object{{"id", id},
                            {"chara_id", charaID},
                            {"chara_lv", 5},
                            {"user_id", userID},
                            {"user_name", "トモ"},
                            {"user_rank", 3},
                            {"accepted", accepted},
                            {"is_protect", false},
                            {"accompanied", false}};
    };
    Json::object start = templates.get("new_player").object_items();
    // overlay changes the values named and keeps the rest of user_info. The sums are chosen for
    // the tests: 220 gems in two purses show which is spent first, and a box of 10 with a limit of
    // 15 can be extended once.
    start["user_info"] = game_server::overlay(start["user_info"], {{"coin", 5000},
                                                                   {"free_gem", 120},
                                                                   {"payment_gem", 100},
                                                                   {"friend_point", 300},
                                                                   {"max_chara_box_count", 10},
                                                                   {"limit_chara_box_count", 15}});
    // The arguments are unique ID, chara ID, level and lock. Character 1 is in the team, 4 is
    // already at the top level of chara 31, 5 is a locked 33, and 2 and 6 are 33s free to be used
    // up. Changing one of these breaks sums and refusals in many tests below.
    start["chara_info"] =
        Json::object{{"data", Json::array{chara(1, 31, 1, false), chara(2, 33, 1, false),
                                          chara(3, 34, 2, false), chara(4, 31, 10, false),
                                          chara(5, 33, 1, true), chara(6, 33, 1, false)}}};
    start["friend_info"] = Json::object{
        {"data", Json::array{member(51, 33, 300000001, true), member(52, 34, 300000002, false)}}};
    // Exchange 7 has no start, ends an hour after kStart and can be used once. Exchange 8 opens
    // 600 seconds after kStart; its maximum of 0 does not stop it from being used.
    start["exchange_info"] = Json::object{
        {"data", Json::array{Json::object{{"exchange_id", 7},
                                          {"end_date_time", localTime(kStart + 3600)},
                                          {"exchange_now_count", 0},
                                          {"exchange_max_count", 1}},
                             Json::object{{"exchange_id", 8},
                                          {"start_date_time", localTime(kStart + 600)},
                                          {"end_date_time", localTime(kStart + 3600)},
                                          {"exchange_now_count", 0},
                                          {"exchange_max_count", 0}}}}};
    templates.set("new_player", start);
    // Chara 31 evolves into 32 with one 33; 33 and 34 are of other elements' materials.
    templates.set("charas", Json::object{{"31", Json::object{{"element", 1},
                                                             {"rank", 1},
                                                             {"exp", 100},
                                                             {"price", 10},
                                                             {"price_rate", 2},
                                                             {"max_lv", 10},
                                                             {"evolution", 32},
                                                             {"materials", Json::array{33}}}},
                                         {"32", Json::object{{"element", 1},
                                                             {"rank", 1},
                                                             {"exp", 100},
                                                             {"price", 20},
                                                             {"price_rate", 2},
                                                             {"max_lv", 20}}},
                                         {"33", Json::object{{"element", 1},
                                                             {"rank", 1},
                                                             {"exp", 100},
                                                             {"price", 50},
                                                             {"price_rate", 1},
                                                             {"max_lv", 5}}},
                                         {"34", Json::object{{"element", 2},
                                                             {"rank", 1},
                                                             {"exp", 200},
                                                             {"price", 20},
                                                             {"price_rate", 1},
                                                             {"max_lv", 5}}}});
    // The keys are the exchange_ids of the player's records. Exchange 7 gives a character, chara
    // 32 at level 5, for two 33s; exchange 8 gives 100 coins for one 33.
    templates.set(
        "exchanges",
        Json::object{
            {"7",
             Json::object{
                 {"type", 1}, {"item_id", 32}, {"level", 5}, {"materials", Json::array{33, 33}}}},
            {"8", Json::object{{"type", 3}, {"count", 100}, {"materials", Json::array{33}}}}});
    // one is the price of a single draw and many that of a draw of ren_chara characters, 3 here,
    // taken together. With money 1 the offer is paid in friend points and with 2 in gems.
    auto offer = [](int id, int category, int money, int one, int many, Json::array pool) {
        return Json::object{{"id", id},           {"category", category}, {"money_type", money},
                            {"one_price", one},   {"ren_price", many},    {"ren_chara", 3},
                            {"limit_max_cnt", 0}, {"pool", pool}};
    };
    // The friend-point offer runs from an hour before the start to an hour after it.
    Json::object friendOffer = offer(1, 1, 1, 100, 250, {33, 40});
    friendOffer["start_date_time"] = localTime(kStart - 3600);
    friendOffer["end_date_time"] = localTime(kStart + 3600);
    // Offer 3 gives no dates and so is not bound to a period, and its pool of a single chara makes
    // its draws certain.
    templates.set("gacha",
                  Json::object{{"offers", Json::array{friendOffer, offer(3, 2, 2, 5, 150, {40})}}});
    return templates;
}

// The fixture of the tests that follow: a player made from contentWithBox, past the tutorial and
// logged in. Its helpers read the player back through the API, so what they compare is what the
// app would be told.
class PlayerWithBoxTest : public GameServerTest {
protected:
    // Supplies the content for the server; FreeExchangeTest overrides it again to add an exchange.
    game_server::AnswerTemplates content() const override { return contentWithBox(); }
    void SetUp() override {
        // The base setup has to come first, as the player is made on the server it prepares, and
        // the login then needs that player.
        GameServerTest::SetUp();
        makePlayer();
        logIn();
    }
    // The unique IDs of the box, in box order.
    std::vector<int> box(const Json& answer) {
        // The order is kept, so a comparison with a list of IDs also checks where new characters
        // were put.
        std::vector<int> ids;
        for (const Json& chara : answer["result"]["chara_info"]["data"].array_items())
            ids.push_back(chara["id"].int_value());
        return ids;
    }
    std::vector<int> boxNow() { return box(post("get_user_info")); }
    Json user() { return post("get_user_info")["result"]["user_info"]; }
    // The box and the player's values, as the app reads them.
    std::string playerNow() {
        const Json result = post("get_user_info")["result"];
        // json11 writes objects with sorted keys, so equal values give equal text and one
        // comparison covers the box, the currencies and the stamina.
        return Json(Json::array{result["chara_info"], result["user_info"]}).dump();
    }
    // The request is refused with the code, leaving the box and the player's values.
    void expectRefused(const std::string& api, const Json& data, int code) {
        // The player is read before and after the request by another API, get_user_info. A refusal
        // must carry the code and no result, and leave both readings the same.
        const std::string before = playerNow();
        const Json answer = post(api, data);
        EXPECT_EQ(answer["result_code"].int_value(), code) << api;
        EXPECT_TRUE(answer["result"].is_null()) << api;
        EXPECT_EQ(playerNow(), before) << api;
    }
};

// The spaces around the name are part of it: the server neither trims them nor refuses the name,
// though it refuses one made of blanks only.
TEST_F(PlayerWithBoxTest, ANameChangeIsAppliedAsTyped) {
    const Json changed = post("change_user_name", Json::object{{"name", " カナ "}});
    ASSERT_EQ(changed["result_code"].int_value(), 0);
    EXPECT_EQ(changed["result"]["user_info"]["user_name"].string_value(), " カナ ");
    EXPECT_EQ(post("login")["result"]["user_info"]["user_name"].string_value(), " カナ ");
    logIn();
    // Refused names leave the name as it was.
    for (const std::string& refused : {std::string(), std::string("  \t"), std::string(65, 'a')}) {
        EXPECT_EQ(
            post("change_user_name", Json::object{{"name", refused}})["result_code"].int_value(),
            16)
            << "[" << refused << "]";
    }
    EXPECT_EQ(user()["user_name"].string_value(), " カナ ");
}

// The code a "takeover" answer put in the gift box last, read from the gift's message.
std::string transferCodeIn(const Json& answer) {
    // The code stands in the message between this marker and the next <br>. Both find and substr
    // count bytes, so the marker's Japanese letters do not disturb the offsets.
    const std::string marker = "引き継ぎコード: ";
    std::string code;
    // The loop goes on after a match and overwrites the code, so with several codes in the box the
    // last one is returned.
    for (const Json& gift : answer["result"]["gift_info"]["data"].array_items()) {
        const std::string message = gift["message"].string_value();
        const size_t at = message.find(marker);
        if (gift["type"].int_value() == 0 && at != std::string::npos)
            code =
                message.substr(at + marker.size(), message.find("<br>", at) - at - marker.size());
    }
    // Empty when no gift of type 0 holds the marker, which the callers can check.
    return code;
}

TEST_F(PlayerWithBoxTest, AnIssuedTransferCodeComesAsAGiftAndMovesTheAccountOnce) {
    // Counted beforehand so that the test can tell that exactly one gift was added.
    const size_t giftsBefore =
        post("get_user_info")["result"]["gift_info"]["data"].array_items().size();
    const Json issued = post("takeover");
    ASSERT_EQ(issued["result_code"].int_value(), 0);
    const Json::array& gifts = issued["result"]["gift_info"]["data"].array_items();
    ASSERT_EQ(gifts.size(), giftsBefore + 1);
    const std::string code = transferCodeIn(issued);
    ASSERT_FALSE(code.empty());
    EXPECT_LE(code.size(), 15u) << "the title's field takes 15 characters";
    EXPECT_NE(gifts.back()["message"].string_value().find("007"), std::string::npos)
        << "the message names the user ID";
    EXPECT_EQ(gifts.back()["time"].int_value(), kStart + 7 * 24 * 3600) << "good for a week";

    // The request goes out with no session, as the device that takes the account over has none on
    // this server. Only the result code is returned; the transfer that succeeds is posted
    // separately because its data is checked.
    auto transfer = [this](int userID, const std::string& password) {
        return postWithSession("input_takeover",
                               Json::object{{"device_type", 2},
                                            {"input_info", Json::object{{"takeover_id", userID},
                                                                        {"password", password}}}},
                               "")["result_code"]
            .int_value();
    };
    // What the title's transfer answers with its own notice: 81 for a wrong ID or code.
    EXPECT_EQ(transfer(7, "WRONGCODE"), 81);
    // The right code under another user ID is refused just as a wrong code is, and so is the code
    // with a space added. None of these failed tries uses the code up: the transfer after them
    // succeeds.
    EXPECT_EQ(transfer(8, code), 81);
    EXPECT_EQ(transfer(7, code + " "), 81);
    const Json moved = postWithSession(
        "input_takeover",
        Json::object{{"input_info", Json::object{{"takeover_id", 7}, {"password", code}}}}, "");
    ASSERT_EQ(moved["result_code"].int_value(), 0);
    EXPECT_EQ(moved["result"]["user_info"]["user_id"].int_value(), 7);
    EXPECT_FALSE(moved["result"]["chara_info"]["data"].array_items().empty());
    EXPECT_FALSE(moved["result"]["team_info"].is_null()) << "the device takes the teams too";
    EXPECT_EQ(transfer(7, code), 81) << "a code moves the account once";

    // A code past its week is refused as expired.
    logIn();
    const std::string late = transferCodeIn(post("takeover"));
    // One second past the week. The code was never used, so 82 tells of its age alone, where 81
    // above stands for a pair that does not match or a code already spent.
    now += 7 * 24 * 3600 + 1;
    EXPECT_EQ(transfer(7, late), 82);
}

// Draws one character for friend points and three for gems, checking payment, place in the box,
// the flags for new characters and the picture book. The box then holds 10, which the refusals at
// the end rely on.
TEST_F(PlayerWithBoxTest, GachaDrawsPayAndAppendTheDrawnCharacters) {
    const Json login = post("login");
    session = login["result"]["info"]["session_id"].string_value();
    const Json::array& offers = login["result"]["gacha_info"].array_items();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_TRUE(offers[0]["pool"].is_null()) << "the pool stays on the server";

    const Json one = post("draw_gacha", Json::object{{"id", 1}, {"count", 1}, {"bonus_count", 0}});
    ASSERT_EQ(one["result_code"].int_value(), 0);
    EXPECT_EQ(one["result"]["user_info"]["friend_point"].int_value(), 200);
    // The box had six characters and the drawn one is appended, so it is read at index 6.
    EXPECT_EQ(box(one).size(), 7u);
    EXPECT_EQ(one["result"]["chara_info"]["data"][6]["chara_id"].int_value(), 33);
    EXPECT_EQ(one["result"]["new_flag"].dump(), "[false]") << "33 is owned already";
    EXPECT_EQ(one["result"]["gacha_info"][0]["id"].int_value(), 1);

    // A multi-draw of gems takes the free ones first.
    const Json many = post("draw_gacha", Json::object{{"id", 3}, {"count", 3}, {"bonus_count", 0}});
    ASSERT_EQ(many["result_code"].int_value(), 0);
    // Three draws cost 150 gems: all 120 free ones go first and the other 30 come out of the 100
    // paid for, which leaves 70.
    EXPECT_EQ(many["result"]["user_info"]["free_gem"].int_value(), 0);
    EXPECT_EQ(many["result"]["user_info"]["payment_gem"].int_value(), 70);
    const Json::array& drawn = many["result"]["chara_info"]["data"].array_items();
    ASSERT_EQ(drawn.size(), 10u);
    for (size_t i = 7; i < 10; ++i)
        EXPECT_EQ(drawn[i]["chara_id"].int_value(), 40) << i;
    // The flags follow the order of the draw. The first 40 is new to the player; the second and
    // third are not, since the first is owned by then.
    EXPECT_EQ(many["result"]["new_flag"].dump(), "[true, false, false]");
    EXPECT_NE(post("get_library_list")["result"]["library_info"]["data"].dump().find(
                  "{\"flag\": 2, \"id\": 40}"),
              std::string::npos)
        << "the drawn character is in the picture book";

    // Refused and free of charge: a count the offer has not, an unknown offer (16); too few
    // points, a full box, which an app sends only out of step with the server (1: it logs in
    // again and takes the server's state).
    const std::pair<Json, int> refusals[] = {{Json::object{{"id", 1}, {"count", 2}}, 16},
                                             {Json::object{{"id", 9}, {"count", 1}}, 16},
                                             {Json::object{{"id", 1}, {"count", 3}}, 1},
                                             {Json::object{{"id", 3}, {"count", 1}}, 1}};
    // Offer 1 is drawn by one or by three, so a count of 2 is refused with 16. Three of it would
    // cost 250 of the 200 points left. One of offer 3 costs 5 of 70 gems, which leaves the full
    // box as the reason.
    for (const auto& [data, code] : refusals)
        EXPECT_EQ(post("draw_gacha", data)["result_code"].int_value(), code) << data.dump();
    EXPECT_EQ(user()["friend_point"].int_value(), 200);
    EXPECT_EQ(user()["payment_gem"].int_value(), 70) << "the box of 10 is full";
}

// The offer runs from an hour before kStart to an hour after it, both end seconds included. The
// times outside are tried first, while the points and the box still have their starting values to
// compare with.
TEST_F(PlayerWithBoxTest, AGachaOfferIsDrawnOnlyBetweenItsStartAndItsEnd) {
    auto draw = [this] {
        return post("draw_gacha",
                    Json::object{{"id", 1}, {"count", 1}, {"bonus_count", 0}})["result_code"]
            .int_value();
    };
    // 58: the code by which the gacha screen says the offer does not run.
    for (int64_t at : {kStart - 3601, kStart + 3601}) {
        now = at;
        EXPECT_EQ(draw(), 58) << at - kStart;
        EXPECT_EQ(user()["friend_point"].int_value(), 300) << at - kStart;
        EXPECT_EQ(boxNow().size(), 6u) << at - kStart;
    }
    // Both draws can be paid: they take 200 of the 300 points.
    for (int64_t at : {kStart - 3600, kStart + 3600}) {
        now = at;
        EXPECT_EQ(draw(), 0) << at - kStart;
    }
}

// An ID must not come back after its owner is gone, as the app or a resent request may still name
// the old one. Taking the highest ID in use plus one would fail here, because the highest is
// removed first.
TEST_F(PlayerWithBoxTest, UniqueIDsOfCharactersAndGiftsAreNeverGivenTwice) {
    // The highest of the box (6) is sold: the next draw gets a new one.
    ASSERT_EQ(
        post("sell_character",
             Json::object{{"chara_info", Json::object{{"sell", Json::array{6}}}}})["result_code"]
            .int_value(),
        0);
    const Json drawn = post("draw_gacha", Json::object{{"id", 1}, {"count", 1}});
    ASSERT_EQ(drawn["result_code"].int_value(), 0);
    // The new character is 7, although 6 is free again.
    EXPECT_EQ(box(drawn), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    // The highest gift (6) is removed: the transfer code's message gets a new one.
    ASSERT_EQ(
        post("remove_gift", Json::object{{"gift_ids", Json::array{6}}})["result_code"].int_value(),
        0);
    const Json issued = post("takeover");
    ASSERT_EQ(issued["result_code"].int_value(), 0);
    EXPECT_EQ(issued["result"]["gift_info"]["data"].array_items().back()["id"].int_value(), 7);
}

// The materials are turned into exp for the base and leave the box. The refusals run first, on the
// untouched box.
TEST_F(PlayerWithBoxTest, APowerUpGrowsTheBaseAndUsesUpTheMaterials) {
    // Refused, spending nothing: a material in a team (1), a locked one (5), the base as its own
    // material, an unknown one, none, one twice.
    const std::vector<Json> refused = {Json::array{1},  Json::array{5}, Json::array{4},
                                       Json::array{99}, Json::array{},  Json::array{2, 2}};
    for (const Json& materials : refused) {
        // A locked or unknown material, or one named twice, fails the whole request with 16 rather
        // than being left out of it.
        EXPECT_EQ(post("strengthen_character",
                       Json::object{{"base_chara", 4}, {"material", materials}})["result_code"]
                      .int_value(),
                  16)
            << materials.dump();
    }
    EXPECT_EQ(boxNow().size(), 6u);

    // 33 of the base's element gives 1 × 100 × 1.5; 34 at level 2 gives 2 × 200.
    const Json grown = post("strengthen_character",
                            Json::object{{"base_chara", 1}, {"material", Json::array{2, 3}}});
    ASSERT_EQ(grown["result_code"].int_value(), 0);
    EXPECT_EQ(grown["result"]["success"].int_value(), 1);
    const Json::array& changed = grown["result"]["chara_info"]["data"].array_items();
    ASSERT_EQ(changed.size(), 1u) << "the game reads the base from the last element";
    EXPECT_EQ(changed[0]["id"].int_value(), 1);
    // Chara 33 shares element 1 with the base, so it gives 150; chara 34 is of element 2 and gives
    // 400 without the bonus. Together that is 550.
    EXPECT_EQ(changed[0]["exp"].int_value(), 550);
    EXPECT_EQ(changed[0]["chara_lv"].int_value(), 8);
    EXPECT_EQ(grown["result"]["user_info"]["coin"].int_value(), 5000 - 1 * 2 * 2);
    EXPECT_EQ(boxNow(), (std::vector<int>{1, 4, 5, 6}));

    // Exp stops at the top level's.
    const Json capped =
        post("strengthen_character", Json::object{{"base_chara", 4}, {"material", Json::array{6}}});
    // Character 4 is at level 10, the max_lv of chara 31, before the request. The material is
    // accepted all the same, but the level stays and the exp ends at the top level's 916.
    EXPECT_EQ(capped["result"]["chara_info"]["data"][0]["chara_lv"].int_value(), 10);
    EXPECT_EQ(capped["result"]["chara_info"]["data"][0]["exp"].int_value(), 916);
}

TEST_F(PlayerWithBoxTest, AnEvolutionReplacesTheBaseAtItsTopLevel) {
    // Refused: a base below its top level (1), a material the recipe does not ask for (3), a
    // locked material (5).
    for (const auto& [base, material] : {std::pair{1, 2}, {4, 3}, {4, 5}}) {
        // Each pair breaks one rule: character 1 is at level 1 of 10, 3 is a 34 where the recipe
        // wants a 33, and 5 is a 33 but locked.
        EXPECT_EQ(post("evolve_character",
                       Json::object{{"base_chara", base},
                                    {"material", Json::array{material}}})["result_code"]
                      .int_value(),
                  16)
            << base << " with " << material;
    }
    const Json evolved =
        post("evolve_character", Json::object{{"base_chara", 4}, {"material", Json::array{2}}});
    ASSERT_EQ(evolved["result_code"].int_value(), 0);
    const Json::array& changed = evolved["result"]["chara_info"]["data"].array_items();
    ASSERT_EQ(changed.size(), 1u);
    // The evolved character is a new entry with an ID of its own, not the old one changed, so
    // anything that held the ID 4 has to be moved over to 7.
    EXPECT_EQ(changed[0]["id"].int_value(), 7) << "a new unique ID";
    EXPECT_EQ(changed[0]["chara_id"].int_value(), 32);
    EXPECT_EQ(changed[0]["chara_lv"].int_value(), 1);
    // Top level × recipe materials × 100.
    EXPECT_EQ(evolved["result"]["user_info"]["coin"].int_value(), 5000 - 10 * 1 * 100);
    // The base 4 and the material 2 are gone and the evolved character stands at the end.
    EXPECT_EQ(boxNow(), (std::vector<int>{1, 3, 5, 6, 7}));
}

TEST_F(PlayerWithBoxTest, AnEvolvedTeamMemberKeepsItsCell) {
    // Puts character 4 into the team as its leader. The test needs this team because 4 is the one
    // character at its top level, and the starting team holds 1.
    ASSERT_EQ(
        post("change_team",
             Json::object{
                 {"team_info",
                  Json::object{{"using_team", 0},
                               {"data", Json::array{Json::object{
                                            {"team_id", 0},
                                            {"id", Json::array{4, -1, -1, -1, -1, -1, -1, -1, -1}},
                                            {"leader_pos", 0},
                                            {"friend_pos", 1}}}}}}})["result_code"]
            .int_value(),
        0);
    const Json evolved =
        post("evolve_character", Json::object{{"base_chara", 4}, {"material", Json::array{2}}});
    ASSERT_EQ(evolved["result_code"].int_value(), 0);
    // The team's cell now names 7. Had it kept 4, the team would point to a character the box no
    // longer holds.
    EXPECT_EQ(evolved["result"]["team_info"]["data"][0]["id"][0].int_value(), 7);
}

// Teams the server could not fight are refused with a code by which the app takes the server's
// data again (a login in repair), as it would stand at the team screens' retry for ever.
TEST_F(PlayerWithBoxTest, ChangeTeamRefusesTeamsTheServerCouldNotFightAndKeepsItsOwn) {
    // Builds a team the server accepts and then overwrites the members given in changes, so that a
    // case states only what is wrong with it.
    auto team = [](Json cells, Json::object changes = {}) {
        Json::object sent{{"team_id", 0},
                          {"team_name", "チーム"},
                          {"id", cells},
                          {"leader_pos", 0},
                          {"friend_pos", 1}};
        for (const auto& [key, value] : changes)
            sent[key] = value;
        return Json(sent);
    };
    auto teamInfo = [](Json::array teams, Json usingTeam = 0) {
        return Json::object{
            {"team_info", Json::object{{"using_team", usingTeam}, {"data", teams}}}};
    };
    // Leader 4 in cell 0, the open friend cell 1 and character 2 in cell 2. This is the valid team
    // that most cases alter in one place.
    const Json cells = Json::array{4, -1, 2, -1, -1, -1, -1, -1, -1};
    // Teams 0 to 19, each valid on its own except for its number: the player holds team 0 only.
    Json::array twenty;
    for (int teamID = 0; teamID < 20; ++teamID)
        twenty.push_back(team(cells, {{"team_id", teamID}}));
    struct Case {
        const char* what;
        Json data;
    };
    const Case cases[] = {
        {"a unique ID the box does not hold",
         teamInfo({team(Json::array{4, -1, 99, -1, -1, -1, -1, -1, -1})})},
        {"one character in two cells",
         teamInfo({team(Json::array{4, -1, 4, -1, -1, -1, -1, -1, -1})})},
        {"eight cells", teamInfo({team(Json::array{4, -1, 2, -1, -1, -1, -1, -1})})},
        {"a cell that is no number",
         teamInfo({team(Json::array{4, -1, "2", -1, -1, -1, -1, -1, -1})})},
        {"a leader off the grid", teamInfo({team(cells, {{"leader_pos", 9}})})},
        {"a friend off the grid", teamInfo({team(cells, {{"friend_pos", -1}})})},
        {"a team not held", teamInfo({team(cells, {{"team_id", 1}})})},
        {"the team in use not held", teamInfo({team(cells)}, 3)},
        {"teams beyond those held", teamInfo(twenty)},
        {"the same team twice", teamInfo({team(cells), team(cells)})},
        {"a name too long", teamInfo({team(cells, {{"team_name", std::string(65, 'a')}})})},
        {"no teams block", Json::object{}},
        // The battle starts from the leader and puts the chosen helper into the friend cell.
        {"a leader on an empty cell",
         teamInfo({team(Json::array{-1, -1, 2, -1, -1, -1, -1, -1, -1})})},
        {"nine empty cells", teamInfo({team(Json::array{-1, -1, -1, -1, -1, -1, -1, -1, -1})})},
        {"a box character in the friend cell",
         teamInfo({team(Json::array{4, 2, -1, -1, -1, -1, -1, -1, -1})})},
        {"the friend cell the leader's", teamInfo({team(cells, {{"friend_pos", 0}})})},
        // The app's team records hold whole numbers only.
        {"a fractional leader cell", teamInfo({team(cells, {{"leader_pos", 2.9}})})},
        {"a fractional friend cell", teamInfo({team(cells, {{"friend_pos", 1.5}})})},
        {"a fractional unique ID",
         teamInfo({team(Json::array{4, -1, 2.5, -1, -1, -1, -1, -1, -1})})},
        {"a fractional team", teamInfo({team(cells, {{"team_id", 0.5}})})},
        {"a fractional team in use", teamInfo({team(cells)}, 0.5)},
    };
    // Taken as text before the first case and compared after each, so a team stored in part before
    // its refusal would be noticed.
    const std::string held = post("get_user_info")["result"]["team_info"].dump();
    for (const Case& c : cases) {
        const Json refused = post("change_team", c.data);
        EXPECT_EQ(refused["result_code"].int_value(), 1) << c.what;
        EXPECT_TRUE(refused["result"].is_null()) << c.what;
        EXPECT_EQ(post("get_user_info")["result"]["team_info"].dump(), held) << c.what;
    }
    // A team of box characters, the friend's cell and an empty one is taken.
    const Json taken = post("change_team", teamInfo({team(cells)}));
    ASSERT_EQ(taken["result_code"].int_value(), 0);
    EXPECT_EQ(taken["result"]["team_info"]["data"][0]["id"].dump(), cells.dump());
    EXPECT_EQ(taken["result"]["team_info"]["data"].array_items().size(), 1u);
}

// What the app's team editor sends of the held team (leader 1 at cell 0, the friend cell at 1)
// after each of its edits is taken, stored as sent and sent back.
TEST_F(PlayerWithBoxTest, ChangeTeamTakesEveryTeamTheTeamEditorSends) {
    auto team = [](Json cells, int leader, int friendCell, const std::string& name = "") {
        return Json::object{{"team_id", 0},
                            {"team_name", name},
                            {"id", cells},
                            {"leader_pos", leader},
                            {"friend_pos", friendCell}};
    };
    struct Case {
        const char* edit;
        Json team;
    };
    // The cases run one after another on the same server, each replacing the team of the one
    // before. Every case sends a complete team, so their order does not matter. A locked character
    // may fight, and the leader may stand in any cell that is not the friend's.
    const Case cases[] = {
        {"none: the team passed in the carousel",
         team(Json::array{1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 1)},
        {"a character placed in an empty cell",
         team(Json::array{1, -1, 2, -1, -1, -1, -1, -1, -1}, 0, 1)},
        {"the leader replaced from the character select",
         team(Json::array{4, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 1)},
        {"the leader dragged onto an empty cell",
         team(Json::array{-1, -1, -1, -1, -1, 1, -1, -1, -1}, 5, 1)},
        {"the friend cell dragged onto a member's",
         team(Json::array{1, 2, -1, -1, -1, -1, -1, -1, -1}, 0, 2)},
        {"a member made the leader", team(Json::array{1, -1, 2, -1, -1, -1, -1, -1, -1}, 2, 1)},
        {"every cell filled, a locked character too",
         team(Json::array{1, -1, 2, 3, 4, 5, 6, -1, -1}, 0, 1)},
        {"the friend cell in the last corner",
         team(Json::array{1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 8)},
        {"a renamed team", team(Json::array{1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 1, "あか")},
    };
    for (const Case& c : cases) {
        const Json taken =
            post("change_team",
                 Json::object{{"team_info",
                               Json::object{{"using_team", 0}, {"data", Json::array{c.team}}}}});
        ASSERT_EQ(taken["result_code"].int_value(), 0) << c.edit;
        // The whole record is compared as text, so the server may neither add a member to it nor
        // drop or change one.
        EXPECT_EQ(taken["result"]["team_info"]["data"][0].dump(), c.team.dump()) << c.edit;
        EXPECT_EQ(post("get_user_info")["result"]["team_info"]["data"][0].dump(), c.team.dump())
            << c.edit;
    }
}

// A character in a team cannot be sold; the others bring the price of their chara times their
// level.
TEST_F(PlayerWithBoxTest, ASaleCreditsPriceTimesLevel) {
    EXPECT_EQ(
        post("sell_character",
             Json::object{{"chara_info", Json::object{{"sell", Json::array{1}}}}})["result_code"]
            .int_value(),
        16)
        << "a team member stays";
    const Json sold = post("sell_character",
                           Json::object{{"chara_info", Json::object{{"sell", Json::array{3, 4}}}}});
    ASSERT_EQ(sold["result_code"].int_value(), 0);
    // Character 3 is a 34 at level 2, 20 × 2 = 40; character 4 is a 31 at level 10, 10 × 10 = 100.
    // The sum is 5140 coins.
    EXPECT_EQ(sold["result"]["user_info"]["coin"].int_value(), 5000 + 20 * 2 + 10 * 10);
    EXPECT_EQ(box(sold), (std::vector<int>{1, 2, 5, 6}));
}

TEST_F(PlayerWithBoxTest, AnExchangeGivesItsRewardForItsMaterialsWhileUsesAreLeft) {
    auto exchange = [this](Json materials) {
        return post("exchange_character",
                    Json::object{{"exchange_id", 7},
                                 {"exchange_item", Json::object{{"material", materials}}}});
    };
    // The offer takes two 33; 5 is locked and 3 is a 34.
    for (const Json::array& materials : {Json::array{2}, Json::array{2, 5}, Json::array{2, 3}})
        EXPECT_EQ(exchange(materials)["result_code"].int_value(), 16) << Json(materials).dump();
    // Characters 2 and 6 are the two unlocked 33s of the box, so this is the one pair the offer
    // can take.
    const Json done = exchange(Json::array{2, 6});
    ASSERT_EQ(done["result_code"].int_value(), 0);
    EXPECT_EQ(done["result"]["exchange_info"]["data"][0]["exchange_now_count"].int_value(), 1);
    const Json::array& got = done["result"]["chara_info"]["data"].array_items();
    // Two of the six characters are used up and the reward is added at the end. Its level 5 comes
    // from the offer.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got.back()["chara_id"].int_value(), 32);
    EXPECT_EQ(got.back()["chara_lv"].int_value(), 5);
    // The use is counted in the player's own record, so a later login still shows it as spent.
    EXPECT_EQ(post("login")["result"]["exchange_info"]["data"][0]["exchange_now_count"].int_value(),
              1);
}

TEST_F(PlayerWithBoxTest, AnExchangePastItsEndIsRefused) {
    const Json data = Json::object{
        {"exchange_id", 7}, {"exchange_item", Json::object{{"material", Json::array{2, 6}}}}};
    auto exchange = [&] { return post("exchange_character", data)["result_code"].int_value(); };
    // The late time is tried first. The refusal takes nothing, so the same two materials can pay
    // once the clock is set back to the end second.
    now = kStart + 3601;
    EXPECT_EQ(exchange(), 16);
    EXPECT_EQ(boxNow().size(), 6u);
    now = kStart + 3600;
    EXPECT_EQ(exchange(), 0) << "open through its end second";
}

TEST_F(PlayerWithBoxTest, AnExchangeBeforeItsStartIsRefused) {
    auto exchange = [this] {
        return post("exchange_character",
                    Json::object{{"exchange_id", 8},
                                 {"exchange_item", Json::object{{"material", Json::array{2}}}}});
    };
    // Exchange 8 starts at kStart + 600: at 599 seconds it is refused and keeps the material, and
    // one second later the same request goes through.
    now += 599;
    EXPECT_EQ(exchange()["result_code"].int_value(), 16);
    EXPECT_EQ(boxNow().size(), 6u);
    now += 1;
    const Json done = exchange();
    ASSERT_EQ(done["result_code"].int_value(), 0);
    EXPECT_EQ(done["result"]["user_info"]["coin"].int_value(), 5100);
}

// Both purchases cost 100 gems and use the free ones before the paid ones, as the gacha does.
TEST_F(PlayerWithBoxTest, TheShopRecoversStaminaAndExtendsTheBoxForGems) {
    const Json recovered = post("recovery_stamina");
    ASSERT_EQ(recovered["result_code"].int_value(), 0);
    EXPECT_EQ(recovered["result"]["user_info"]["user_stamina"].int_value(), 20);
    EXPECT_EQ(recovered["result"]["user_info"]["free_gem"].int_value(), 20);

    const Json extended = post("extension_character_box");
    ASSERT_EQ(extended["result_code"].int_value(), 0);
    EXPECT_EQ(extended["result"]["user_info"]["max_chara_box_count"].int_value(), 15);
    // The 20 free gems left by the recovery go first and 80 of the 100 paid ones cover the rest,
    // so 0 and 20 remain. The box grew by 5, from 10 to its limit of 15.
    EXPECT_EQ(extended["result"]["user_info"]["free_gem"].int_value(), 0);
    EXPECT_EQ(extended["result"]["user_info"]["payment_gem"].int_value(), 20);
    EXPECT_EQ(post("extension_character_box")["result_code"].int_value(), 16)
        << "past the box's limit";
    EXPECT_EQ(post("recovery_stamina")["result_code"].int_value(), 16) << "stamina is full";
}

TEST_F(PlayerWithBoxTest, ABirthdayOnceGivenIsKept) {
    EXPECT_FALSE(user()["set_birthday"].bool_value());
    // Month 13 is refused, and it must not count as a birthday given: the flag is still false
    // afterwards.
    EXPECT_EQ(post("set_birthday", Json::object{{"year", 2000}, {"month", 13}})["result_code"]
                  .int_value(),
              16);
    EXPECT_FALSE(user()["set_birthday"].bool_value());
    EXPECT_EQ(
        post("set_birthday", Json::object{{"year", 2000}, {"month", 4}})["result_code"].int_value(),
        0);
    EXPECT_TRUE(user()["set_birthday"].bool_value());
}

TEST_F(PlayerWithBoxTest, ContinuingAQuestCostsGems) {
    EXPECT_EQ(post("continue_quest")["result_code"].int_value(), 16) << "no quest runs";
    ASSERT_EQ(post("start_quest", Json::object{{"stage_data_id", kQuestStage}})["result_code"]
                  .int_value(),
              0);
    const Json continued = post("continue_quest", Json::object{{"quest_id", kQuestStage}});
    ASSERT_EQ(continued["result_code"].int_value(), 0);
    // Continuing took 100 of the 120 free gems.
    EXPECT_EQ(continued["result"]["user_info"]["free_gem"].int_value(), 20);
}

TEST_F(PlayerWithBoxTest, TeamsAndLocksAreKept) {
    ASSERT_EQ(
        post("change_team_name",
             Json::object{{"team_info", Json::array{Json::object{
                                            {"team_id", 0}, {"name", "あか"}}}}})["result_code"]
            .int_value(),
        0);
    // The player holds team 0 only, so there is no team 4 to rename.
    EXPECT_EQ(
        post("change_team_name",
             Json::object{{"team_info", Json::array{Json::object{
                                            {"team_id", 4}, {"name", "あか"}}}}})["result_code"]
            .int_value(),
        16);
    // One request both sets and clears a lock: 2 was open and 5 was locked in the starting box.
    // They are read back below at indexes 1 and 4.
    ASSERT_EQ(post("send_protect_character",
                   Json::object{
                       {"chara_info",
                        Json::array{Json::object{{"id", 2}, {"protect", true}},
                                    Json::object{{"id", 5}, {"protect", false}}}}})["result_code"]
                  .int_value(),
              0);
    const Json answer = post("login");
    EXPECT_EQ(answer["result"]["team_info"]["data"][0]["team_name"].string_value(), "あか");
    EXPECT_TRUE(answer["result"]["chara_info"]["data"][1]["is_protect"].bool_value());
    EXPECT_FALSE(answer["result"]["chara_info"]["data"][4]["is_protect"].bool_value());
}

TEST_F(PlayerWithBoxTest, GiftsAreProtectedRemovedAndMessagesRead) {
    // Gift 6 is a message: it is read, not used up.
    const Json read = post("receive_gift", Json::object{{"gift_ids", Json::array{6}}});
    // Nothing is paid for a message. It gets the read mark and remains in the box until it is
    // removed.
    ASSERT_EQ(read["result_code"].int_value(), 0);
    EXPECT_TRUE(read["result"]["gift_info"]["data"][0]["read"].bool_value());
    EXPECT_FALSE(read["result"]["gift_info"]["data"][0]["deleted"].bool_value());
    ASSERT_EQ(post("send_protect_gift",
                   Json::object{{"gift_info", Json::array{Json::object{
                                                  {"id", 6}, {"protect", true}}}}})["result_code"]
                  .int_value(),
              0);
    // Protected or unread gifts are not removed.
    post("remove_gift", Json::object{{"gift_ids", Json::array{5, 6}}});
    // Both gifts are still there: 5 because it holds an item that was not received, 6 because it
    // is protected although it was read.
    EXPECT_EQ(server->withState([](game_server::GameState& state) { return state.giftCount(); }),
              2u);
    post("send_protect_gift",
         Json::object{{"gift_info", Json::array{Json::object{{"id", 6}, {"protect", false}}}}});
    // Without its protection the message can go, and the answer marks it deleted for the app.
    const Json removed = post("remove_gift", Json::object{{"gift_ids", Json::array{6}}});
    EXPECT_TRUE(removed["result"]["gift_info"]["data"][0]["deleted"].bool_value());
    EXPECT_EQ(server->withState([](game_server::GameState& state) { return state.giftCount(); }),
              1u);
}

// The box reads a message by opening it, which it does not send, and then offers to remove it.
TEST_F(PlayerWithBoxTest, AMessageOpenedAndRemovedIsGoneForGood) {
    struct Case {
        const char* what;
        bool protect;
        int giftID;
        bool removed;
    };
    // The cases share one server and their order matters: gift 6 has to survive the first case so
    // that the third, which takes the protection off again, can remove it.
    const Case cases[] = {
        {"a protected message", true, 6, false},
        {"an item gift not received", false, 5, false},
        {"a message never sent as read", false, 6, true},
    };
    for (const Case& c : cases) {
        post("send_protect_gift",
             Json::object{{"gift_info",
                           Json::array{Json::object{{"id", c.giftID}, {"protect", c.protect}}}}});
        // The answer is 0 even when the gift stays, so the code does not tell whether it was
        // removed; the list of the next login does.
        ASSERT_EQ(
            post("remove_gift", Json::object{{"gift_ids", Json::array{c.giftID}}})["result_code"]
                .int_value(),
            0)
            << c.what;
        const Json login = post("login");
        bool held = false;
        for (const Json& gift : login["result"]["gift_info"]["data"].array_items())
            held = held || gift["id"].int_value() == c.giftID;
        logIn();
        EXPECT_EQ(held, !c.removed) << c.what;
    }
}

TEST_F(PlayerWithBoxTest, FriendsAreFoundRequestedAcceptedAndRemoved) {
    // A search answers with a count and a single record in data, not with a list.
    const Json found = post("search_friend_id", Json::object{{"user_id", 300000001}});
    EXPECT_EQ(found["result"]["friend_info"]["count"].int_value(), 1);
    EXPECT_EQ(found["result"]["friend_info"]["data"]["user_id"].int_value(), 300000001);
    // An ID nobody has is no error: the answer has a count of 0.
    EXPECT_EQ(post("search_friend_id",
                   Json::object{{"user_id", 123456789}})["result"]["friend_info"]["count"]
                  .int_value(),
              0);

    struct Case {
        int userID;
        int code;
    };
    // Already friends, a request of theirs waits, a new one, the same again.
    for (const Case& c :
         {Case{300000001, 29}, Case{300000002, 37}, Case{300000009, 0}, Case{300000009, 38}}) {
        // The codes tell the cases apart: 29 for someone who is a friend already, 37 when that
        // player's own request waits, 38 for a request sent before. The last two rows name the
        // same user, so the first of them must succeed for the second to be a repeat.
        EXPECT_EQ(post("send_friend_request", Json::object{{"user_id", c.userID}})["result_code"]
                      .int_value(),
                  c.code)
            << c.userID;
    }
    // The 52 is the ID of the friend entry, whose user ID is 300000002.
    const Json accepted =
        post("accept_friend_request", Json::object{{"friend_info", Json::object{{"id", 52}}}});
    ASSERT_EQ(accepted["result_code"].int_value(), 0);
    EXPECT_TRUE(accepted["result"]["friend_info"]["data"][0]["accepted"].bool_value());
    ASSERT_EQ(post("change_favorite_friend",
                   Json::object{{"favorite", true},
                                {"friend_info", Json::object{{"id", 52}}}})["result_code"]
                  .int_value(),
              0);
    // A favourite is kept as is_protect in the friend's entry. Entry 52 comes second in the list.
    EXPECT_TRUE(post("login")["result"]["friend_info"]["data"][1]["is_protect"].bool_value());
    logIn();
    const Json removed =
        post("remove_friend", Json::object{{"friend_info", Json::object{{"id", 51}}}});
    EXPECT_TRUE(removed["result"]["friend_info"]["data"][0]["deleted"].bool_value());
    EXPECT_EQ(post("remove_friend",
                   Json::object{{"friend_info", Json::object{{"id", 51}}}})["result_code"]
                  .int_value(),
              16);
    // Entry 52 alone is left: 51 was removed, and the request sent to 300000009 does not show up
    // as an entry.
    EXPECT_EQ(post("login")["result"]["friend_info"]["data"].array_items().size(), 1u);
}

// A request that uses up what it names, or a draw that uses up what it pays with, resent by the
// app after its answer was lost.
struct Resend {
    // The API the request goes to. Two rows share draw_gacha, which is why a name can be given
    // below.
    const char* api;
    Json data;
    // The code of a repeat that is no resend: a draw the server cannot pay comes from an app out
    // of step.
    int refusal = 16;
    // The case's name, when it is not the API's.
    const char* name = nullptr;
};

// Serves both the test names and the messages, so a failing case is called the same in each.
std::string nameOf(const Resend& resend) {
    return resend.name != nullptr ? resend.name : resend.api;
}

// GoogleTest looks up a function of this name in the namespace of the parameter's type and prints
// the parameter through it; otherwise a failure would show the raw bytes.
void PrintTo(const Resend& resend, std::ostream* out) {
    *out << nameOf(resend);
}

class ResendTest : public PlayerWithBoxTest, public testing::WithParamInterface<Resend> {
protected:
    // Posts the same API with the same data each time, on whatever session the fixture holds, so
    // two calls in a row look to the server like a resend.
    Json send() { return post(GetParam().api, GetParam().data); }
};

// Applied once, the resend is answered as the request was, so that the app's box stays the
// server's; only on the session it was applied on.
TEST_P(ResendTest, IsAnsweredAsTheRequestWasAndAppliedOnce) {
    const Json first = send();
    ASSERT_EQ(first["result_code"].int_value(), 0);
    // Reading the player sends a get_user_info between the request and its resend. A request of
    // another API does not make the server forget the answer.
    const std::string applied = playerNow();
    // Two rounds, as handing the answer out once must not use it up: the second answer may be lost
    // as well.
    for (const char* resend : {"the resend", "a second resend"}) {
        const Json again = send();
        EXPECT_EQ(again["result_code"].int_value(), 0) << resend;
        EXPECT_EQ(again["result"].dump(), first["result"].dump()) << resend;
    }
    EXPECT_EQ(playerNow(), applied);
    logIn();
    // On a new session the same request is judged afresh. What it named or paid with is gone, so
    // it is refused with the code of its row.
    EXPECT_EQ(send()["result_code"].int_value(), GetParam().refusal)
        << "on a session of a later login";
    EXPECT_EQ(playerNow(), applied);
}

TEST_P(ResendTest, AfterAnotherRequestOfItsApiIsRefused) {
    ASSERT_EQ(send()["result_code"].int_value(), 0);
    // An empty request of the same API is refused, and yet it ends the chance of a resend:
    // afterwards the first request is treated as new and fails for want of its materials or
    // currency.
    EXPECT_EQ(post(GetParam().api, Json::object{})["result_code"].int_value(), 16);
    EXPECT_EQ(send()["result_code"].int_value(), GetParam().refusal);
}

// None of these requests can be applied twice: their characters are used up, the friend is
// accepted already, and the draws leave 50 points and 70 gems, less than their price. The last
// argument names the cases; GoogleTest needs names that differ and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    UsingUpApis, ResendTest,
    testing::Values(
        Resend{"strengthen_character",
               Json::object{{"base_chara", 1}, {"material", Json::array{2, 3}}}},
        Resend{"evolve_character", Json::object{{"base_chara", 4}, {"material", Json::array{2}}}},
        Resend{"sell_character",
               Json::object{{"chara_info", Json::object{{"sell", Json::array{3, 4}}}}}},
        Resend{"exchange_character",
               Json::object{{"exchange_id", 7},
                            {"exchange_item", Json::object{{"material", Json::array{2, 6}}}}}},
        Resend{"accept_friend_request", Json::object{{"friend_info", Json::object{{"id", 52}}}}},
        // Three for 250 of 300 friend points, and for 150 of 220 gems.
        Resend{"draw_gacha", Json::object{{"id", 1}, {"count", 3}, {"bonus_count", 0}}, 1,
               "draw_gacha_in_friend_points"},
        Resend{"draw_gacha", Json::object{{"id", 3}, {"count", 3}, {"bonus_count", 0}}, 1,
               "draw_gacha_in_gems"}),
    [](const testing::TestParamInfo<Resend>& info) { return nameOf(info.param); });

// The content with one more exchange, 9, that asks no materials: 100 coins, once.
game_server::AnswerTemplates contentWithFreeExchange() {
    game_server::AnswerTemplates templates = contentWithBox();
    Json::object start = templates.get("new_player").object_items();
    // An exchange needs two entries under the same ID: the player's record with its dates and
    // uses, added here, and the offer with its reward and materials, added to exchanges below. The
    // existing ones are copied first, so 7 and 8 remain.
    Json::array records = start["exchange_info"]["data"].array_items();
    records.push_back(Json::object{{"exchange_id", 9},
                                   {"end_date_time", localTime(kStart + 3600)},
                                   {"exchange_now_count", 0},
                                   {"exchange_max_count", 1}});
    start["exchange_info"] = Json::object{{"data", records}};
    templates.set("new_player", start);
    Json::object offers = templates.get("exchanges").object_items();
    offers["9"] = Json::object{{"type", 3}, {"count", 100}, {"materials", Json::array{}}};
    templates.set("exchanges", offers);
    return templates;
}

class FreeExchangeTest : public PlayerWithBoxTest {
protected:
    // The inherited setup makes the player from this content, so the whole fixture works as before
    // with one exchange more.
    game_server::AnswerTemplates content() const override { return contentWithFreeExchange(); }
};

// An exchange without materials uses up nothing it names: repeated once its use is spent, it is
// refused as any request the server cannot apply, not taken for a resend.
TEST_F(FreeExchangeTest, ARepeatOnceItsUseIsSpentIsRefused) {
    const Json data = Json::object{{"exchange_id", 9},
                                   {"exchange_item", Json::object{{"material", Json::array{}}}}};
    ASSERT_EQ(post("exchange_character", data)["result_code"].int_value(), 0);
    // The coins from the first use are part of the player's values compared, so a second payment
    // would be seen even if the code were right.
    expectRefused("exchange_character", data, 16);
}

// Once the box or the currencies have moved on, a draw's lost answer would give the app an old
// box: the repeat gets the code by which the app logs in again and takes the server's.
TEST_F(PlayerWithBoxTest, ADrawResentAfterTheBoxChangedTakesTheAppToTheServersState) {
    const Json data = Json::object{{"id", 1}, {"count", 3}, {"bonus_count", 0}};
    ASSERT_EQ(post("draw_gacha", data)["result_code"].int_value(), 0);
    // Character 3 is neither in the team nor locked, so the sale goes through and changes both the
    // box and the coins after the draw.
    ASSERT_EQ(
        post("sell_character",
             Json::object{{"chara_info", Json::object{{"sell", Json::array{3}}}}})["result_code"]
            .int_value(),
        0);
    // The draw left 50 friend points and costs 250, so it cannot be paid as a new one either.
    // Without the sale in between, the same repeat would have been given the first answer again.
    expectRefused("draw_gacha", data, 1);
}

// The protocol carries no request number: the same draw, paid again, is drawn again.
TEST_F(PlayerWithBoxTest, TheSameDrawPaidAgainIsDrawnAgain) {
    const Json data = Json::object{{"id", 1}, {"count", 1}, {"bonus_count", 0}};
    // Each draw costs 100 of the 300 points, so the second can be paid. It therefore counts as a
    // new draw and not as a resend, although its text is the same.
    for (const int pointsLeft : {200, 100}) {
        const Json drawn = post("draw_gacha", data);
        ASSERT_EQ(drawn["result_code"].int_value(), 0);
        EXPECT_EQ(drawn["result"]["user_info"]["friend_point"].int_value(), pointsLeft);
    }
    // Six characters and one from each of the two draws.
    EXPECT_EQ(boxNow().size(), 8u);
}

}  // namespace
