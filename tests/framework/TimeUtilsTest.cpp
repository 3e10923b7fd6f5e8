/*
 * Checks the conversion of date texts to 32-bit timestamps and the comparisons and differences
 * built on them. The fixture pins the process-wide clock to a known zone and moment, so calls that
 * leave out the moment have exact answers too. Tests that need another zone or moment set it
 * themselves before calling. A text that cannot be read becomes 0, which the period checks then
 * treat like any other moment.
 */
#include "framework/TimeUtils.h"

#include "engine/Clock.h"

#include <gtest/gtest.h>

namespace {

// POSIX zone rules, so that no zone database is needed.
constexpr const char* kJapan = "JST-9";
// POSIX offsets count westward, so -1 means one hour ahead of UTC. Summer time runs from the last
// Sunday in March to the last Sunday in October, ending at 3:00 local time.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

constexpr int32_t kDecemberFirst2016At15 = 1480572000;  // 2016-12-01 15:00:00 in Japan
// The ceiling for converted dates, about 18 days below the largest int32_t (2147483647).
constexpr int32_t kFarFuture = 2145884400;              // 2038-01-01 00:00:00 in Japan

class TimeUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setTimeZone(kJapan);
        engine::Clock::setNow(kDecemberFirst2016At15);
    }
    // The clock is set through static calls and outlives the fixture; without this the pinned
    // moment would carry over into later tests of the same process.
    void TearDown() override {
        engine::Clock::setTimeZone("");
        engine::Clock::useSystemTime();
    }
};

TEST_F(TimeUtilsTest, ConvertsDateTextsAsLocalTime) {
    const struct {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"2016-12-01 15:00:00", kDecemberFirst2016At15},
        {"2016/12/01 15:00:00", kDecemberFirst2016At15},
        {"2016/12/01 15:00", kDecemberFirst2016At15},  // seconds padded
        {"2016-12-01 15", kDecemberFirst2016At15},     // minutes and seconds padded
        {"2016-1-2 3:04:05", 1451671445},              // one-digit parts
        {"2017-01-19 14:00:00", 1484802000},
        {"2037-12-31 23:59:59", kFarFuture - 1},
        {"2099-12-31 23:59:59", kFarFuture},  // far future held inside 32 bits
        {"99999999999-01-01", kFarFuture},
        {"2016-12-01", 0},  // a date alone cannot be read
        {"", 0},
        {"not a date", 0},
        {"2016-12-01 15:00:00:00", kDecemberFirst2016At15},  // nothing padded; the rest ignored
    };
    // One second before 2038 still converts exactly, and later dates all give the ceiling. An
    // oversized year reaches it even without a time of day, while an ordinary date without one
    // gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(vlt::TimeUtils::convertToTimestamp(c.text), c.seconds) << c.text;
}

TEST_F(TimeUtilsTest, DaylightSavingFollowsTheParsedDate) {
    engine::Clock::setTimeZone(kCentralEurope);
    // The clock stands in the opposite season to the parsed date. Using the current offset of one
    // hour instead of July's two would give 1467370800, an hour too late.
    engine::Clock::setNow(1452816000);  // 2016-01-15, winter time
    EXPECT_EQ(vlt::TimeUtils::convertToTimestamp("2016-07-01 12:00:00"), 1467367200);  // 10:00 UTC
    engine::Clock::setNow(1467367200);  // summer time
    EXPECT_EQ(vlt::TimeUtils::convertToTimestamp("2016-01-15 01:00:00"), 1452816000);  // 00:00 UTC
}

