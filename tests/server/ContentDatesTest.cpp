#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TimeZoneScope.h"
#include "json/Json.h"
#include "tests/server/GameServerTest.h"
#include "tools/game-server/ContentDates.h"
#include "tools/game-server/GameState.h"
#include "tools/game-server/JsonHelpers.h"
#include "tools/game-server/Period.h"

namespace {

using game_server::ContentDates;
using game_server::overlay;
using game_server::Period;
using game_server_test::kStart;
using json11::Json;

int64_t at(const char* text) {
    int64_t seconds = 0;
    EXPECT_TRUE(Period::readLocalTime(text, seconds)) << text;
    return seconds;
}

// Where the content holds a date or a deadline, and how the check names it.
struct Place {
    const char* name;
    const char* entry;
};

const std::vector<Place> kDatePlaces = {
    {"gacha start", "gacha.json: offers[0] (id 3): start_date_time"},
    {"gacha end", "gacha.json: offers[0] (id 3): end_date_time"},
    {"exchange start", "new_player.json: exchange_info.data[0] (exchange_id 1): start_date_time"},
    {"exchange end", "new_player.json: exchange_info.data[0] (exchange_id 1): end_date_time"},
};
const std::vector<Place> kSecondsPlaces = {
    {"gift", "new_player.json: gift_info.data[0] (id 4): expires_in"},
    {"event", "new_player.json: event.event_stage[0] (area_id 101): ends_in"},
};

// Values given to places by their names: a value, or none to leave the member out.
using Given = std::map<std::string, std::optional<Json>>;

// The starting player with a gacha offer, an exchange, a gift and an event stage, each with its
// dates and deadlines as usual but at the places given.
game_server::AnswerTemplates datedContent(const Given& given = {}) {
    auto dated = [&](Json::object record, const std::string& place, const char* key,
                     const Json& usual) {
        const auto found = given.find(place);
        if (found == given.end())
            record[key] = usual;
        else if (found->second)
            record[key] = *found->second;
        return record;
    };
    Json::object offer = {
        {"id", 3},        {"category", 1},   {"money_type", 1},    {"one_price", 100},
        {"ren_price", 0}, {"ren_chara", 10}, {"limit_max_cnt", 0}, {"pool", Json::array{33}}};
    offer = dated(offer, "gacha start", "start_date_time", "2016-11-01 00:00:00");
    offer = dated(offer, "gacha end", "end_date_time", "2017-01-19 14:00:00");
    Json::object exchange = {
        {"exchange_id", 1}, {"exchange_now_count", 0}, {"exchange_max_count", 0}};
    exchange = dated(exchange, "exchange start", "start_date_time", "2016-11-01 00:00:00");
    exchange = dated(exchange, "exchange end", "end_date_time", "2017-01-19 14:00:00");
    const Json::object gift =
        dated({{"id", 4}, {"type", 3}, {"count", 50}}, "gift", "expires_in", 18000);
    const Json::object event =
        dated({{"area_id", 101}, {"clear_stage", Json::array{}}}, "event", "ends_in", 1209600);

    game_server::AnswerTemplates templates;
    Json::object start = game_server_test::startingPlayer(20);
    start["user_info"] = overlay(
        start["user_info"],
        {{"friend_point", 1000}, {"max_chara_box_count", 10}, {"limit_chara_box_count", 15}});
    start["exchange_info"] = Json::object{{"data", Json::array{exchange}}};
    start["gift_info"] = Json::object{{"data", Json::array{gift}}};
    start["event"] = Json::object{{"event_stage", Json::array{event}}};
    templates.set("new_player", start);
    templates.set("gacha", Json::object{{"offers", Json::array{offer}}});
    templates.set(
        "exchanges",
        Json::object{
            {"1", Json::object{{"type", 3}, {"count", 100}, {"materials", Json::array{}}}}});
    templates.set("quests", Json::object{{"1001", Json::object{{"stamina", 5},
                                                               {"event_area", 101},
                                                               {"answer", Json::object{}}}}});
    return templates;
}

TEST(ContentDatesTest, TheUsualDatesAndTheOnesLeftOutPass) {
    std::string error;
    EXPECT_TRUE(ContentDates::check(datedContent(), error)) << error;
    for (const std::vector<Place>& places : {kDatePlaces, kSecondsPlaces}) {
        for (const Place& place : places)
            EXPECT_TRUE(ContentDates::check(datedContent({{place.name, std::nullopt}}), error))
                << error;
    }
    EXPECT_TRUE(ContentDates::check(datedContent({{"gift", 0}, {"event", 0}}), error)) << error;
    game_server::AnswerTemplates shipped;
    ASSERT_TRUE(shipped.load(std::string(HOLLOWICK_CONTENT) + "/server", error)) << error;
    EXPECT_TRUE(ContentDates::check(shipped, error)) << error;
}

// Every date of every kind is refused the same way, naming the file, the entry and the text, and
// so is every deadline that is not whole seconds.
TEST(ContentDatesTest, ADateOrDeadlineThatDoesNotReadIsRefused) {
    const TimeZoneScope zone("Asia/Tokyo");
    struct Group {
        const std::vector<Place>& places;
        std::vector<Json> refused;
        const char* reason;
    };
    const Group groups[] = {
        {kDatePlaces,
         {"2017-01-19 14:00:00 ", "2017/01/19 14:00:00", "2017-01-19T14:00:00",
          "2017-13-45 99:00:00", "2017-02-30 14:00:00", "", 1484802000, Json(),
          Json::array{"2017-01-19 14:00:00"}},
         " is not a real date YYYY-MM-DD HH:MM:SS"},
        {kSecondsPlaces,
         {"18000", -1, 1.5, 3000000000.0, Json(), true},
         " is not a whole number of seconds from 0 to 2147483647"},
    };
    for (const Group& group : groups) {
        for (const Place& place : group.places) {
            for (const Json& value : group.refused) {
                std::string error;
                EXPECT_FALSE(ContentDates::check(datedContent({{place.name, value}}), error))
                    << place.name << " " << value.dump();
                EXPECT_EQ(error, place.entry + (" " + value.dump()) + group.reason);
            }
        }
    }
}

// Whatever the machine's zone, a record's dates bound its period at those local times of the
// clock, read in the same zone as the server's --time; a start left out means none, an end left
// out the last moment the app reads.
class ContentDatesZoneTest : public testing::TestWithParam<const char*> {};

TEST_P(ContentDatesZoneTest, DatesBoundThePeriodAtTheirLocalTimes) {
    const TimeZoneScope zone(GetParam());
    auto period = [](const Json& record) {
        return Period(ContentDates::startOf(record), ContentDates::endOf(record));
    };
    const Period offer = period(Json::object{{"start_date_time", "2016-11-01 00:00:00"},
                                             {"end_date_time", "2017-01-19 14:00:00"}});
    EXPECT_FALSE(offer.isOpenAt(at("2016-10-31 23:59:59")));
    EXPECT_TRUE(offer.isOpenAt(at("2016-11-01 00:00:00")));
    EXPECT_TRUE(offer.isOpenAt(at("2017-01-19 14:00:00")));
    EXPECT_FALSE(offer.isOpenAt(at("2017-01-19 14:00:01")));

    EXPECT_TRUE(period(Json::object{{"end_date_time", "2017-01-19 14:00:00"}})
                    .isOpenAt(at("1990-01-01 00:00:00")));
    const Period endless = period(Json::object{{"start_date_time", "2016-11-01 00:00:00"}});
    EXPECT_EQ(ContentDates::lastEnd(), at(ContentDates::kLastEnd));
    EXPECT_TRUE(endless.isOpenAt(ContentDates::lastEnd()));
    EXPECT_FALSE(endless.isOpenAt(ContentDates::lastEnd() + 1));
    // The latest of the app's 32-bit seconds comes after it in every zone.
    EXPECT_LT(ContentDates::lastEnd(), int64_t{2147483647});
}

INSTANTIATE_TEST_SUITE_P(Zones, ContentDatesZoneTest,
                         testing::Values("UTC", "Asia/Tokyo", "Pacific/Kiritimati", "Etc/GMT+12"));

// The server's player on content whose gacha offer, exchange, gift and event give no end.
class EndlessContentTest : public game_server_test::GameServerTest {
protected:
    game_server::AnswerTemplates content() const override {
        return datedContent({{"gacha end", std::nullopt},
                             {"exchange end", std::nullopt},
                             {"gift", std::nullopt},
                             {"event", std::nullopt}});
    }
    void SetUp() override {
        GameServerTest::SetUp();
        makePlayer();
    }
};

// A missing end means no end for every kind, to the server and, in what it sends, to the app:
// each stays open years on, up to the last moment the app reads.
TEST_F(EndlessContentTest, WhatGivesNoEndStaysOpenForTheServerAndTheApp) {
    now = at("2030-06-01 12:00:00");
    const Json login = logIn()["result"];
    EXPECT_EQ(login["gacha_info"][0]["end_date_time"].string_value(), ContentDates::kLastEnd);
    const Json& exchange = login["exchange_info"]["data"][0];
    EXPECT_EQ(exchange["end_time"].number_value(), static_cast<double>(ContentDates::lastEnd()));
    EXPECT_EQ(exchange["start_time"].int_value(), at("2016-11-01 00:00:00"));
    EXPECT_EQ(login["gift_info"]["data"][0]["time"].number_value(),
              static_cast<double>(ContentDates::lastEnd()));
    EXPECT_EQ(login["event"]["event_stage"][0]["time"].number_value(),
              static_cast<double>(ContentDates::lastEnd() - now));

    EXPECT_EQ(post("draw_gacha", Json::object{{"id", 3}, {"count", 1}})["result_code"].int_value(),
              0);
    EXPECT_EQ(post("exchange_character",
                   Json::object{
                       {"exchange_id", 1},
                       {"exchange_item", Json::object{{"material", Json::array{}}}}})["result_code"]
                  .int_value(),
              0);
    EXPECT_EQ(
        post("receive_gift", Json::object{{"gift_ids", Json::array{4}}})["result_code"].int_value(),
        0);
    EXPECT_EQ(heldCoin(), 100 + 100 + 50);
    EXPECT_EQ(post("start_quest", Json::object{{"stage_data_id", 1001}})["result_code"].int_value(),
              0);

    now = ContentDates::lastEnd() + 1;
    EXPECT_EQ(post("draw_gacha", Json::object{{"id", 3}, {"count", 1}})["result_code"].int_value(),
              58);
}

}  // namespace
