#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TimeZoneScope.h"
#include "tools/game-server/Period.h"

namespace {

using game_server::Period;

// The sample's service end, 2017-01-19 14:00:00, in two zones.
constexpr int64_t kEndInTokyo = 1484802000;
constexpr int64_t kEndInUtc = kEndInTokyo + 9 * 3600;

TEST(PeriodTest, DatesAreReadAsLocalTimesOfTheProcesssZone) {
    struct Case {
        const char* zone;
        const char* text;
        bool read;
        int64_t seconds;
    };
    const Case cases[] = {
        {"Asia/Tokyo", "2017-01-19 14:00:00", true, kEndInTokyo},
        {"UTC", "2017-01-19 14:00:00", true, kEndInUtc},
        // Summer time, by the zone's rules for the date: 10:00 UTC.
        {"Europe/Berlin", "2016-07-01 12:00:00", true, 1467367200},
        {"UTC", "2017-01-19 14:00:00 ", false, 0},
        {"UTC", "2017-01-19", false, 0},
        {"UTC", "", false, 0},
        {"UTC", "19.01.2017 14:00:00", false, 0},
    };
    for (const Case& c : cases) {
        const TimeZoneScope zone(c.zone);
        int64_t seconds = 0;
        EXPECT_EQ(Period::readLocalTime(c.text, seconds), c.read) << c.zone << " " << c.text;
        if (c.read) {
            EXPECT_EQ(seconds, c.seconds) << c.zone << " " << c.text;
        }
    }
}

TEST(PeriodTest, APeriodIsOpenFromItsStartSecondThroughItsEndSecond) {
    const Period period(100, 200);
    EXPECT_FALSE(period.isOpenAt(99));
    EXPECT_TRUE(period.isOpenAt(100));
    EXPECT_TRUE(period.isOpenAt(200));
    EXPECT_FALSE(period.isOpenAt(201));
    EXPECT_TRUE(Period::until(200).isOpenAt(-2000000000));
    EXPECT_FALSE(Period::until(200).isOpenAt(201));
}

// Whatever the machine's zone, a period of dates opens and closes at those local times of the
// clock, read in the same zone as the server's --time; a side without a date has no limit.
class PeriodZoneTest : public testing::TestWithParam<const char*> {};

TEST_P(PeriodZoneTest, DatesBoundThePeriodAtTheirLocalTimes) {
    const TimeZoneScope zone(GetParam());
    auto at = [](const char* text) {
        int64_t seconds = 0;
        EXPECT_TRUE(Period::readLocalTime(text, seconds)) << text;
        return seconds;
    };
    const Period offer = Period::ofDates("2016-11-01 00:00:00", "2017-01-19 14:00:00");
    EXPECT_FALSE(offer.isOpenAt(at("2016-10-31 23:59:59")));
    EXPECT_TRUE(offer.isOpenAt(at("2016-11-01 00:00:00")));
    EXPECT_TRUE(offer.isOpenAt(at("2017-01-19 14:00:00")));
    EXPECT_FALSE(offer.isOpenAt(at("2017-01-19 14:00:01")));

    EXPECT_TRUE(Period::ofDates("", "2017-01-19 14:00:00").isOpenAt(at("1990-01-01 00:00:00")));
    EXPECT_TRUE(Period::ofDates("2016-11-01 00:00:00", "").isOpenAt(at("2037-01-01 00:00:00")));
}

INSTANTIATE_TEST_SUITE_P(Zones, PeriodZoneTest, testing::Values("UTC", "Asia/Tokyo"));

}  // namespace
