/*
 * Checks the times written in the content and turns them into seconds. check() walks a table of
 * record lists and stops at the first value that does not read, while the other methods each take
 * a single record and fall back on an open start or the last end. Those readers report no failure,
 * so check() has to pass on the same content first.
 */
#include "tools/game-server/ContentDates.h"

#include <cmath>
#include <limits>
#include <vector>

#include "tools/game-server/Period.h"

namespace game_server {

using json11::Json;

namespace {

// A list of records of a content file, the member naming each one, and the members that hold
// dates and seconds.
struct DatedList {
    const char* file;
    // Member names followed from the file's root down to the array of records.
    std::vector<const char*> path;
    const char* idKey;
    std::vector<const char*> dateKeys;
    // Null when the records have no member in seconds.
    const char* secondsKey;
};

const DatedList kDatedLists[] = {
    {"gacha", {"offers"}, "id", {"start_date_time", "end_date_time"}, nullptr},
    {"new_player",
     {"exchange_info", "data"},
     "exchange_id",
     {"start_date_time", "end_date_time"},
     nullptr},
    {"new_player", {"gift_info", "data"}, "id", {}, "expires_in"},
    {"new_player", {"event", "event_stage"}, "area_id", {}, "ends_in"},
};

// Tells a missing member from one that is null, which operator[] does not: a missing "expires_in"
// is accepted, but "expires_in": null is refused.
bool has(const Json& record, const std::string& key) {
    return record.object_items().count(key) != 0;
}

bool isDate(const Json& value) {
    int64_t seconds = 0;
    return value.is_string() && Period::readLocalTime(value.string_value(), seconds);
}

// The upper bound keeps the value within what int_value() can return in deadlineOf(). 0 and
// 2147483647 pass; -1, 1.5 and 2147483648 do not.
bool isSeconds(const Json& value) {
    const double number = value.number_value();
    return value.is_number() && number >= 0 && number <= std::numeric_limits<int32_t>::max() &&
           std::floor(number) == number;
}

}  // namespace

bool ContentDates::check(const AnswerTemplates& templates, std::string& error) {
    for (const DatedList& list : kDatedLists) {
        Json records = templates.get(list.file);
        std::string where = std::string(list.file) + ".json: ";
        for (size_t i = 0; i < list.path.size(); ++i) {
            // A missing member gives a null value, whose array_items() is empty, so an absent file
            // or list has no records to check and passes.
            records = records[list.path[i]];
            where += (i == 0 ? "" : ".") + std::string(list.path[i]);
        }
        const Json::array& items = records.array_items();
        for (size_t i = 0; i < items.size(); ++i) {
            const Json& record = items[i];
            // For the third gift, with ID 7, this reads "new_player.json: gift_info.data[2] (id
            // 7): ".
            const std::string entry = where + "[" + std::to_string(i) + "] (" + list.idKey + " " +
                                      record[list.idKey].dump() + "): ";
            for (const char* key : list.dateKeys) {
                if (has(record, key) && !isDate(record[key])) {
                    error = entry + key + " " + record[key].dump() +
                            " is not a real date YYYY-MM-DD HH:MM:SS";
                    return false;
                }
            }
            if (list.secondsKey != nullptr && has(record, list.secondsKey) &&
                !isSeconds(record[list.secondsKey])) {
                error = entry + list.secondsKey + " " + record[list.secondsKey].dump() +
                        " is not a whole number of seconds from 0 to 2147483647";
                return false;
            }
        }
    }
    return true;
}

// Content that check() refused is never served; a text that does not read counts as none here.
int64_t ContentDates::startOf(const Json& record) {
    int64_t start = Period::kNoStart;
    Period::readLocalTime(record["start_date_time"].string_value(), start);
    return start;
}

int64_t ContentDates::endOf(const Json& record) {
    int64_t end = lastEnd();
    Period::readLocalTime(record["end_date_time"].string_value(), end);
    return end;
}

int64_t ContentDates::deadlineOf(const Json& record, const std::string& key, int64_t from) {
    // The sum is 64-bit because `from` is: 60 seconds from 1000 end at 1060. 0 seconds end at
    // `from` itself, not at lastEnd().
    return isSeconds(record[key]) ? from + record[key].int_value() : lastEnd();
}

int64_t ContentDates::lastEnd() {
    int64_t end = Period::kNoEnd;
    Period::readLocalTime(kLastEnd, end);
    return end;
}

}  // namespace game_server
