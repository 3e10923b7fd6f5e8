#pragma once

#include <cstdint>

// The arithmetic of the birthday screen's year and month wheels. A wheel's offset is its list's
// content offset (y); each row is kRowHeight high and the chosen row sits at the list's centre.
// The year wheel holds the years from lowestYear() to the current year and, lowest in the list,
// an empty row for "not chosen" (notChosenYear(), the current year + 1); older years lie above.
// The month wheel holds 1 to 12 and an empty 13th row.
class BirthdayWheel {
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kNotChosenMonth = 13;
    static constexpr int kYearContentHeight = 5290;
    static constexpr int kMonthContentHeight = 840;

    explicit BirthdayWheel(int localYear)
        : mNotChosenYear(localYear + 1), mLowestYear(localYear + 1 - 101) {}

    int notChosenYear() const { return mNotChosenYear; }
    int lowestYear() const { return mLowestYear; }

    // The value a wheel shows at offset, truncated toward zero as the list's integer offset
    // gives it, and kept within the wheel.
    int yearAt(int offset) const;
    static int monthAt(int offset);
    // The offset that puts a value's row at the centre.
    int yearOffset(int year) const { return (year - mNotChosenYear) * kRowHeight; }
    static int monthOffset(int month) { return kRowHeight * month - 650; }
    // The height of a value's row above the content's bottom.
    int yearRowY(int year) const { return (mNotChosenYear - year) * kRowHeight + 120; }
    static int monthRowY(int month) { return 770 - kRowHeight * month; }
    // The years whose labels exist at offset: a window of eight rows around the centre, within
    // the wheel. first > last when the window holds none.
    struct YearRange {
        int first;
        int last;
    };
    YearRange labelledYears(int offset) const;

private:
    int mNotChosenYear;
    int mLowestYear;
};