TEST_F(TimeUtilsTest, PeriodRunsFromJustAfterItsStartToItsEnd) {
    const struct {
        int32_t moment;
        bool started;
        bool ended;
        bool inSession;
    } cases[] = {{99, false, false, false},
                 {100, false, false, false},
                 {101, true, false, true},
                 {200, true, false, true},
                 {201, true, true, false}};
    // The start is exclusive and the end inclusive: for 100 to 200, moment 100 is still outside
    // and 200 still inside. Each row is checked with the moment passed in and again with the clock
    // set to it, so both overloads must agree.
    for (const auto& c : cases) {
        EXPECT_EQ(vlt::TimeUtils::isStarted(100, c.moment), c.started) << c.moment;
        EXPECT_EQ(vlt::TimeUtils::isEnded(200, c.moment), c.ended) << c.moment;
        EXPECT_EQ(vlt::TimeUtils::inSession(100, 200, c.moment), c.inSession) << c.moment;
        engine::Clock::setNow(c.moment);
        EXPECT_EQ(vlt::TimeUtils::isStarted(100), c.started) << c.moment;
        EXPECT_EQ(vlt::TimeUtils::isEnded(200), c.ended) << c.moment;
        EXPECT_EQ(vlt::TimeUtils::inSession(100, 200), c.inSession) << c.moment;
    }
}

TEST_F(TimeUtilsTest, TextFormsConvertAndCompare) {
    const char* start = "2016/12/01 14:00";
    const char* end = "2016-12-01 16:00:00";
    EXPECT_TRUE(vlt::TimeUtils::inSession(start, end));
    EXPECT_TRUE(vlt::TimeUtils::inSession(start, end, "2016-12-01 16:00:00"));
    EXPECT_FALSE(vlt::TimeUtils::inSession(start, end, "2016-12-01 16:00:01"));
    // 15:00 less 3600 seconds is exactly the 14:00 start, which does not count as started yet.
    EXPECT_FALSE(vlt::TimeUtils::inSession(start, end, kDecemberFirst2016At15 - 3600));
    EXPECT_TRUE(vlt::TimeUtils::isStarted(start));
    EXPECT_FALSE(vlt::TimeUtils::isEnded(end));
    EXPECT_TRUE(vlt::TimeUtils::isEnded(end, kDecemberFirst2016At15 + 3601));
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeStart(start), -3600);
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeEnd(end), 3600);
    // The boot scene's service end has not passed at this moment.
    EXPECT_FALSE(vlt::TimeUtils::isEnded("2017-01-19 14:00:00"));
}

TEST_F(TimeUtilsTest, UnreadableTextsCountAsLongPast) {
    EXPECT_TRUE(vlt::TimeUtils::isStarted("garbage"));
    EXPECT_TRUE(vlt::TimeUtils::isEnded("2016-12-01"));
    // The end has no time of day and so converts to 0, which is long past; the session is closed
    // whatever its start.
    EXPECT_FALSE(vlt::TimeUtils::inSession("", "2016-12-01"));
}

TEST_F(TimeUtilsTest, RemainingTimesTurnNegativeOnceThePointHasPassed) {
    // Remaining time is the point minus the moment, 500 - 400 = 100, and elapsed time is the
    // reverse. In the last case below the true difference lies one under INT32_MIN, so it is held
    // there; wrapping would give a large positive number.
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeEnd(500, 400), 100);
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeEnd(500, 501), -1);
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeStart(500, 501), -1);
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeEnd(kDecemberFirst2016At15 + 10), 10);
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeStart(kDecemberFirst2016At15 - 10), -10);
    EXPECT_EQ(vlt::TimeUtils::getElapsedTime(kDecemberFirst2016At15 - 90), 90);
    // Far apart moments do not wrap around.
    EXPECT_EQ(vlt::TimeUtils::getRemainingTimeStart(INT32_MIN, 1), INT32_MIN);
}

TEST(TimeUtils, GetTimeStringFormatsHoursMinutesSeconds) {
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {{0, "0:00:00"}, {59, "0:00:59"}, {3725, "1:02:05"}, {90000, "25:00:00"}};
    // Hours are neither padded nor carried into days: 3725 is 1 h, 2 min and 5 s, and 90000 is 25
    // full hours.
    for (const auto& c : cases)
        EXPECT_EQ(vlt::TimeUtils::getTimeString(c.seconds), c.text);
}

}  // namespace
