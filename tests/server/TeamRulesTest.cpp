#include <gtest/gtest.h>

#include <set>

#include "json/Json.h"
#include "tools/game-server/TeamRules.h"

namespace {

using game_server::TeamRules;
using json11::Json;

// Teams 0 and 1 of the box characters 1 to 3.
const Json kHeld = Json::object{
    {"using_team", 0},
    {"data", Json::array{Json::object{{"team_id", 0},
                                      {"team_name", "あか"},
                                      {"id", Json::array{1, -1, -1, -1, -1, -1, -1, -1, -1}},
                                      {"leader_pos", 0},
                                      {"friend_pos", 1}},
                         Json::object{{"team_id", 1},
                                      {"team_name", "あお"},
                                      {"id", Json::array{-1, -1, -1, -1, 2, -1, -1, -1, 3}},
                                      {"leader_pos", 4},
                                      {"friend_pos", 7}}}}};

// A team taken is stored with what the app's records write of it: the held name stays where
// none came, and a key the app never sends is not kept; the other teams stay as held.
TEST(TeamRulesTest, ATeamTakenIsStoredWithTheFieldsTheAppWrites) {
    const Json sent = Json::object{
        {"using_team", 1},
        {"data", Json::array{Json::object{{"team_id", 1},
                                          {"id", Json::array{3, -1, -1, -1, 2, -1, -1, -1, -1}},
                                          {"leader_pos", 0},
                                          {"friend_pos", 8},
                                          {"shown", true}}}}};
    ASSERT_TRUE(TeamRules::canChange(sent, kHeld, {1, 2, 3}, 64));
    const Json stored = TeamRules::changed(kHeld, sent);
    EXPECT_EQ(
        stored.dump(),
        Json(Json::object{{"using_team", 1},
                          {"data", Json::array{kHeld["data"][0],
                                               Json::object{{"team_id", 1},
                                                            {"team_name", "あお"},
                                                            {"id", Json::array{3, -1, -1, -1, 2, -1,
                                                                               -1, -1, -1}},
                                                            {"leader_pos", 0},
                                                            {"friend_pos", 8}}}}})
            .dump());
}

TEST(TeamRulesTest, TheMembersAreTheCharactersOfEveryTeam) {
    EXPECT_EQ(TeamRules::members(kHeld), (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(TeamRules::members(Json()).empty());
}

// The partner joins team 0 (the lowest ID, listed after team 1 here) in its first empty cell
// past the friend cell; a full team leaves it in the box.
TEST(TeamRulesTest, ThePartnerTakesTheFirstTeamsFirstEmptyCell) {
    auto teams = [](Json::array firstTeamCells) {
        return Json::object{
            {"using_team", 0},
            {"data", Json::array{kHeld["data"][1], Json::object{{"team_id", 0},
                                                                {"id", firstTeamCells},
                                                                {"leader_pos", 1},
                                                                {"friend_pos", 0}}}}};
    };
    const Json joined = TeamRules::withPartner(teams({-1, 1, -1, -1, -1, -1, -1, -1, -1}), 9);
    EXPECT_EQ(joined, Json(teams({-1, 1, 9, -1, -1, -1, -1, -1, -1})));
    const Json full = teams({-1, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(TeamRules::withPartner(full, 9), full);
    EXPECT_TRUE(TeamRules::withPartner(Json(), 9).is_null());
}

// Numbers past what an int holds are no unique IDs or cells, whatever they clamp to.
TEST(TeamRulesTest, NumbersBeyondAnIntAreRefused) {
    auto withCell = [](Json cell) {
        return Json::object{{"using_team", 0},
                            {"data", Json::array{Json::object{
                                         {"team_id", 0},
                                         {"id", Json::array{1, -1, cell, -1, -1, -1, -1, -1, -1}},
                                         {"leader_pos", 0},
                                         {"friend_pos", 1}}}}};
    };
    const std::set<int> box = {1, 2147483647};
    EXPECT_TRUE(TeamRules::canChange(withCell(2147483647.0), kHeld, box, 64));
    EXPECT_FALSE(TeamRules::canChange(withCell(2147483648.0), kHeld, box, 64));
    EXPECT_FALSE(TeamRules::canChange(withCell(1e300), kHeld, box, 64));
}

}  // namespace
