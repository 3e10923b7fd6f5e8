/*
 * Turns an offer's start and duration into the seconds left, and seconds into display text. The
 * two steps are separate: the text depends on the number passed in and does not read the clock.
 */
#include "ui/TimeHelper.h"

#include "engine/Clock.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;
// Ends with an ideographic space.
constexpr const char* kPrefix = "残り時間　";

}  // namespace

int TimeHelper::getTimeLeftSecond(int duration, int start) {
    // Summed in 64 bits because start + duration can exceed an int; the result is then clamped to
    // the int range rather than wrapping.
    const int64_t left =
        static_cast<int64_t>(start) + duration - static_cast<int64_t>(engine::Clock::now());
    if (left > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (left < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(left);
}

std::string TimeHelper::getTimeLeftString(int seconds) {
    // 0 is not yet over: it falls through to the last branch and shows 00秒.
    if (seconds < 0)
        return "終了しました";
    char text[64];
    if (seconds >= kDay) {
        // 90061 seconds give 1 day, and the remaining 3661 give 01 hour; smaller units are
        // dropped.
        std::snprintf(text, sizeof text, "%s%2d日と%02d時間", kPrefix, seconds / kDay,
                      seconds % kDay / kHour);
    } else if (seconds >= kHour) {
        std::snprintf(text, sizeof text, "%s%02d時間%02d分", kPrefix, seconds / kHour,
                      seconds % kHour / kMinute);
    } else if (seconds >= kMinute) {
        std::snprintf(text, sizeof text, "%s%02d分%02d秒", kPrefix, seconds / kMinute,
                      seconds % kMinute);
    } else {
        std::snprintf(text, sizeof text, "%s%02d秒", kPrefix, seconds);
    }
    return text;
}
