#pragma once

#include "data/UserData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class AreaStageData;
class StageData;

// The rules of the quest lists and stage buttons that need no scene: which areas the main story
// lists, which badge a cell carries, the order of the event areas and episodes, the remaining-time
// text and a stage's stamina cost.
class QuestRules {
public:
    // The badge of a list cell.
    enum class Badge { None, Cleared, New };

    // The number of stages of an area ID.
    using StageCountOf = std::function<int32_t(int32_t areaID)>;
    // The list order of an area ID (smaller first).
    using PriorityOf = std::function<int32_t(int32_t areaID)>;

    // How many main-story areas are open at that progress: areas 1, 2, … are added up until one
    // holds the first stage not yet cleared (it is the last counted), or until an area without
    // stages ends the story (it is not counted).
    static int32_t countAreas(int32_t progress, const StageCountOf& stageCountOf);
    // Cumulative stage counts of areas 1 … count: element n - 1 is cum(n).
    static std::vector<int32_t> cumulativeStageCounts(int32_t count,
                                                      const StageCountOf& stageCountOf);
    // Main-story area with cumulative count cum: cleared once the progress reaches cum, else new
    // once the progress reaches the last stage started, else none.
    static Badge areaBadge(int32_t progress, int32_t cumulative, int32_t lastStageID);
    // Event area of stageCount stages: cleared when every stage is cleared, none when every stage
    // was started, else new.
    static Badge eventBadge(const UserData::EventStage& stage, int32_t stageCount);
    // Episode of stageCount stages of which cleared are cleared; implementedID 0 means every
    // stage is playable.
    static Badge episodeBadge(int32_t stageCount, int32_t cleared, int32_t implementedID);

    // Exchange sort of the event areas: ascending priority, equal priorities with the larger
    // area ID first.
    static void sortEventAreas(std::vector<int32_t>& areaIDs, const PriorityOf& priorityOf);
    // Exchange sort of the episodes' areas: an entry is exchanged with a later one only when its
    // priority is greater, so equal priorities end in the order this sort leaves them.
    static void sortEpisodes(std::vector<int32_t>& areaIDs, const PriorityOf& priorityOf);
    // Whether the area has a row whose first play condition marks it as not open yet.
    static bool isComingSoon(int32_t areaID);
    // The priority of an area's row; 0 for an area without one.
    static int32_t areaPriority(int32_t areaID);

    // "quest/left_time" and the time left in its two largest units (days space-padded to two
    // places, every other figure zero-padded); "quest/finish" alone below 0.
    static std::string getTimeString(int seconds);

    // Whether a running stamina campaign (area event of type 3) lists the area.
    static bool hasStaminaCampaign(int32_t areaID,
                                   const std::map<int32_t, UserData::AreaEvent>& areaEvents);
    // A stage's stamina cost: halved once (toward zero) while a running stamina campaign (area
    // event of type 3) lists the stage's area.
    static int32_t staminaCost(int32_t stamina, int32_t areaID,
                               const std::map<int32_t, UserData::AreaEvent>& areaEvents);
    // The same for a stage of the master data, with the player's area events.
    static int32_t staminaCostOf(const StageData& stage);

    // The stage at position (0 first) of an area's stage list; null when the position lies
    // outside the list or the stage has no master row.
    static const StageData* stageAt(const AreaStageData* stages, int32_t position);

    // Erases every ended area event from the player's data and stores the events when any was.
    static void eraseEndedAreaEvents();
    // The same for the event stages.
    static void eraseEndedEventStages();
};
