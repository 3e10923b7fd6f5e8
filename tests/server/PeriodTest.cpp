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
        // The leap day of a leap year, the last second of a day.
        {"UTC", "2016-02-29 23:59:59", true, 1456790399},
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

// Only a real date in the one form reads: no other form, and no date that does not exist, which
// mktime would move on to one that does.
TEST(PeriodTest, TextsThatAreNotRealDatesInTheFormAreRefused) {
    const TimeZoneScope zone("UTC");
    const char* const refused[] = {
        "2017-01-19 14:00:00 ", " 2017-01-19 14:00:00", "2017-01-19  14:00:00",
        "2017/01/19 14:00:00",  "2017-01-19T14:00:00",  "2017-01-19",
        "19.01.2017 14:00:00",  "2017-1-19 14:00:00",   "2017-01-19 4:00:00",
        "+017-01-19 14:00:00",  "2017-01-19 14:00:0x",  "",
        "1484802000",           "2017-13-45 99:00:00",  "2017-00-10 12:00:00",
        "2017-01-00 12:00:00",  "2017-02-30 14:00:00",  "2017-02-29 12:00:00",
        "1900-02-29 12:00:00",  "2017-04-31 12:00:00",  "2017-01-19 24:00:00",
        "2017-01-19 14:60:00",  "2017-01-19 14:00:60",
    };
    for (const char* text : refused) {
        int64_t seconds = 7;
        EXPECT_FALSE(Period::readLocalTime(text, seconds)) << "[" << text << "]";
        EXPECT_EQ(seconds, 7) << "[" << text << "]";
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

}  // namespace
