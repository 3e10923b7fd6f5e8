/*
 * Fills the list in one pass over the area file, making a record per row and keying it by areaID.
 */
#include "data/AreaList.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

void AreaList::load() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kAreaData);
    const MasterTsvColumn areaColumn = reader.getColumn("areaID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells))
        mAreas.insert(row.getInt(areaColumn), AreaData::create(row));
}
