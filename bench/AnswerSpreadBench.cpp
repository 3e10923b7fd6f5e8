/*
 * Measures what it costs to parse a login answer and spread it into the player's data, compared
 * with parsing the same text with nlohmann::json alone. loginAnswer builds the text, SpreadFixture
 * prepares the folder, the app and the store, and BM_AnswerSpreadVsParse hands the two kinds of
 * work to reportRatio. The player's data sits behind the GameManager singleton and outlives a
 * single pass, so the fixture has to be ready before the first updateData, and that first fill is
 * kept out of the comparison.
 */
#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "host/AndroidApp.h"
#include "host/HostSettings.h"
#include "json/Json.h"
#include "platform/EncryptedUserDefault.h"
#include "support/TemporaryFolder.h"

#include "Ratio.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

using json11::Json;

namespace {

// About 100 KB shaped like a login answer: the player's box of characters, friends, teams,
// gifts, missions and the offers of the day.
std::string loginAnswer() {
    Json::array charas;
    for (int i = 0; i < 420; ++i) {
        // The box IDs run from 100000 to 100419 without repeats, while chara_id wraps after 300,
        // so the last 120 entries are second copies of characters 1 to 120.
        charas.push_back(Json::object{{"id", 100000 + i},       {"chara_id", 1 + i % 300},
                                      {"chara_lv", 1 + i % 99}, {"s_skill_lv", 1 + i % 5},
                                      {"exp", i * 37},          {"is_protect", i % 3 == 0},
                                      {"user_id", 500}});
    }
    Json::array friends;
    for (int i = 0; i < 40; ++i) {
        // These user IDs start at 700, apart from the player's own 500, and the entry IDs lie well
        // above those of the box.
        friends.push_back(Json::object{{"id", 900000 + i},  {"chara_id", 1 + i % 300},
                                       {"chara_lv", 50},    {"s_skill_lv", 3},
                                       {"user_id", 700 + i}, {"user_name", "フレンド" + std::to_string(i)},
                                       {"user_rank", 30 + i}, {"deleted", false}});
    }
    // Ten teams as the server keeps them: nine cells of box characters, the last the helper's.
    Json::array teams;
    for (int t = 0; t < 10; ++t) {
        Json::array cells;
        for (int m = 0; m < 8; ++m)
            cells.push_back(100000 + t * 8 + m);
        // The ninth cell names no box character. It is cell 8 counted from 0, the one friend_pos
        // gives below.
        cells.push_back(-1);
        teams.push_back(Json::object{{"team_id", t},
                                     {"team_name", "チーム" + std::to_string(t + 1)},
                                     {"id", cells},
                                     {"leader_pos", 0},
                                     {"friend_pos", 8}});
    }
    Json::array gifts;
    for (int i = 0; i < 100; ++i) {
        // The times count up in hours from the answer's server_time, the first gift one hour after
        // it and the last a hundred.
        gifts.push_back(Json::object{{"id", 5000 + i},      {"type", 1 + i % 4},
                                     {"read", i % 2 == 0},  {"protect", false},
                                     {"time", 1480561200 + (i + 1) * 3600},
                                     {"title", "ログインボーナス"},
                                     {"message", "いつも遊んでいただきありがとうございます。\n"
                                                 "お詫びの品をお送りします。"},
                                     {"count", 1 + i % 10}});
    }
    Json::array missions;
    for (int i = 0; i < 150; ++i) {
        missions.push_back(Json::object{{"id", 7000 + i},         {"mission_id", 100 + i},
                                        {"item_type", 1 + i % 3}, {"item_count", 5},
                                        {"flag", i % 4 == 0},     {"type", i % 3},
                                        {"condition_count", i % 20}});
    }
    Json::array gachas;
    for (int i = 0; i < 12; ++i) {
        gachas.push_back(Json::object{{"id", 300 + i},
                                      {"category", 1 + i % 3},
                                      {"playlimit", 10},
                                      {"start_date_time", "2016-11-01 00:00:00"},
                                      {"end_date_time", "2030-12-31 23:59:59"},
                                      {"show", 1}});
    }
    Json::array library;
    for (int i = 0; i < 300; ++i)
        library.push_back(Json::object{{"id", 1 + i}, {"flag", 1 + i % 2}});
    // The lists lie under a "data" key inside their section, except gacha_info, whose array is the
    // section itself. The names and the nesting are what updateData receives, so they must keep
    // the shape of an answer.
    const Json::object result{
        {"info", Json::object{{"keep_alive_second", 300}}},
        {"user_info", Json::object{{"user_id", 500},
                                   {"contact_code", "AB12CD34"},
                                   {"user_name", "プレイヤー"},
                                   {"user_rank", 88},
                                   {"user_exp", 123456},
                                   {"user_stamina", 40},
                                   {"user_max_stamina", 120}}},
        {"chara_info", Json::object{{"data", charas}}},
        {"friend_info", Json::object{{"data", friends}}},
        {"team_info", Json::object{{"using_team", 2}, {"data", teams}}},
        {"gift_info", Json::object{{"data", gifts}}},
        {"mission_info", Json::object{{"data", missions}}},
        {"library_info", Json::object{{"data", library}}},
        {"login_bonus_info", Json::object{{"login_day", 12}, {"login_day_continuity", 5},
                                          {"bonus_chara_id", 17}, {"data", Json::array{}}}},
        {"friend_point_info", Json::object{{"friend_user", 3}, {"guest_user", 2},
                                           {"get_point", 50}}},
        {"gacha_info", gachas},
    };
    return Json(Json::object{{"result_code", 0}, {"server_time", 1480561200}, {"result", result}})
        .dump();
}

// noipa keeps GCC from inlining the call or reasoning across it, so the work is done in full on
// each pass. With exceptions turned off, malformed text would give a discarded value instead of a
// throw.
__attribute__((noipa)) size_t parseWithLibrary(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, false).size();
}

