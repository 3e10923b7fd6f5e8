#include "tools/game-server/Period.h"

#include <ctime>

namespace game_server {

namespace {

// The number the digits of text[at, at + count) make, or -1 when one of them is not a digit.
int digitsAt(const std::string& text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool Period::readLocalTime(const std::string& text, int64_t& seconds) {
    // Read by hand: strptime skips spaces, takes unpadded fields and leaves 02-30 for mktime to
    // move on to 03-02.
    static constexpr char kForm[] = "YYYY-MM-DD HH:MM:SS";
    if (text.size() != sizeof kForm - 1)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (kForm[i] != 'Y' && kForm[i] != 'M' && kForm[i] != 'D' && kForm[i] != 'H' &&
            kForm[i] != 'S' && text[i] != kForm[i])
            return false;
    }
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // The zone's rules decide daylight saving for the date itself.
    local.tm_isdst = -1;
    const std::time_t made = std::mktime(&local);
    if (made == static_cast<std::time_t>(-1))
        return false;
    seconds = static_cast<int64_t>(made);
    return true;
}

}  // namespace game_server
