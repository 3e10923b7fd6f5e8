/*
 * Starts a game server on the sample content and checks that the content works in play and that
 * the server's templates agree with the tab-separated master files. The fixture loads the
 * templates, builds a GameState on a clock the test can set, and sends requests straight to it,
 * passing on the session of the latest login. Helpers read the master files into rows of text,
 * which the tests compare with the templates or with the server's answers. A test makes its player
 * first, by createPlayerWithTutorialDone or by create_user, and takes its data from the answers
 * that follow. The last suite repeats the date checks under two time zones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TimeZoneScope.h"
#include "json/Json.h"
#include "tools/game-server/GameState.h"
#include "tools/game-server/Period.h"

namespace {

using json11::Json;

// The build must define HOLLOWICK_CONTENT as a string; master files are read from "/assets" below
// it and the server's templates from "/server".
const std::string kContent = HOLLOWICK_CONTENT;

// A master file as rows of column name to cell.
std::vector<std::map<std::string, std::string>> readTable(const std::string& name) {
    // A file that can't be opened gives no rows and no failure here, so a loop over its rows would
    // check nothing. Tests that depend on there being rows need a check of their own, such as a
    // size, a count or `at`.
    std::ifstream file(kContent + "/assets/" + name);
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> cells;
        std::istringstream split(line);
        // An empty cell between two tabs is kept as "", so later cells stay under their columns,
        // but getline yields nothing after a final tab. "1\t\t3" gives three cells and "1\t2\t"
        // gives two, and the row then lacks its last column.
        for (std::string cell; std::getline(split, cell, '\t');)
            cells.push_back(cell);
        // The first line that isn't empty names the columns. An empty line after it becomes a row
        // without cells, which reads as 0 in each numeric column.
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < cells.size() && i < columns.size(); ++i)
            row[columns[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// A missing column, an empty cell and text that isn't a number all read as 0, the same as a
// written 0. A test that must tell them apart has to look in the row itself, as the one for the
// text columns does.
int cell(const std::map<std::string, std::string>& row, const std::string& column) {
    auto found = row.find(column);
    return found == row.end() ? 0 : std::atoi(found->second.c_str());
}

// The map visits its rows in ascending numeric ID, whatever the order of the file, and the story
// stage test relies on that. Of rows with the same ID the last one stays. A file where several
// rows share a key, such as area_stage.tsv by area, has to go through readTable instead.
std::map<int, std::map<std::string, std::string>> byID(const std::string& name,
                                                       const std::string& column) {
    std::map<int, std::map<std::string, std::string>> rows;
    for (const auto& row : readTable(name))
        rows[cell(row, column)] = row;
    return rows;
}

// The chara IDs of the columns "material1" up to the count, those above 0.
Json::array materialsOf(const std::map<std::string, std::string>& row, int columns) {
    // Slots of 0 are passed over and don't end the list, while order and repeats are kept, since a
    // recipe may want the same chara twice: 11, 0, 11 gives [11, 11].
    Json::array materials;
    for (int slot = 1; slot <= columns; ++slot) {
        const int material = cell(row, "material" + std::to_string(slot));
        if (material > 0)
            materials.push_back(material);
    }
    return materials;
}

// Text that can't be read marks the test as failed but doesn't stop it, so the caller goes on with
// whatever is in `seconds`, which starts at 0.
int64_t localTime(const std::string& text) {
    int64_t seconds = 0;
    EXPECT_TRUE(game_server::Period::readLocalTime(text, seconds)) << text;
    return seconds;
}

// The sample server's player as `./dev run` starts it, spoken to without HTTP.
class SampleContentTest : public testing::Test {
protected:
    // Tests call this again in mid-test to get a server without a player. It replaces the
    // GameState but leaves `now` and `session` as they were, so a login has to follow before other
    // requests. The clock lambda reads `now` through `this` at each call, so a test moves the
    // server's time by assigning it.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(templates.load(kContent + "/server", error)) << error;
        state = std::make_unique<game_server::GameState>(templates, [this] { return now; });
    }
    // Only a login's answer changes the stored session; other requests send the one held, which is
    // empty before the first login. A login answer without a session ID empties it, because json11
    // reads a missing key as null and null as "".
    Json post(const std::string& api, const Json& data = Json::object{}) {
        game_server::GameRequest request;
        request.apiName = api;
        request.envelope = Json::object{{"data", data}, {"session_id", session}};
        const Json answer = state->answer(request);
        if (api == "login")
            session = answer["result"]["info"]["session_id"].string_value();
        return answer;
    }
    // Makes the player directly on the state, without the create_user and tutorial requests, then
    // logs in so that later posts have a session. Tests read the starting teams, charas, gifts and
    // offers from the answer it returns.
    Json playerMadeBeforehand() {
        state->createPlayerWithTutorialDone("ヒロ");
        return post("login");
    }
    // The cost of the first team of an answer, by the master file.
    static int teamCost(const Json& answer) {
        // A team's cells hold the IDs of owned charas, not master IDs, so each is looked up in the
        // answer's chara_info to find its chara_id and then its cost. A cell that matches no owned
        // chara adds nothing. The answer must therefore carry both team_info and chara_info, or
        // the cost comes out as 0.
        const auto charas = byID("chara_data.tsv", "charaID");
        int cost = 0;
        for (const Json& unique : answer["result"]["team_info"]["data"][0]["id"].array_items()) {
            for (const Json& chara : answer["result"]["chara_info"]["data"].array_items()) {
                if (chara["id"] == unique)
                    cost += cell(charas.at(chara["chara_id"].int_value()), "cost");
            }
        }
        return cost;
    }
    static int startingCostLimit() { return cell(byID("rank.tsv", "rank").at(1), "cost"); }

    // The default clock of the desktop app.
    int64_t now = localTime("2016-12-01 12:00:00");
    game_server::AnswerTemplates templates;
    std::unique_ptr<game_server::GameState> state;
    std::string session;
};

TEST_F(SampleContentTest, TheFirstTeamStaysWithinTheStartingCostLimit) {
    const Json login = playerMadeBeforehand();
    EXPECT_LE(teamCost(login), startingCostLimit());
    // A cost of 0 would meet the limit too, so this shows that the team's charas were really found
    // and priced.
    EXPECT_GT(teamCost(login), 0);

    // A first run adds the partner of the tutorial to that team, whichever page is chosen.
    for (int choice = 1; choice <= 3; ++choice) {
        // Each choice needs a server where create_user and the tutorial step haven't been done
        // yet, so the state is replaced before each round.
        SetUp();
        post("login");
        ASSERT_EQ(post("create_user", Json::object{{"name", "ヒロ"}})["result_code"].int_value(),
                  0);
        const Json step =
            post("send_tutorial", Json::object{{"tutorial_step", 2}, {"select_character", choice}});
        EXPECT_LE(teamCost(step), startingCostLimit()) << choice;
    }
}

// The app sends a team passed in its team editor as the server sent it: the sample's teams, with
// or without the tutorial's partner, are teams the server takes.
TEST_F(SampleContentTest, TheTeamsGoBackAsTheServerSentThem) {
    const Json teams = playerMadeBeforehand()["result"]["team_info"];
    EXPECT_EQ(post("change_team", Json::object{{"team_info", teams}})["result_code"].int_value(), 0)
        << teams.dump();

    SetUp();
    post("login");
    ASSERT_EQ(post("create_user", Json::object{{"name", "ヒロ"}})["result_code"].int_value(), 0);
    const Json withPartner =
        post("send_tutorial",
             Json::object{{"tutorial_step", 2}, {"select_character", 1}})["result"]["team_info"];
    EXPECT_EQ(
        post("change_team", Json::object{{"team_info", withPartner}})["result_code"].int_value(), 0)
        << withPartner.dump();
}

TEST_F(SampleContentTest, TheGiftsCanBeReceivedAtTheDefaultClock) {
    const Json::array gifts = playerMadeBeforehand()["result"]["gift_info"]["data"].array_items();
    ASSERT_FALSE(gifts.empty());
    bool protectedOne = false;
    bool nearItsEnd = false;
    Json::array ids;
    for (const Json& gift : gifts) {
        // A gift's `time` is the second at which it ends, so the difference is what is left at the
        // test's clock. The gifts must all still be open, with at least one protected and at least
        // one with less than 86400 seconds to go.
        const int64_t left = static_cast<int64_t>(gift["time"].number_value()) - now;
        EXPECT_GT(left, 0) << gift.dump();
        protectedOne = protectedOne || gift["protect"].bool_value();
        nearItsEnd = nearItsEnd || left < 24 * 3600;
        ids.push_back(gift["id"]);
    }
    EXPECT_TRUE(protectedOne);
    EXPECT_TRUE(nearItsEnd);
    const Json received = post("receive_gift", Json::object{{"gift_ids", ids}});
    EXPECT_EQ(received["result_code"].int_value(), 0);
    // The answer must list as many gifts as IDs were sent, which the result code alone doesn't
    // show.
    EXPECT_EQ(received["result"]["gift_info"]["data"].array_items().size(), gifts.size());
}

TEST_F(SampleContentTest, TheGachaOffersRunAndTheStartingCurrencyDrawsThem) {
    const Json login = playerMadeBeforehand();
    // The dates are checked for each offer, but the map keeps just the last offer of a category,
    // and those are the ones drawn below.
    std::map<int, Json> byCategory;
    for (const Json& offer : login["result"]["gacha_info"].array_items()) {
        EXPECT_LE(localTime(offer["start_date_time"].string_value()), now);
        EXPECT_GT(localTime(offer["end_date_time"].string_value()), now);
        byCategory[offer["category"].int_value()] = offer;
    }
    ASSERT_EQ(byCategory.count(1), 1u) << "a friend-point gacha";
    ASSERT_EQ(byCategory.count(2), 1u) << "a rare gacha";
    EXPECT_EQ(byCategory[2]["ren_chara"].int_value(), 10);
    const auto kakutei = byID("gacha_kakutei.tsv", "id");
    EXPECT_EQ(kakutei.count(byCategory[2]["ren_bonus_group_text"].int_value()), 1u);

    const auto charas = byID("chara_data.tsv", "charaID");
    for (const auto& [category, offer] : byCategory) {
        // Both draws of both categories are made on the same player with nothing refilled between
        // them. The starting currency has to cover their sum, for the rare gacha 1 + 10 charas,
        // and the box has to hold what all the draws so far have added.
        for (const Json& count : {Json(1), offer["ren_chara"]}) {
            const Json drawn =
                post("draw_gacha",
                     Json::object{{"id", offer["id"]}, {"count", count}, {"bonus_count", 0}});
            ASSERT_EQ(drawn["result_code"].int_value(), 0) << category << " × " << count.dump();
            EXPECT_EQ(drawn["result"]["new_flag"].array_items().size(),
                      static_cast<size_t>(count.int_value()));
            for (const Json& chara : drawn["result"]["chara_info"]["data"].array_items())
                EXPECT_EQ(charas.count(chara["chara_id"].int_value()), 1u) << chara.dump();
            const Json::array& box = drawn["result"]["chara_info"]["data"].array_items();
            EXPECT_LE(static_cast<int>(box.size()),
                      drawn["result"]["user_info"]["max_chara_box_count"].int_value());
        }
    }
}

TEST_F(SampleContentTest, PowerUpEvolutionSaleAndExchangeEachHaveMaterials) {
    const Json login = playerMadeBeforehand();
    // The coins of an evolution come with the gifts.
    Json::array gifts;
    for (const Json& gift : login["result"]["gift_info"]["data"].array_items())
        gifts.push_back(gift["id"]);
    ASSERT_EQ(post("receive_gift", Json::object{{"gift_ids", gifts}})["result_code"].int_value(),
              0);
    const auto charas = byID("chara_data.tsv", "charaID");
    const auto recipes = byID("chara_evolution.tsv", "charaID");
    // The characters a growth screen may take: not in a team, not locked.
    std::set<int> inTeam;
    // The team is taken from the login and used for later answers as well, which holds because
    // this test never changes a team.
    for (const Json& cellID : login["result"]["team_info"]["data"][0]["id"].array_items())
        inTeam.insert(cellID.int_value());
    auto sparesOf = [&](const Json& answer) {
        std::vector<Json> spares;
        for (const Json& chara : answer["result"]["chara_info"]["data"].array_items()) {
            if (inTeam.count(chara["id"].int_value()) == 0 && !chara["is_protect"].bool_value())
                spares.push_back(chara);
        }
        return spares;
    };
    const std::vector<Json> spare = sparesOf(login);
    // Gives the owned ID of the first spare of that chara that isn't in `taken`, or 0 when there
    // is none. Callers collect the IDs and then assert that no 0 is among them, so a shortage is
    // reported before a request is sent.
    auto spareOf = [&](int charaID, const std::vector<int>& taken) {
        for (const Json& chara : spare) {
            if (chara["chara_id"].int_value() == charaID &&
                std::find(taken.begin(), taken.end(), chara["id"].int_value()) == taken.end())
                return chara["id"].int_value();
        }
        return 0;
    };

    // Evolution: a spare character at its top level whose recipe the spares fill.
    bool evolved = false;
    // The first spare that has a recipe and is at its maxLv is evolved, and the loop ends there.
    // If no spare qualifies, the loop passes silently and the check of `evolved` after it fails.
    for (const Json& base : spare) {
        const int charaID = base["chara_id"].int_value();
        if (recipes.count(charaID) == 0 ||
            base["chara_lv"].int_value() < cell(charas.at(charaID), "maxLv"))
            continue;
        std::vector<int> materials;
        // The list being filled is also the list of taken IDs, so a recipe that names chara 11
        // twice gets two different owned charas.
        for (const Json& wanted : materialsOf(recipes.at(charaID), 5))
            materials.push_back(spareOf(wanted.int_value(), materials));
        ASSERT_EQ(std::count(materials.begin(), materials.end(), 0), 0) << base.dump();
        const Json answer = post("evolve_character",
                                 Json::object{{"base_chara", base["id"]}, {"material", materials}});
        EXPECT_EQ(answer["result_code"].int_value(), 0);
        evolved = true;
        break;
    }
    EXPECT_TRUE(evolved) << "no spare character can evolve";

    // Exchange: every offer's materials are there, as the master rows and the server say.
    const auto payments = byID("exchange_payment.tsv", "exchange_id");
    const auto offers = byID("exchange.tsv", "exchange_id");
    const Json::array exchanges = login["result"]["exchange_info"]["data"].array_items();
    ASSERT_FALSE(exchanges.empty());
    // Kept across the offers, unlike `materials`, so that a chara handed over in one exchange
    // isn't offered again in the next. The sample must have enough spares for all the exchanges
    // together.
    std::vector<int> given;
    for (const Json& offer : exchanges) {
        const int exchangeID = offer["exchange_id"].int_value();
        ASSERT_EQ(payments.count(exchangeID), 1u) << exchangeID;
        EXPECT_EQ(offers.count(exchangeID), 1u) << exchangeID;
        std::vector<int> materials;
        for (const Json& wanted : materialsOf(payments.at(exchangeID), 10)) {
            materials.push_back(spareOf(wanted.int_value(), given));
            given.push_back(materials.back());
        }
        ASSERT_EQ(std::count(materials.begin(), materials.end(), 0), 0) << exchangeID;
        const Json answer =
            post("exchange_character",
                 Json::object{{"exchange_id", exchangeID},
                              {"exchange_item", Json::object{{"material", materials}}}});
        EXPECT_EQ(answer["result_code"].int_value(), 0) << exchangeID;
    }

    // Power-up and sale: spares are left over.
    const std::vector<Json> left = sparesOf(post("get_user_info"));
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(post("strengthen_character",
                   Json::object{{"base_chara", 1},
                                {"material", Json::array{left[0]["id"]}}})["result_code"]
                  .int_value(),
              0);
    EXPECT_EQ(
        post("sell_character",
             Json::object{
                 {"chara_info", Json::object{{"sell", Json::array{left[1]["id"]}}}}})["result_code"]
            .int_value(),
        0);
}

TEST_F(SampleContentTest, TheServersCopiesOfTheMasterRowsAgreeWithTheMasterFiles) {
    const auto charas = byID("chara_data.tsv", "charaID");
    const auto recipes = byID("chara_evolution.tsv", "charaID");
    const Json stats = templates.get("charas");
    // The loop below walks the master rows and wouldn't notice an extra entry in the server's
    // copy; equal sizes rule that out.
    EXPECT_EQ(stats.object_items().size(), charas.size());
    for (const auto& [charaID, row] : charas) {
        const Json& copy = stats[std::to_string(charaID)];
        // Pairs the server's key with the master's column, since some names differ, such as
        // price_rate and priceRate. A new column copied to the server needs a pair here to be
        // compared.
        for (const auto& [key, column] :
             std::map<std::string, std::string>{{"element", "element"},
                                                {"rank", "rank"},
                                                {"exp", "exp"},
                                                {"price", "price"},
                                                {"price_rate", "priceRate"},
                                                {"max_lv", "maxLv"},
                                                {"cost", "cost"}})
            EXPECT_EQ(copy[key].int_value(), cell(row, column)) << charaID << " " << key;
        // A chara without a recipe must have evolution 0 and no materials. The copy may leave both
        // keys out, because json11 reads a missing key as 0 or as an empty array.
        const Json::array materials =
            recipes.count(charaID) != 0 ? materialsOf(recipes.at(charaID), 5) : Json::array{};
        EXPECT_EQ(copy["evolution"].int_value(),
                  recipes.count(charaID) != 0 ? cell(recipes.at(charaID), "evolution") : 0)
            << charaID;
        EXPECT_EQ(copy["materials"].array_items(), materials) << charaID;
    }

    const auto payments = byID("exchange_payment.tsv", "exchange_id");
    const auto acceptances = byID("exchange_acceptance.tsv", "exchange_id");
    const Json exchanges = templates.get("exchanges");
    EXPECT_EQ(exchanges.object_items().size(), payments.size());
    for (const auto& [exchangeID, row] : payments) {
        const Json& copy = exchanges[std::to_string(exchangeID)];
        EXPECT_EQ(copy["type"].int_value(), cell(row, "type")) << exchangeID;
        EXPECT_EQ(copy["item_id"].int_value(), cell(row, "item_id")) << exchangeID;
        // Stops the test with the exchange's ID before `at` below would throw for a missing row.
        ASSERT_EQ(acceptances.count(exchangeID), 1u) << exchangeID;
        EXPECT_EQ(copy["count"].int_value(), cell(acceptances.at(exchangeID), "count"));
        EXPECT_EQ(copy["level"].int_value(), cell(acceptances.at(exchangeID), "level"));
        EXPECT_EQ(copy["materials"].array_items(), materialsOf(row, 10)) << exchangeID;
    }
}

// The helper list offers an accepted friend who played within 10 hours, less 10 minutes for each
// rank above the player's: the sample's friends are offered at the default clock, whatever the
// machine's time zone, and so are the guests.
TEST_F(SampleContentTest, TheFriendsAndGuestsHavePlayedRecently) {
    const Json login = playerMadeBeforehand();
    const int rank = login["result"]["user_info"]["user_rank"].int_value();
    int offered = 0;
    for (const Json& other : login["result"]["friend_info"]["data"].array_items()) {
        const int64_t ago = now - static_cast<int64_t>(other["last_update_date"].number_value());
        // A friend of a lower or equal rank gets the full 36000 seconds. One three ranks above
        // gets 36000 - 1800 = 34200, and from 54 ranks above the cut stays at 32400, which leaves
        // 3600.
        const int above = std::max(0, other["user_rank"].int_value() - rank);
        EXPECT_GE(ago, 0) << other.dump();
        if (other["accepted"].bool_value() &&
            ago < 36000 - std::min(above * 600, 32400))
            ++offered;
    }
    EXPECT_EQ(offered, 2);
    const Json::array guests = login["result"]["guest_info"]["data"].array_items();
    ASSERT_FALSE(guests.empty());
    for (const Json& guest : guests) {
        const int64_t ago = now - static_cast<int64_t>(guest["last_update_date"].number_value());
        EXPECT_GE(ago, 0) << guest.dump();
        EXPECT_LT(ago, 36000) << guest.dump();
    }
}

// The story's stages count from 1 through the main areas in area order, as the quest lists read
// the player's progress, and the server's quests are those of the master rows.
TEST_F(SampleContentTest, TheStoryStagesCountFromOneThroughTheMainAreas) {
    const auto areas = byID("area_data.tsv", "areaID");
    const auto stages = byID("stage_data.tsv", "stageID");
    const Json quests = templates.get("quests");
    // Runs on across the areas and isn't reset for each: if the first main area ends with stage 3,
    // the next one has to begin with 4. Within an area the stages must stand in ascending order in
    // area_stage.tsv, as its rows are taken in file order.
    int expected = 0;
    for (const auto& [areaID, area] : areas) {
        for (const auto& row : readTable("area_stage.tsv")) {
            if (cell(row, "areaID") != areaID)
                continue;
            const int stageID = cell(row, "stageID");
            const Json& quest = quests[std::to_string(stageID)];
            ASSERT_TRUE(quest.is_object()) << stageID;
            EXPECT_EQ(quest["stamina"].int_value(), cell(stages.at(stageID), "stamina"))
                << stageID;
            const bool story = cell(area, "category") == 1;
            EXPECT_EQ(quest["main_story"].bool_value(), story) << stageID;
            // Stages of other categories are compared with their master rows too, but they don't
            // advance the count, so their IDs may lie anywhere outside the story's run.
            if (story) {
                EXPECT_EQ(stageID, ++expected);
            }
        }
    }
    EXPECT_GE(expected, 4) << "a second area to open";
}

TEST_F(SampleContentTest, TheServersRanksAreTheRankTablesRows) {
    const auto ranks = byID("rank.tsv", "rank");
    const Json copies = templates.get("ranks");
    EXPECT_EQ(copies.object_items().size(), ranks.size());
    for (const auto& [rank, row] : ranks) {
        EXPECT_EQ(copies[std::to_string(rank)]["exp"].int_value(), cell(row, "exp")) << rank;
        EXPECT_EQ(copies[std::to_string(rank)]["stamina"].int_value(), cell(row, "stamina"))
            << rank;
    }
    const Json user = playerMadeBeforehand()["result"]["user_info"];
    // A player just made is at rank 1, so the maximum stamina has to come from that row and not
    // from a number of the player's own.
    EXPECT_EQ(user["user_max_stamina"].int_value(), cell(ranks.at(1), "stamina"));
}

// The texts the episode page, the team check, the tie-in badge and the other links read: each
// column there, with a text of its own rather than a number.
TEST_F(SampleContentTest, TheScreensTextColumnsHoldTexts) {
    struct Case {
        const char* file;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {"episode.tsv", {"story_text", "condition_text", "reward_text", "not_implemented_text"}},
        {"url_scheme.tsv",
         {"achieved_text_head", "achieved_text_body", "not_achieved_text_head",
          "not_achieved_text_body", "info_url", "app_url_android", "app_url_ios"}},
        {"menu_url.tsv", {"title", "android_url"}},
    };
    for (const Case& c : cases) {
        const auto rows = readTable(c.file);
        EXPECT_FALSE(rows.empty()) << c.file;
        for (const auto& row : rows) {
            for (const std::string& column : c.columns) {
                const auto found = row.find(column);
                ASSERT_NE(found, row.end()) << c.file << " " << column;
                // The first character must not be a digit. An empty cell fails as well, since the
                // search then gives npos rather than 0, and "12a" fails because its first other
                // character is at 2.
                EXPECT_EQ(found->second.find_first_not_of("0123456789"), 0u)
                    << c.file << " " << column << ": " << found->second;
            }
        }
    }
    // The tie-in names an episode there is.
    const auto episodes = byID("episode.tsv", "episode_id");
    for (const auto& row : readTable("url_scheme.tsv"))
        EXPECT_EQ(episodes.count(cell(row, "episode_id")), 1u);
}

// One event runs at the default clock, for an area outside the story's with a stage the server
// starts.
TEST_F(SampleContentTest, AnEventRunsWithAStage) {
    const Json login = playerMadeBeforehand();
    const Json::array events = login["result"]["event"]["event_stage"].array_items();
    ASSERT_EQ(events.size(), 1u);
    // The event's `time` is the number of seconds left, not a date, so this asks for more than a
    // day to go at the default clock.
    EXPECT_GT(events[0]["time"].int_value(), 24 * 3600);
    const int areaID = events[0]["area_id"].int_value();
    const auto areas = byID("area_data.tsv", "areaID");
    ASSERT_EQ(areas.count(areaID), 1u);
    EXPECT_NE(cell(areas.at(areaID), "category"), 1);
    EXPECT_EQ(byID("area_name.tsv", "areaNameID").count(cell(areas.at(areaID), "areaNameID")), 1u);
    int stages = 0;
    for (const auto& row : readTable("area_stage.tsv")) {
        if (cell(row, "areaID") != areaID)
            continue;
        ++stages;
        const Json started =
            post("start_quest", Json::object{{"stage_data_id", cell(row, "stageID")}});
        EXPECT_EQ(started["result_code"].int_value(), 0) << cell(row, "stageID");
        EXPECT_EQ(templates.get("quests")[std::to_string(cell(row, "stageID"))]["event_area"]
                      .int_value(),
                  areaID);
        // Ends the quest before the next stage is started. Giving up doesn't return the stamina
        // and the clock stands still here, so the starting stamina must cover all the event's
        // stages together.
        post("give_up_quest");
    }
    EXPECT_GE(stages, 1);
}

// The sample's gacha offers and exchanges run from their dates through the service's end,
// 2017-01-19 14:00:00, all at the same second of the clock read as the app and `--time` read
// it, whatever zone the machine is set to.
class SampleDatesTest : public SampleContentTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The zone is set before the base loads the templates and builds the state, so dates read
        // during either are read in it.
        zone.emplace(GetParam());
        SampleContentTest::SetUp();
    }
    void TearDown() override { zone.reset(); }
    // Returns just the result code, 0 for a draw that was made, so that refusals can be compared
    // with the table of cases.
    int draw(int gachaID) {
        const Json data = Json::object{{"id", gachaID}, {"count", 1}, {"bonus_count", 0}};
        return post("draw_gacha", data)["result_code"].int_value();
    }
    int exchange(int exchangeID, const Json::array& materials) {
        const Json data = Json::object{{"exchange_id", exchangeID},
                                       {"exchange_item", Json::object{{"material", materials}}}};
        return post("exchange_character", data)["result_code"].int_value();
    }

    std::optional<TimeZoneScope> zone;
};

TEST_P(SampleDatesTest, OffersAndExchangesRunFromTheirStartsThroughTheServiceEnd) {
    // Each row gives a clock and the result codes expected at it, 0 meaning accepted. The clocks
    // are the second before the start, the start, the end and the second after it, so both ends of
    // the period count as inside.
    struct Case {
        const char* clock;
        int gacha;
        // The first exchange starts with the offers; the second has no start.
        int firstExchange;
        // It is 0 even before the offers start and turns to 16 only after the end.
        int secondExchange;
    };
    const Case cases[] = {
        {"2016-10-31 23:59:59", 58, 16, 0},
        {"2016-11-01 00:00:00", 0, 0, 0},
        {"2017-01-19 14:00:00", 0, 0, 0},
        {"2017-01-19 14:00:01", 58, 16, 16},
    };
    for (const Case& c : cases) {
        // Names the base's SetUp so that the state is made anew while the zone stays as it is. A
        // new player is needed for each clock because an accepted exchange uses up its materials,
        // and the IDs given below are those of an untouched starting box.
        SampleContentTest::SetUp();
        // Set after SetUp and before the player is made, so that the player, the login and the
        // draws all happen at the case's clock, read in the suite's zone.
        now = localTime(c.clock);
        const Json login = playerMadeBeforehand();
        for (const Json& offer : login["result"]["gacha_info"].array_items())
            EXPECT_EQ(draw(offer["id"].int_value()), c.gacha) << c.clock;
        // Spares of the sample's box: two of chara 11 and one of chara 2.
        EXPECT_EQ(exchange(1, {14, 15}), c.firstExchange) << c.clock;
        EXPECT_EQ(exchange(2, {6}), c.secondExchange) << c.clock;
    }
}

// The two zones are nine hours apart. A limit worked out in a different zone from the clock's
// would shift by hours in at least one of them, and the cases one second from a limit would then
// fail.
INSTANTIATE_TEST_SUITE_P(Zones, SampleDatesTest, testing::Values("UTC", "Asia/Tokyo"));

}  // namespace
