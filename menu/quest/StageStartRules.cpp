/*
 * Decides which stages a list shows, how each is marked and what a tap on one leads to, from the
 * arguments alone. Areas and episodes have separate counts and marks, but their start checks meet
 * in check. For areas, the result of isCountLimited is meant for check's last argument; for
 * episodes, isNotPlayable feeds both episodeMark and checkEpisode.
 */
#include "menu/quest/StageStartRules.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kMainCategory = 1;
constexpr int32_t kLimitedEventCategory = 3;

bool holds(const std::vector<int32_t>& stageIDs, int32_t stageID) {
    return std::find(stageIDs.begin(), stageIDs.end(), stageID) != stageIDs.end();
}

}  // namespace

int32_t StageStartRules::appearCount(int32_t category, int32_t stageCount, int32_t clearedStage,
                                     int32_t stagesBefore) {
    if (category != kMainCategory)
        return stageCount;
    // With 12 stages cleared, 10 of them in earlier areas, the count is 3: two cleared stages and
    // the next. With 8 cleared it is -1 and becomes 0. The 64-bit sum cannot overflow, and
    // stageCount must not be negative, as clamp needs its bounds in order.
    const int64_t count = static_cast<int64_t>(clearedStage) - stagesBefore + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, stageCount));
}

// Relies on main stage IDs rising in the order of play. With 12 cleared and 13 last started, 12 is
// cleared, 13 has no mark and 14 is new.
StageButton::IconState StageStartRules::mainMark(int32_t stageID, int32_t clearedStage,
                                                 int32_t lastStageID) {
    if (stageID <= clearedStage)
        return StageButton::IconState::Cleared;
    if (stageID > lastStageID)
        return StageButton::IconState::New;
    return StageButton::IconState::None;
}

// Without a record the stage is new and neither flag is set. A stage started but not cleared keeps
// None, and grey needs both a clear and the one-challenge entry.
StageStartRules::EventMark StageStartRules::eventMark(int32_t stageID,
                                                      const UserData::EventStage* record) {
    EventMark result;
    const bool cleared = record != nullptr && holds(record->clear_stage, stageID);
    const bool started = record != nullptr && holds(record->selected_stage, stageID);
    result.oneChallenge = record != nullptr && holds(record->is_one_challenge, stageID);
    if (cleared) {
        result.mark = StageButton::IconState::Cleared;
        result.grey = result.oneChallenge;
    } else if (!started) {
        result.mark = StageButton::IconState::New;
    }
    return result;
}

// Narrower than the grey of eventMark, which does not look at the category: outside category 3 a
// grey stage is not held back by this limit.
bool StageStartRules::isCountLimited(int32_t category, int32_t stageID,
                                     const UserData::EventStage* record) {
    return category == kLimitedEventCategory && record != nullptr &&
           holds(record->clear_stage, stageID) && holds(record->is_one_challenge, stageID);
}

// The count limit outranks the stamina, so no refill is offered for a stage that is closed anyway.
// For a cost of 30 with 10 left, a maximum of 25 gives MaxStamina, since even a full bar falls
// short, and a maximum of 40 gives StaminaShop.
StageStartRules::Start StageStartRules::check(int32_t cost, int32_t currentStamina,
                                              int32_t maxStamina, bool countLimited) {
    if (currentStamina >= cost && !countLimited)
        return Start::Go;
    if (countLimited)
        return Start::CountLimit;
    if (maxStamina < cost)
        return Start::MaxStamina;
    return Start::StaminaShop;
}

// With 3 cleared, 5 implemented and 10 stages the count is 4. With 7 cleared it would be 8 but is
// held at 6. The inner max keeps the upper bound of the clamp from dropping below 0.
int32_t StageStartRules::episodeAppearCount(int32_t clearedCount, int32_t implementedID,
                                            int32_t stageCount) {
    int64_t count = static_cast<int64_t>(clearedCount) + 1;
    if (implementedID != 0 && count > static_cast<int64_t>(implementedID) + 1)
        count = static_cast<int64_t>(implementedID) + 1;
    // Once every stage is cleared there is no next one: 10 cleared of 10 gives 11, which goes back
    // to 10.
    if (count > stageCount)
        --count;
    // A clear list holding more stages than the episode has would still overshoot.
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::max(stageCount, 0)));
}

// The position counts from 0, so with 5 implemented the positions 0 to 4 can be played. Position 5
// is the one extra stage that episodeAppearCount still lists.
bool StageStartRules::isNotPlayable(int32_t position, int32_t implementedID) {
    return implementedID != 0 && position >= implementedID;
}

StageButton::IconState StageStartRules::episodeMark(int32_t position, int32_t stageID,
                                                    int32_t implementedID,
                                                    const std::vector<int32_t>& clearedStages) {
    // Comes before the clear list, so a stage that cannot be played shows that mark even if its ID
    // is in the list.
    if (isNotPlayable(position, implementedID))
        return StageButton::IconState::NotPlayable;
    return holds(clearedStages, stageID) ? StageButton::IconState::Cleared
                                         : StageButton::IconState::New;
}

StageStartRules::Start StageStartRules::checkEpisode(int32_t cost, int32_t currentStamina,
                                                     int32_t maxStamina, bool notPlayable) {
    return notPlayable ? Start::NotPlayable : check(cost, currentStamina, maxStamina, false);
}
