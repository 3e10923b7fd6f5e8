#pragma once

#include "data/UserData.h"
#include "menu/quest/StageButton.h"

#include <cstdint>
#include <vector>

// The rules of the area and episode stage lists that need no scene: how many stages they list,
// the mark of each stage and whether a tapped stage may start or which refusal it gets.
class StageStartRules {
public:
    // The answer of a start check: go, or the one refusal window to open.
    enum class Start { Go, CountLimit, NotPlayable, MaxStamina, StaminaShop };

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

    // Listed stages of an episode of stageCount stages: the cleared ones and the next, at most
    // one beyond the implemented ones (implementedID 0: all are), never more than the episode
    // holds nor below 0.
    static int32_t episodeAppearCount(int32_t clearedCount, int32_t implementedID,
                                      int32_t stageCount);
    // Whether the stage at position (0 first) of an episode cannot be played yet.
    static bool isNotPlayable(int32_t position, int32_t implementedID);
    // An episode stage's mark: not playable yet, else cleared when in the clear list, else new.
    static StageButton::IconState episodeMark(int32_t position, int32_t stageID,
                                              int32_t implementedID,
                                              const std::vector<int32_t>& clearedStages);
    // An episode's start check: not playable first, then the stamina; no count limit.
    static Start checkEpisode(int32_t cost, int32_t currentStamina, int32_t maxStamina,
                              bool notPlayable);
};
