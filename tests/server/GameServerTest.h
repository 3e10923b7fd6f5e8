#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "json/Json.h"
#include "tools/game-server/GameServer.h"

namespace game_server_test {

constexpr int64_t kStart = 1480561200;
constexpr int kQuestStage = 101;

// The player the tests' contents start with: user 7 with 100 coins and the stamina given of 20,
// and one character (unique ID 1) leading the one team, whose friend cell is 1.
inline json11::Json::object startingPlayer(int stamina) {
    using json11::Json;
    return Json::object{
        {"user_info",
         Json::object{
             {"user_id", 7}, {"user_max_stamina", 20}, {"user_stamina", stamina}, {"coin", 100}}},
        {"chara_info",
         Json::object{{"data", Json::array{Json::object{{"id", 1}, {"chara_id", 31}}}}}},
        {"team_info",
         Json::object{{"using_team", 0},
                      {"data", Json::array{Json::object{
                                   {"team_id", 0},
                                   {"id", Json::array{1, -1, -1, -1, -1, -1, -1, -1, -1}},
                                   {"leader_pos", 0},
                                   {"friend_pos", 1}}}}}}};
}

// The starting player with 10 stamina and two gifts (50 coins for an hour, and a message), the
// launch's blocks, the tutorial battle's waves and one quest of 6 stamina.
inline game_server::AnswerTemplates smallContent() {
    using json11::Json;
    game_server::AnswerTemplates templates;
    Json::object start = startingPlayer(10);
    start["gift_info"] = Json::object{
        {"data",
         Json::array{Json::object{{"id", 5}, {"type", 3}, {"count", 50}, {"expires_in", 3600}},
                     Json::object{{"id", 6}, {"type", 0}}}}};
    templates.set("new_player", start);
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

// The server on loopback at a clock the test moves, spoken to as the game's client speaks:
// plain envelopes after "param=", carrying the session the last answer that gave one gave (a
// login's, a resumed battle's).
class GameServerTest : public testing::Test {
protected:
    virtual game_server::AnswerTemplates content() const { return smallContent(); }
    void SetUp() override { startServer(); }

    // A server started anew on the content, at the clock as it stands: no player, and no
    // session the client holds.
    void startServer() {
        if (server)
            server->stop();
        server = std::make_unique<game_server::GameServer>(
            game_server::GameState(content(), [this] { return now.load(); }));
        port = server->start();
        ASSERT_NE(port, 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        session.clear();
    }
    // The server's player, made as if a device had played the tutorial through before.
    void makePlayer() {
        server->withState([](game_server::GameState& state) {
            state.createPlayerWithTutorialDone("ヒロ");
            return 0;
        });
    }

    static std::string envelope(const json11::Json& data, const std::string& session) {
        return json11::Json(json11::Json::object{{"app_version", "1.5.3"},
                                                 {"data", data},
                                                 {"server_time", 0},
                                                 {"session_id", session}})
            .dump();
    }
    // The raw answer; status 0 when the transfer failed.
    httplib::Result postRaw(const std::string& path, const std::string& body) {
        return client->Post(path, body, "application/x-www-form-urlencoded");
    }
    json11::Json post(const std::string& api, const json11::Json& data = json11::Json::object{}) {
        const json11::Json answer = postWithSession(api, data, session);
        const std::string given = answer["result"]["info"]["session_id"].string_value();
        if (!given.empty())
            session = given;
        return answer;
    }
    // A request with the session given, whose answer the client does not take its session from.
    json11::Json postWithSession(const std::string& api, const json11::Json& data,
                                 const std::string& id) {
        auto result = postRaw("/debug/api/" + api, "param=" + envelope(data, id));
        if (!result)
            return json11::Json();
        std::string error;
        return json11::Json::parse(result->body, error);
    }
    json11::Json logIn(const json11::Json& data = json11::Json::object{}) {
        const json11::Json answer = post("login", data);
        EXPECT_FALSE(answer["result"]["info"]["session_id"].string_value().empty());
        return answer;
    }
    // The "get_user_info" of a battle resumed on the device, which the app sends at its start,
    // without a session.
    json11::Json resume(const std::string& installID) {
        session.clear();
        return post("get_user_info", device(installID));
    }
    static json11::Json device(const std::string& installID) {
        return json11::Json::object{
            {"system_info", json11::Json::object{{"device_unique_identifier", installID}}}};
    }
    void createPlayer() {
        logIn();
        ASSERT_EQ(
            post("create_user", json11::Json::object{{"name", "ヒロ"}})["result_code"].int_value(),
            0);
    }
    int staminaNow() {
        return post("keep_alive")["result"]["user_info"]["user_stamina"].int_value();
    }
    // The coins and stamina the server holds.
    int heldCoin() {
        return server->withState([](game_server::GameState& state) { return state.coin(); });
    }
    int heldStamina() {
        return server->withState([](game_server::GameState& state) { return state.stamina(); });
    }

    std::atomic<int64_t> now{kStart};
    std::unique_ptr<game_server::GameServer> server;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
    std::string session;
};

}  // namespace game_server_test
