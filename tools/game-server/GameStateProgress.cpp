#include "tools/game-server/GameState.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/RankExperience.h"
#include "tools/game-server/ContentDates.h"
#include "tools/game-server/JsonHelpers.h"
#include "tools/game-server/Period.h"

namespace game_server {

using json11::Json;

Json GameState::payQuest(int stageID, const Json& quest) {
    const int exp = quest["exp"].int_value();
    const int coin = quest["coin"].int_value();
    mExp += exp;
    mCoin += coin;
    const int rankBefore = mRank;
    raiseRank();
    // The story opens its stages one by one: only the stage after the last cleared moves it.
    if (quest["main_story"].bool_value() && stageID == mClearedStage + 1)
        mClearedStage = stageID;
    mLastQuestWasEvent = false;
    for (Json& event : mEventStages) {
        if (event["area_id"] != quest["event_area"])
            continue;
        mLastQuestWasEvent = true;
        // An event takes clears up to its end.
        if (!isRunningEvent(event))
            continue;
        std::vector<int> cleared = integers(event["clear_stage"]);
        if (std::find(cleared.begin(), cleared.end(), stageID) == cleared.end())
            cleared.push_back(stageID);
        event = overlay(event, {{"clear_stage", Json(cleared)}});
    }
    // What the result screens show: the rewards as paid (the battle's own drops are not), no
    // characters, gems or friend points (the sample pays none), and the rank.
    return Json::object{{"total_money", coin},
                        {"total_exp", exp},
                        {"gem", 0},
                        {"friend_point", 0},
                        {"chara", Json::array{}},
                        {"is_rank_up", mRank > rankBefore},
                        {"before_rank", rankBefore},
                        {"now_rank", mRank}};
}

void GameState::raiseRank() {
    const Json ranks = mTemplates.get("ranks");
    for (;;) {
        const Json& row = ranks[std::to_string(mRank)];
        const Json& next = ranks[std::to_string(mRank + 1)];
        if (!row.is_object() || !next.is_object())
            return;
        // The rank row's experience and the step the menu header counts down to the next rank.
        if (mExp < row["exp"].int_value() + RankExperience::stepToNextRank(mRank))
            return;
        const int current = stamina();
        ++mRank;
        mMaxStamina = next["stamina"].int_value();
        mStaminaAtTime = std::max(current, mMaxStamina);
        mStaminaTime = mClock();
    }
}

void GameState::startEvents(const Json& block) {
    mEventStages.clear();
    for (const Json& event : block["event_stage"].array_items()) {
        Json::object timed = event.object_items();
        timed.erase("ends_in");
        timed["end"] = static_cast<double>(ContentDates::deadlineOf(event, "ends_in", mClock()));
        mEventStages.push_back(timed);
    }
}

bool GameState::isRunningEvent(const Json& event) const {
    return Period::until(static_cast<int64_t>(event["end"].number_value())).isOpenAt(mClock());
}

Json GameState::eventInfo() const {
    Json::array stages;
    for (const Json& event : mEventStages) {
        Json::object sent = event.object_items();
        sent.erase("end");
        sent["time"] = static_cast<double>(
            std::max<int64_t>(0, static_cast<int64_t>(event["end"].number_value()) - mClock()));
        stages.push_back(sent);
    }
    return Json::object{{"area_event", Json::array{}}, {"event_stage", stages}};
}

}  // namespace game_server
