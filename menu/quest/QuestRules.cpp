/*
 * Works out what the quest lists show from progress figures, master data and the player's events.
 * Several rules take their inputs as arguments or callbacks and so depend on no global data: the
 * area count, the badges, the sorts and the stamina cost. Others look up AreaList, StageData or
 * UserData themselves. An ended event can stay in the player's maps until one of the erase methods
 * runs, so the stamina rule tests for the end itself.
 */
#include "menu/quest/QuestRules.h"

#include "data/AreaList.h"
#include "data/AreaStageData.h"
#include "data/StageData.h"
#include "framework/LocalizeString.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// The same event type for which the area cell shows its stamina mark.
constexpr int32_t kStaminaCampaign = 3;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

std::string padded(const char* pattern, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// Pass p compares position p with each later one and swaps at once, so the position is settled
// when the pass ends. The sort is not stable: priorities 2, 2, 1 for areas A, B, C end as C, B, A,
// because A is swapped to the far end.
template <class ShouldExchange>
void exchangeSort(std::vector<int32_t>& areaIDs, const ShouldExchange& shouldExchange) {
    for (size_t p = 0; p < areaIDs.size(); ++p) {
        for (size_t q = p + 1; q < areaIDs.size(); ++q) {
            if (shouldExchange(areaIDs[p], areaIDs[q]))
                std::swap(areaIDs[p], areaIDs[q]);
        }
    }
}

// Erases the ended records; true when any was.
template <class Record>
bool eraseEnded(std::map<int32_t, Record>& records) {
    const size_t before = records.size();
    // Erasing invalidates the iterator of the erased entry, so the walk goes on from the one that
    // erase returns.
    for (auto entry = records.begin(); entry != records.end();)
        entry = entry->second.hasEnded() ? records.erase(entry) : std::next(entry);
    return records.size() != before;
}

}  // namespace

// With 3, 4 and 0 stages, progress 3 gives area 2 (3 is not below 3, but is below 7), and progress
// 7 gives 2 as well, because area 3 is empty. If area 1 has no stages, progress 0 gives 0. The
// loop ends only if stageCountOf returns 0 or less at some point or the total passes the progress.
int32_t QuestRules::countAreas(int32_t progress, const StageCountOf& stageCountOf) {
    long long total = 0;
    for (int32_t area = 1;; ++area) {
        const int32_t stages = stageCountOf(area);
        total += stages;
        if (progress < total)
            return area;
        if (stages <= 0)
            return area - 1;
    }
}

std::vector<int32_t> QuestRules::cumulativeStageCounts(int32_t count,
                                                       const StageCountOf& stageCountOf) {
    std::vector<int32_t> cumulative;
    int32_t total = 0;
    for (int32_t area = 1; area <= count; ++area) {
        total += stageCountOf(area);
        cumulative.push_back(total);
    }
    return cumulative;
}

// The order of the tests matters, since a cleared area can pass the second one too. With a
// cumulative count of 7 and last stage 5, progress 7 is cleared, 6 is new and 4 has no badge.
QuestRules::Badge QuestRules::areaBadge(int32_t progress, int32_t cumulative, int32_t lastStageID) {
    if (progress >= cumulative)
        return Badge::Cleared;
    if (progress >= lastStageID)
        return Badge::New;
    return Badge::None;
}

QuestRules::Badge QuestRules::eventBadge(const UserData::EventStage& stage, int32_t stageCount) {
    // Only the number of entries is compared, not which stages they are. An empty list never
    // counts as complete, so an event with no stages is shown as new.
    const auto holdsEveryStage = [stageCount](const std::vector<int32_t>& stages) {
        return !stages.empty() && static_cast<int32_t>(stages.size()) == stageCount;
    };
    if (holdsEveryStage(stage.clear_stage))
        return Badge::Cleared;
    if (holdsEveryStage(stage.selected_stage))
        return Badge::None;
    return Badge::New;
}

// With 10 stages and implementedID 6, 5 cleared gives new, 6 gives none and 10 gives cleared. The
// first test also makes an episode with 0 stages and 0 cleared count as cleared.
QuestRules::Badge QuestRules::episodeBadge(int32_t stageCount, int32_t cleared,
                                           int32_t implementedID) {
    if (stageCount == cleared)
        return Badge::Cleared;
    const int32_t playable = implementedID != 0 ? implementedID : stageCount;
    return cleared < playable ? Badge::New : Badge::None;
}

