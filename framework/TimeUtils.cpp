/*
 * Turns date texts into 32-bit seconds and answers whether a period has begun, is running or has
 * ended, and how far off its edges are. Overloads taking texts convert them first, those without a
 * moment take now(), and both end in the integer versions that compare or subtract. No state is
 * kept between calls. A text that cannot be read becomes 0 and goes through the comparisons as
 * that moment.
 */
#include "framework/TimeUtils.h"

#include "engine/Clock.h"
#include "framework/StringUtils.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vlt {

namespace {

constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S";
constexpr int kLastYear = 2037;
// Lies before the 32-bit limit of 2038-01-19 03:14:07 UTC in every time zone, so its conversion is
// not clamped.
constexpr const char* kFarFuture = "2038-01-01 00:00:00";

int32_t clampToInt32(long long value) {
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t now() {
    return clampToInt32(static_cast<long long>(engine::Clock::now()));
}

// Subtracts in 64 bits because the int32 result could overflow: 2147483647 - (-1) gives
// 2147483648, which is clamped to 2147483647.
int32_t difference(int32_t a, int32_t b) {
    return clampToInt32(static_cast<long long>(a) - static_cast<long long>(b));
}

}  // namespace

// "2016/12/01 15:00" has two time parts, so it gains one ":00" and is parsed as "2016-12-01
// 15:00:00". A bare "2016-12-01" becomes "2016-12-01:00:00", which does not fit the pattern and
// gives 0.
int32_t TimeUtils::convertToTimestamp(const std::string& text) {
    std::string copy = StringUtils::replace(text, "/", "-");
    // Pad missing minutes and seconds so that the text always has three time parts.
    for (size_t parts = StringUtils::split(text, ':').size(); parts < 3; ++parts)
        copy += ":00";
    // Splitting by a string gives at least one piece even for an empty text, so front() has an
    // element. "2099-12-31 23:59:00" gives "2099", above the last year, and the whole text is
    // replaced.
    const std::string year = StringUtils::split(copy, "-").front();
    if (std::strtoll(year.c_str(), nullptr, 10) > kLastYear)
        copy = kFarFuture;

    std::tm record = engine::Clock::localTime(engine::Clock::now());
    if (!engine::Clock::parse(copy, kPattern, record))
        return 0;
    // Let the zone's rules decide daylight saving for the parsed date; the flag of the current
    // moment would shift dates on the other side of a DST change by an hour.
    record.tm_isdst = -1;
    return clampToInt32(static_cast<long long>(engine::Clock::makeTime(record)));
}

bool TimeUtils::inSession(const std::string& start, const std::string& end) {
    return inSession(convertToTimestamp(start), convertToTimestamp(end), now());
}

bool TimeUtils::inSession(const std::string& start, const std::string& end,
                          const std::string& moment) {
    return inSession(convertToTimestamp(start), convertToTimestamp(end),
                     convertToTimestamp(moment));
}

bool TimeUtils::inSession(const std::string& start, const std::string& end, int32_t moment) {
    return inSession(convertToTimestamp(start), convertToTimestamp(end), moment);
}

bool TimeUtils::inSession(int32_t start, int32_t end) {
    return inSession(start, end, now());
}

// With start 100 and end 200, moments 101 to 200 are inside. At a positive moment, an end of 0
// from an unreadable text has passed, and such a start has begun.
bool TimeUtils::inSession(int32_t start, int32_t end, int32_t moment) {
    return isStarted(start, moment) && !isEnded(end, moment);
}

bool TimeUtils::isStarted(const std::string& start) {
    return isStarted(convertToTimestamp(start), now());
}

bool TimeUtils::isStarted(int32_t start) {
    return isStarted(start, now());
}

bool TimeUtils::isStarted(int32_t start, int32_t moment) {
    return start < moment;
}

bool TimeUtils::isEnded(const std::string& end) {
    return isEnded(convertToTimestamp(end), now());
}

bool TimeUtils::isEnded(const std::string& end, int32_t moment) {
    return isEnded(convertToTimestamp(end), moment);
}

bool TimeUtils::isEnded(int32_t end) {
    return isEnded(end, now());
}

bool TimeUtils::isEnded(int32_t end, int32_t moment) {
    return end < moment;
}

int32_t TimeUtils::getRemainingTimeStart(const std::string& start) {
    return getRemainingTimeStart(convertToTimestamp(start), now());
}

int32_t TimeUtils::getRemainingTimeStart(int32_t start) {
    return getRemainingTimeStart(start, now());
}

int32_t TimeUtils::getRemainingTimeStart(int32_t start, int32_t moment) {
    return difference(start, moment);
}

int32_t TimeUtils::getRemainingTimeEnd(const std::string& end) {
    return getRemainingTimeEnd(convertToTimestamp(end), now());
}

int32_t TimeUtils::getRemainingTimeEnd(int32_t end) {
    return getRemainingTimeEnd(end, now());
}

int32_t TimeUtils::getRemainingTimeEnd(int32_t end, int32_t moment) {
    return difference(end, moment);
}

int32_t TimeUtils::getElapsedTime(int32_t moment) {
    return difference(now(), moment);
}

std::string TimeUtils::getTimeString(int32_t seconds) {
    char text[48];
    // 3725 gives "1:02:05" and 90000 gives "25:00:00". Three ints of at most 11 characters, two
    // colons and the terminator need 36 bytes, which fit.
    std::snprintf(text, sizeof(text), "%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

}  // namespace vlt
