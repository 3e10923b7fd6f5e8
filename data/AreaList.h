#pragma once

#include "data/AreaData.h"
#include "engine/Map.h"
#include "framework/Singleton.h"

#include <cstdint>

// One AreaData per area ID, from "area_data.tsv". A load adds and replaces records (a later row
// with the same "areaID" wins) and never empties the list. Main thread only.
class AreaList : public vlt::Singleton<AreaList> {
public:
    void load();
    // The area's record, held by the list, or null for an ID without a row.
    AreaData* getData(int32_t areaID) const { return mAreas.at(areaID); }

private:
    engine::Map<int32_t, AreaData*> mAreas;
};
