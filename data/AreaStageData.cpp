#include "data/AreaStageData.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

AreaStageData::~AreaStageData() = default;

bool AreaStageData::init(int32_t areaID) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kAreaStage);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        if (row.getInt("areaID") == areaID)
            mStageIDs.push_back(row.getInt("stageID"));
    }
    return true;
}
