#pragma once

#include <cstdint>
#include <string>

#include "json/Json.h"
#include "tools/game-server/AnswerTemplates.h"

namespace game_server {

// The dates and deadlines of the content, read one way for every kind: the "start_date_time"
// and "end_date_time" of the gacha offers and the exchanges are real "YYYY-MM-DD HH:MM:SS"
// local times, the "expires_in" of the gifts and the "ends_in" of the event stages whole
// seconds from the player's start. A start left out means none; an end left out means none
// either, which the server keeps, and sends, as the last moment the app reads, kLastEnd.
class ContentDates {
public:
    // The app's times are 32-bit seconds and it reads a date text past 2037 as 2038-01-01.
    static constexpr char kLastEnd[] = "2037-12-31 23:59:59";

    // Whether every date and deadline of the content reads so; else false, with the file, the
    // entry and the text of the first that does not.
    static bool check(const AnswerTemplates& templates, std::string& error);

    // A record's "start_date_time", or Period::kNoStart when it has none.
    static int64_t startOf(const json11::Json& record);
    // A record's "end_date_time", or lastEnd() when it has none.
    static int64_t endOf(const json11::Json& record);
    // The end of a record whose `key` gives its seconds from `from`, or lastEnd() when it has
    // none.
    static int64_t deadlineOf(const json11::Json& record, const std::string& key, int64_t from);
    // kLastEnd in the process's time zone.
    static int64_t lastEnd();
};

}  // namespace game_server
