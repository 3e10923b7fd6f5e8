#pragma once

#include <ctime>
#include <string>

namespace engine {

// The one source of wall-clock time and local calendar conversions. Tests fix the time and the
// time zone here; game code never calls time() or localtime() itself.
class Clock {
public:
    // Unix seconds: the fixed time when one is set, else the system clock.
    static time_t now();
    static void setNow(time_t seconds);
    // Moves a fixed time forward (tests stepping the clock); no effect on the system clock.
    static void advance(time_t seconds);
    static void useSystemTime();
    static bool isFixed();

    // Sets the process time zone (a TZ value such as "Asia/Tokyo" or "UTC"); "" restores the
    // zone the process started with.
    static void setTimeZone(const std::string& zone);

    // localtime_r, mktime and strptime semantics in the current zone.
    static std::tm localTime(time_t seconds);
    static time_t makeTime(std::tm& local);
    // Parses text with a strptime pattern into record; fields the pattern does not set keep
    // their values. Returns false when the text does not match the pattern.
    static bool parse(const std::string& text, const char* pattern, std::tm& record);
};

}  // namespace engine