__attribute__((noipa)) void parseAndSpread(const std::string& text) {
    std::string error;
    // This side parses with json11 and not with the library of the other side, so the ratio covers
    // the difference between the two parsers as well as the spreading.
    GameManager::getInstance().updateData(Json::parse(text, error));
}

// The app's Android side and the store in a folder of their own, on a memory file system where
// there is one, so that the store's syncs cost next to nothing in the times.
struct SpreadFixture {
    SpreadFixture() {
        struct stat info {};
        // The last argument 0 keeps a TMPDIR that is already set. This must come before the folder
        // is made, since a later change could not move it.
        if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode))
            ::setenv("TMPDIR", "/dev/shm", 0);
        // Held by pointer because a plain member would be constructed before this body runs, and
        // so before TMPDIR is set.
        folder = std::make_unique<TemporaryFolder>();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({folder->path()});
        host::HostSettings settings;
        settings.dataFolder = folder->file("data");
        app = std::make_unique<host::AndroidApp>(settings);
        engine::UserDefault::getInstance()->setStoreFolder(folder->path());
        EncryptedUserDefault::getInstance().setKey("a1b2c3d4e5f60718");
    }
    ~SpreadFixture() {
        // The pool is emptied while the app still exists, then the app goes. The folder is a
        // member, so it is removed after this body, once nothing here uses it.
        engine::AutoreleasePool::getInstance()->clear();
        app.reset();
        engine::FileUtils::getInstance()->reset();
    }

    std::unique_ptr<TemporaryFolder> folder;
    std::unique_ptr<host::AndroidApp> app;
};

// A login answer parsed and spread into the player's data beside the parse alone with the JSON
// library underneath.
void BM_AnswerSpreadVsParse(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the text and the error string.
    SpreadFixture fixture;
    const std::string text = loginAnswer();
    std::string error;
    // The box filled once, so that every measured spread updates the characters it holds.
    GameManager::getInstance().updateData(Json::parse(text, error));
    reportRatio(
        state, [&] { benchmark::DoNotOptimize(parseWithLibrary(text)); },
        [&] {
            parseAndSpread(text);
            // Emptying the pool within the measured work stops released objects from piling up
            // over the passes, and its cost counts towards the spread.
            engine::AutoreleasePool::getInstance()->clear();
        });
    // Both counters are plain values, shown as they are set here and not divided by the number of
    // iterations.
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["flushes"] = engine::UserDefault::getInstance()->getFlushCount();
}
BENCHMARK(BM_AnswerSpreadVsParse)->Unit(benchmark::kMillisecond);

}  // namespace
