#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace game_server {

// The time an offer, an exchange, a gift or an event is open: from its start second through its
// end second, both included, as the game's screens take a period to run at its end second.
// Dates are "YYYY-MM-DD HH:MM:SS" local times of the process's time zone, the zone in which the
// server's --time and the app's --clock are read: a date names the same moment of the sample's
// clock to both, whatever zone the machine is set to.
class Period {
public:
    static constexpr int64_t kNoStart = std::numeric_limits<int64_t>::min();
    static constexpr int64_t kNoEnd = std::numeric_limits<int64_t>::max();

    Period(int64_t start, int64_t end) : mStart(start), mEnd(end) {}
    // A period open up to and including its end: a gift's deadline, an event's end.
    static Period until(int64_t end) { return Period(kNoStart, end); }
    // Reads "YYYY-MM-DD HH:MM:SS" as a local time into unix seconds; false for anything else,
    // a date that does not exist (02-30, 13-01, 24:00:00) among them.
    static bool readLocalTime(const std::string& text, int64_t& seconds);

    bool isOpenAt(int64_t moment) const { return mStart <= moment && moment <= mEnd; }

private:
    int64_t mStart;
    int64_t mEnd;
};

}  // namespace game_server