// Areas 3, 5 and 4 with priorities 1, 1 and 0 end as 4, 5, 3. The tie rule makes the result
// independent of the incoming order.
void QuestRules::sortEventAreas(std::vector<int32_t>& areaIDs, const PriorityOf& priorityOf) {
    exchangeSort(areaIDs, [&priorityOf](int32_t p, int32_t q) {
        const int32_t first = priorityOf(p);
        const int32_t second = priorityOf(q);
        return first > second || (first == second && p < q);
    });
}

void QuestRules::sortEpisodes(std::vector<int32_t>& areaIDs, const PriorityOf& priorityOf) {
    exchangeSort(areaIDs,
                 [&priorityOf](int32_t p, int32_t q) { return priorityOf(p) > priorityOf(q); });
}

int32_t QuestRules::areaPriority(int32_t areaID) {
    const AreaData* area = AreaList::getInstance().getData(areaID);
    return area != nullptr ? area->getPriority() : 0;
}

// Smaller units are cut off, not rounded: 93784 seconds is 1 day, 2 hours, 3 minutes and 4
// seconds, but shows only the day and the hours. Exactly 0 still shows as "00" seconds; the finish
// text needs a negative value.
std::string QuestRules::getTimeString(int seconds) {
    if (seconds < 0)
        return text("quest/finish");
    std::string result = text("quest/left_time");
    if (seconds >= 86400) {
        return result + padded("%2d", seconds / 86400) + text("quest/day_and") +
               padded("%02d", seconds % 86400 / 3600) + text("quest/hour");
    }
    if (seconds >= 3600) {
        return result + padded("%02d", seconds / 3600) + text("quest/hour") +
               padded("%02d", seconds % 3600 / 60) + text("quest/minute");
    }
    if (seconds >= 60) {
        return result + padded("%02d", seconds / 60) + text("quest/minute") +
               padded("%02d", seconds % 60) + text("quest/second");
    }
    return result + padded("%02d", seconds) + text("quest/second");
}

bool QuestRules::hasStaminaCampaign(int32_t areaID,
                                    const std::map<int32_t, UserData::AreaEvent>& areaEvents) {
    for (const auto& [eventID, event] : areaEvents) {
        if (event.event_type != kStaminaCampaign || event.hasEnded())
            continue;
        if (std::find(event.area_id.begin(), event.area_id.end(), areaID) != event.area_id.end())
            return true;
    }
    return false;
}

// An odd cost loses its half, so 15 becomes 7. Two campaigns on the same area still halve it once,
// as the check only answers yes or no.
int32_t QuestRules::staminaCost(int32_t stamina, int32_t areaID,
                                const std::map<int32_t, UserData::AreaEvent>& areaEvents) {
    return hasStaminaCampaign(areaID, areaEvents) ? stamina / 2 : stamina;
}

int32_t QuestRules::staminaCostOf(const StageData& stage) {
    return staminaCost(stage.getStamina(), stage.getAreaID(),
                       UserData::getInstance().getAreaEventData());
}

// Must not be called while the area event map is being iterated, since entries are removed from
// it.
void QuestRules::eraseEndedAreaEvents() {
    if (eraseEnded(UserData::getInstance().mAreaEventMap))
        UserData::getInstance().saveNormalEventData();
}

void QuestRules::eraseEndedEventStages() {
    if (eraseEnded(UserData::getInstance().mEventStageMap))
        UserData::getInstance().saveNormalEventData();
}

// Only the first condition is looked at; a ComingSoon further down the list has no effect.
bool QuestRules::isComingSoon(int32_t areaID) {
    const AreaData* area = AreaList::getInstance().getData(areaID);
    if (area == nullptr)
        return false;
    const auto types = area->getPlayConditionTypes();
    return !types.empty() && types.front() == AreaData::PlayConditionType::ComingSoon;
}

const StageData* QuestRules::stageAt(const AreaStageData* stages, int32_t position) {
    // The range is checked before the position is used to read a stage ID.
    if (stages == nullptr || position < 0 || position >= stages->getStageCount())
        return nullptr;
    const StageData* stage = StageData::create(stages->getStageID(position));
    // A stage ID without a master row reads as stage 0.
    return stage != nullptr && stage->getStageID() != 0 ? stage : nullptr;
}
