#include "tools/game-server/Period.h"

#include <ctime>

namespace game_server {

Period Period::ofDates(const std::string& start, const std::string& end) {
    Period period(kNoStart, kNoEnd);
    readLocalTime(start, period.mStart);
    readLocalTime(end, period.mEnd);
    return period;
}

bool Period::readLocalTime(const std::string& text, int64_t& seconds) {
    std::tm local{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &local);
    if (end == nullptr || *end != '\0')
        return false;
    // The zone's rules decide daylight saving for the date itself.
    local.tm_isdst = -1;
    const std::time_t made = std::mktime(&local);
    if (made == static_cast<std::time_t>(-1))
        return false;
    seconds = static_cast<int64_t>(made);
    return true;
}

}  // namespace game_server
