/*
 * Checks a process-wide clock that can be pinned to a chosen second, moved forward and set to a
 * named time zone. The parameterised tests turn an instant into a calendar record and back in its
 * zone, once directly and once by way of formatted text. The pinned time and the zone are static
 * state, so the fixture resets both after each test, and the next one can count on starting from
 * system time.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::Clock;

namespace {

class ClockTest : public testing::Test {
protected:
    void TearDown() override {
        Clock::useSystemTime();
        Clock::setTimeZone("");
    }
};

TEST_F(ClockTest, FixedTimeStaysUntilAdvancedOrReleased) {
    EXPECT_FALSE(Clock::isFixed());
    Clock::setNow(1484802000);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), 1484802000);
    Clock::advance(90);
    EXPECT_EQ(Clock::now(), 1484802090);
    Clock::setNow(5);
    EXPECT_EQ(Clock::now(), 5);

    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    // The real time is unknown, so two readings of the system clock bracket it; a second ticking
    // over between the calls still passes.
    const time_t before = std::time(nullptr);
    const time_t now = Clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, std::time(nullptr));
}

struct ZoneCase {
    const char* zone;
    time_t seconds;
    int year, month, day, hour, minute, second, weekday;
    friend void PrintTo(const ZoneCase& c, std::ostream* out) {
        *out << c.zone << " @ " << c.seconds;
    }
};

class ClockZoneTest : public ClockTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(ClockZoneTest, LocalCalendarMatchesZone) {
    const ZoneCase& c = GetParam();
    Clock::setTimeZone(c.zone);
    std::tm local = Clock::localTime(c.seconds);
    // tm_year counts from 1900 and tm_mon from 0, while the cases hold calendar numbers. Weekdays
    // need no shift: 0 is Sunday, so 4 is Thursday.
    EXPECT_EQ(local.tm_year + 1900, c.year);
    EXPECT_EQ(local.tm_mon + 1, c.month);
    EXPECT_EQ(local.tm_mday, c.day);
    EXPECT_EQ(local.tm_hour, c.hour);
    EXPECT_EQ(local.tm_min, c.minute);
    EXPECT_EQ(local.tm_sec, c.second);
    EXPECT_EQ(local.tm_wday, c.weekday);
    EXPECT_EQ(Clock::makeTime(local), c.seconds);
}

TEST_P(ClockZoneTest, ParsedTextConvertsInZone) {
    const ZoneCase& c = GetParam();
    Clock::setTimeZone(c.zone);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    std::tm record{};
    ASSERT_TRUE(Clock::parse(text, "%Y-%m-%d %H:%M:%S", record));
    // A negative flag makes the conversion work out daylight saving itself. With the 0 left by the
    // initialiser, New York's 22:40 in July would count as standard time and give 1500003600, an
    // hour late.
    record.tm_isdst = -1;
    EXPECT_EQ(Clock::makeTime(record), c.seconds);
    EXPECT_EQ(record.tm_wday, c.weekday);  // mktime fills in the weekday
}

// "2017-01-19 14:00:00" local is 05:00 UTC in Tokyo (no daylight saving); New York shows both
// of its offsets.
INSTANTIATE_TEST_SUITE_P(
    Zones, ClockZoneTest,
    testing::Values(ZoneCase{"UTC", 0, 1970, 1, 1, 0, 0, 0, 4},
                    ZoneCase{"UTC", 1484834400, 2017, 1, 19, 14, 0, 0, 4},
                    ZoneCase{"Asia/Tokyo", 0, 1970, 1, 1, 9, 0, 0, 4},
                    ZoneCase{"Asia/Tokyo", 1484802000, 2017, 1, 19, 14, 0, 0, 4},
                    ZoneCase{"Asia/Tokyo", 1484830799, 2017, 1, 19, 21, 59, 59, 4},
                    ZoneCase{"Asia/Tokyo", 1484838000, 2017, 1, 20, 0, 0, 0, 5},
                    ZoneCase{"America/New_York", 1484802000, 2017, 1, 19, 0, 0, 0, 4},
                    ZoneCase{"America/New_York", 1500000000, 2017, 7, 13, 22, 40, 0, 4}));

TEST_F(ClockTest, ZoneChangeAppliesAtOnceAndEmptyRestoresTheStartZone) {
    // The start zone depends on the machine, so its reading is kept for comparison instead of a
    // fixed hour.
    const std::tm start = Clock::localTime(1500000000);
    Clock::setTimeZone("Asia/Tokyo");
    EXPECT_EQ(Clock::localTime(0).tm_hour, 9);
    Clock::setTimeZone("UTC");
    EXPECT_EQ(Clock::localTime(0).tm_hour, 0);
    Clock::setTimeZone("");
    const std::tm restored = Clock::localTime(1500000000);
    EXPECT_EQ(restored.tm_hour, start.tm_hour);
    EXPECT_EQ(restored.tm_gmtoff, start.tm_gmtoff);
}

TEST_F(ClockTest, ParseKeepsFieldsThePatternDoesNotSet) {
    std::tm record{};
    record.tm_year = 2017 - 1900;
    record.tm_mon = 0;
    record.tm_mday = 19;
    record.tm_sec = 30;
    // The pattern has no seconds or date, so the 30 seconds and the 19th set above must survive.
    ASSERT_TRUE(Clock::parse("14:05", "%H:%M", record));
    EXPECT_EQ(record.tm_hour, 14);
    EXPECT_EQ(record.tm_min, 5);
    EXPECT_EQ(record.tm_sec, 30);
    EXPECT_EQ(record.tm_year, 2017 - 1900);
    EXPECT_EQ(record.tm_mday, 19);
}

TEST_F(ClockTest, ParseRejectsTextNotMatchingThePattern) {
    // In turn: nothing to read, wrong separators, a month out of range, letters for the year, and
    // text that ends before the day.
    for (const char* text : {"", "2017/01/19", "2017-13-01", "year-01-19", "2017-01"}) {
        SCOPED_TRACE(text);
        std::tm record{};
        EXPECT_FALSE(Clock::parse(text, "%Y-%m-%d", record));
    }
}

}  // namespace
