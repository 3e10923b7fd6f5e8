#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets the process's time zone (a TZ value) for the scope's life and restores the one before.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        if (const char* before = std::getenv("TZ"))
            mBefore = before;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneScope() {
        if (mBefore)
            ::setenv("TZ", mBefore->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> mBefore;
};
