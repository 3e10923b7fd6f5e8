/*
 * Decides from an offer's counts and end time whether it is used up, ended or due for a countdown,
 * and words the count and period lines. The time tests all compare secondsLeft with a limit, so
 * they differ only in where the border lies.
 */
#include "data/ExchangeRules.h"

#include <cstdio>

namespace {

// Both sides are widened to 64 bits first, so the subtraction cannot overflow 32 bits.
int64_t secondsLeft(int32_t endTime, time_t now) {
    return static_cast<int64_t>(endTime) - static_cast<int64_t>(now);
}

}  // namespace

bool ExchangeRules::isExhausted(const UserData::ExchangeData& offer) {
    return offer.exchange_max_count != 0 && offer.exchange_now_count >= offer.exchange_max_count;
}

ExchangeRules::CountLine ExchangeRules::countLine(const UserData::ExchangeData& offer) {
    if (offer.exchange_max_count == 0)
        return {"交換回数:無制限", CountLook::Unlimited};
    if (isExhausted(offer))
        return {"交換できません", CountLook::Exhausted};
    char text[64];
    // isExhausted has ruled out counts at or above the maximum, so the number is at least 1: 3 of
    // 5 used prints 2.
    std::snprintf(text, sizeof text, "交換回数:あと%d回まで",
                  offer.exchange_max_count - offer.exchange_now_count);
    return {text, CountLook::Remaining};
}

bool ExchangeRules::hasEndedForList(int32_t endTime, time_t now) {
    return secondsLeft(endTime, now) <= 0;
}

bool ExchangeRules::hasDeadlinePassed(int32_t endTime, time_t now) {
    return secondsLeft(endTime, now) < 0;
}

// Stays true after the end time, when the seconds left are negative.
bool ExchangeRules::showsCountdown(int32_t endTime, time_t now) {
    return secondsLeft(endTime, now) <= kCountdownSeconds;
}

std::string ExchangeRules::resetNote(int32_t resetType) {
    switch (resetType) {
        case 1:
            return "※1日ごとに回数がリセット";
        case 2:
            return "※1週間ごとに回数がリセット";
        case 3:
            return "※1ヶ月ごとに回数がリセット";
        default:
            return "";
    }
}
