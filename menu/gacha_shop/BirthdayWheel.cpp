/*
 * Works out which year or month a wheel shows at a scroll offset, and which years need labels
 * there.
 */
#include "menu/gacha_shop/BirthdayWheel.h"

#include <algorithm>

int BirthdayWheel::yearAt(int offset) const {
    // The 25 is half a row and rounds to the nearest one: with 2025 as the not-chosen year, offset
    // -74 gives 2024 and -75 gives 2023.
    return std::clamp(mNotChosenYear - (25 - offset) / kRowHeight, mLowestYear, mNotChosenYear);
}

int BirthdayWheel::monthAt(int offset) {
    return std::clamp(kNotChosenMonth - (25 - offset) / kRowHeight, 1, kNotChosenMonth);
}

BirthdayWheel::YearRange BirthdayWheel::labelledYears(int offset) const {
    // With 2025 as the not-chosen year, offset -100 gives centre 2023 and the range 2019 to 2025,
    // cut from 2026.
    const int centre = mNotChosenYear + offset / kRowHeight;
    return {std::max(centre - 4, mLowestYear), std::min(centre + 3, mNotChosenYear)};
}
