#include <gtest/gtest.h>

#include "menu/gacha_shop/BirthdayWheel.h"

namespace {

// The wheels of a player in 2016.
const BirthdayWheel kWheel(2016);

TEST(BirthdayWheelTest, YearsRunAHundredAndOneYearsBackFromNowBelowTheEmptyRow) {
    EXPECT_EQ(kWheel.notChosenYear(), 2017);
    EXPECT_EQ(kWheel.lowestYear(), 1916);
    // The empty row is the lowest row, at the list's centre when the list rests at 0; the top
    // row, the oldest year, just fits the content.
    EXPECT_EQ(kWheel.yearRowY(2017), 120);
    EXPECT_EQ(kWheel.yearRowY(1916), BirthdayWheel::kYearContentHeight - 120);
    EXPECT_EQ(BirthdayWheel::monthRowY(13), 120);
    EXPECT_EQ(BirthdayWheel::monthRowY(1), BirthdayWheel::kMonthContentHeight - 120);
}

TEST(BirthdayWheelTest, TheValueAtAnOffsetTruncatesTowardZeroAndStaysOnTheWheel) {
    const struct {
        int offset, year, month;
    } cases[] = {
        {0, 2017, 13},
        {-24, 2017, 13},
        {-25, 2016, 12},
        {-74, 2016, 12},
        {-75, 2015, 11},
        // Pulled past the lower end: (25 - 26) / 50 is 0, and further on the value is clamped.
        {26, 2017, 13},
        {100, 2017, 13},
        {-600, 2005, 1},
        {-5050, 1916, 1},
        {-9000, 1916, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kWheel.yearAt(c.offset), c.year) << c.offset;
        EXPECT_EQ(BirthdayWheel::monthAt(c.offset), c.month) << c.offset;
    }
}

TEST(BirthdayWheelTest, EveryValueRestsAtItsOwnOffset) {
    for (int year = kWheel.lowestYear(); year <= kWheel.notChosenYear(); ++year)
        EXPECT_EQ(kWheel.yearAt(kWheel.yearOffset(year)), year);
    for (int month = 1; month <= BirthdayWheel::kNotChosenMonth; ++month)
        EXPECT_EQ(BirthdayWheel::monthAt(BirthdayWheel::monthOffset(month)), month);
    EXPECT_EQ(BirthdayWheel::monthOffset(13), 0);
    EXPECT_EQ(BirthdayWheel::monthOffset(1), -600);
}

TEST(BirthdayWheelTest, LabelsCoverEightRowsAroundTheCentreWithinTheWheel) {
    const struct {
        int offset, first, last;
    } cases[] = {
        {0, 2013, 2017},
        // offset / 50 truncates: -49 still centres the empty row.
        {-49, 2013, 2017},
        {-200, 2009, 2016},
        {-5050, 1916, 1919},
        {-4900, 1916, 1922},
    };
    for (const auto& c : cases) {
        const BirthdayWheel::YearRange range = kWheel.labelledYears(c.offset);
        EXPECT_EQ(range.first, c.first) << c.offset;
        EXPECT_EQ(range.last, c.last) << c.offset;
    }
}

}  // namespace
