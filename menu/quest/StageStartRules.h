#pragma once

#include "data/UserData.h"
#include "menu/quest/StageButton.h"

#include <cstdint>

// The rules of the area stage list that need no scene: how many stages it lists, the mark of
// each stage and whether a tapped stage may start or which refusal it gets.
class StageStartRules {
public:
    // The answer of a start check: go, or the one refusal window to open.
    enum class Start { Go, CountLimit, MaxStamina, StaminaShop };

    // The mark and the one-challenge look of an event stage.
    struct EventMark {
        StageButton::IconState mark = StageButton::IconState::None;
        bool oneChallenge = false;
        bool grey = false;
    };

    // Listed stages of an area of stageCount stages: a main area (category 1) shows its cleared
    // stages and the next one, stagesBefore being the stages of the main areas before it; never
    // below 0 (an area beyond the progress lists none). Other categories list every stage.
    static int32_t appearCount(int32_t category, int32_t stageCount, int32_t clearedStage,
                               int32_t stagesBefore);
    // A main stage's mark: cleared up to the progress, new beyond the last stage started.
    static StageButton::IconState mainMark(int32_t stageID, int32_t clearedStage,
                                           int32_t lastStageID);
    // An event stage's mark from its area's record (null when the area has none).
    static EventMark eventMark(int32_t stageID, const UserData::EventStage* record);
    // Only category-3 areas limit a one-challenge stage once it was cleared.
    static bool isCountLimited(int32_t category, int32_t stageID,
                               const UserData::EventStage* record);
    // The first refusal that holds, else go.
    static Start check(int32_t cost, int32_t currentStamina, int32_t maxStamina, bool countLimited);
};
