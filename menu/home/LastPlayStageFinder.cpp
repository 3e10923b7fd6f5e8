/*
 * Works out which stage the last-play window offers next and which areas the last and next stages
 * belong to. find hands findNext a stage counter backed by AreaStageData, then looks up both areas
 * in one pass over the area-stage table.
 */
#include "menu/home/LastPlayStageFinder.h"

#include "data/AreaStageData.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

namespace {

// The walk over the areas gives up here.
constexpr int32_t kAreaLimit = 1000;

}  // namespace

// With areas of 3 and 2 stages, last 3 gives 4, as a further area exists. Last 4 gives 5 once
// cleared reaches 4 and stays 4 before that; last 5 stays 5, since 6 exceeds the 5 counted.
int32_t LastPlayStageFinder::findNext(int32_t last, int32_t cleared, const StageCount& stageCount) {
    int32_t next = last + 1;
    int32_t counted = 0;
    int32_t area = 1;
    for (int32_t id = 1; id < kAreaLimit; ++id) {
        const int32_t count = stageCount(id);
        if (count == 0) {
            area = id - 1;
            break;
        }
        counted += count;
        if (counted >= last) {
            area = id;
            break;
        }
    }
    if (stageCount(area + 1) == 0) {
        if (next > counted || cleared < last)
            next = last;
    }
    return next;
}

LastPlayStageFinder::Stages LastPlayStageFinder::find(int32_t last, int32_t cleared) {
    Stages stages;
    stages.last = last;
    stages.cleared = cleared;
    stages.next = findNext(last, cleared, [](int32_t areaID) {
        return AreaStageData::create(areaID)->getStageCount();
    });
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kAreaStage);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        const int32_t stageID = row.getInt("stageID");
        // Two separate tests, because last and next can be the same stage.
        if (stageID == stages.last)
            stages.areaOfLast = row.getInt("areaID");
        if (stageID == stages.next)
            stages.areaOfNext = row.getInt("areaID");
    }
    return stages;
}
