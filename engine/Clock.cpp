/*
 * Supplies the time and calendar conversions from process-wide state: a fixed time held in
 * atomics, and the TZ variable, guarded by a mutex. now() picks between the fixed time and the
 * system clock by a flag.
 */
#include "engine/Clock.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

std::atomic<bool> fixed{false};
std::atomic<long long> fixedSeconds{0};

// setenv/tzset are not thread-safe; every zone change and conversion goes through this lock.
std::mutex& zoneMutex() {
    static std::mutex mutex;
    return mutex;
}

struct StartZone {
    bool present = false;
    std::string value;
};

// Remembers TZ as it was at the first call, so setTimeZone() must call this before it changes the
// variable. An unset TZ is kept apart from an empty one.
const StartZone& startZone() {
    static const StartZone zone = [] {
        StartZone z;
        if (const char* tz = std::getenv("TZ")) {
            z.present = true;
            z.value = tz;
        }
        return z;
    }();
    return zone;
}

}  // namespace

time_t Clock::now() {
    return fixed.load() ? static_cast<time_t>(fixedSeconds.load()) : std::time(nullptr);
}

void Clock::setNow(time_t seconds) {
    // Stored before the flag, so a thread that sees the flag newly set does not read an older
    // time.
    fixedSeconds.store(seconds);
    fixed.store(true);
}

void Clock::advance(time_t seconds) { fixedSeconds.fetch_add(seconds); }

void Clock::useSystemTime() { fixed.store(false); }

bool Clock::isFixed() { return fixed.load(); }

void Clock::setTimeZone(const std::string& zone) {
    const StartZone& original = startZone();
    std::lock_guard<std::mutex> lock(zoneMutex());
    if (!zone.empty()) {
        ::setenv("TZ", zone.c_str(), 1);
    } else if (original.present) {
        ::setenv("TZ", original.value.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

std::tm Clock::localTime(time_t seconds) {
    std::lock_guard<std::mutex> lock(zoneMutex());
    std::tm record{};
    ::localtime_r(&seconds, &record);
    return record;
}

time_t Clock::makeTime(std::tm& local) {
    std::lock_guard<std::mutex> lock(zoneMutex());
    // mktime also normalises the caller's record: January 32 becomes February 1.
    return std::mktime(&local);
}

bool Clock::parse(const std::string& text, const char* pattern, std::tm& record) {
    const char* end = ::strptime(text.c_str(), pattern, &record);
    return end != nullptr;
}

}  // namespace engine
