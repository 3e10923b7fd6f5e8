/*
 * Checks the text for a remaining time and the seconds left, which are start plus duration minus
 * the time of engine::Clock. The clock is moved with advance(), so no test has to wait.
 */
#include "ui/TimeHelper.h"

#include "engine/Clock.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

class TimeHelperTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(TimeHelperTest, TimeLeftTextsByLargestUnit) {
    // Days are padded to two places with a space, the smaller units with a zero. INT_MAX is 24855
    // days and 11647 seconds, so it shows 3 hours; minutes are dropped once days appear.
    const struct {
        int seconds;
        std::string text;
    } cases[] = {{86400, "残り時間　 1日と00時間"},
                 {86400 + 3600 + 60 + 1, "残り時間　 1日と01時間"},
                 {9 * 86400 + 23 * 3600, "残り時間　 9日と23時間"},
                 {10 * 86400, "残り時間　10日と00時間"},
                 {123 * 86400 + 5 * 3600, "残り時間　123日と05時間"},
                 {86399, "残り時間　23時間59分"},
                 {3600, "残り時間　01時間00分"},
                 {3599, "残り時間　59分59秒"},
                 {60, "残り時間　01分00秒"},
                 {59, "残り時間　59秒"},
                 {0, "残り時間　00秒"},
                 {INT_MAX, "残り時間　24855日と03時間"},
                 {-1, "終了しました"},
                 {INT_MIN, "終了しました"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeHelper::getTimeLeftString(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeHelperTest, SecondsLeftCountFromTheClock) {
    const int now = static_cast<int>(engine::Clock::now());
    EXPECT_EQ(TimeHelper::getTimeLeftSecond(3600, now - 100), 3500);
    EXPECT_EQ(TimeHelper::getTimeLeftSecond(100, now - 100), 0);
    EXPECT_EQ(TimeHelper::getTimeLeftSecond(60, now - 100), -40);
    // now keeps its earlier value, so the start stays put: 3600 - 100 - 1000 leaves 2500.
    engine::Clock::advance(1000);
    EXPECT_EQ(TimeHelper::getTimeLeftSecond(3600, now - 100), 2500);
    // Far ends do not overflow.
    EXPECT_EQ(TimeHelper::getTimeLeftSecond(INT_MAX, INT_MAX), INT_MAX);
}
