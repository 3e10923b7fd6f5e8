/*
 * Gathers one area's stage IDs by scanning the whole stage file.
 */
#include "data/AreaStageData.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

AreaStageData::~AreaStageData() = default;

// Appends matches in file order without clearing earlier ones, and returns true even when no row
// matches.
bool AreaStageData::init(int32_t areaID) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kAreaStage);
    const MasterTsvColumn areaColumn = reader.getColumn("areaID");
    const MasterTsvColumn stageColumn = reader.getColumn("stageID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        if (row.getInt(areaColumn) == areaID)
            mStageIDs.push_back(row.getInt(stageColumn));
    }
    return true;
}
