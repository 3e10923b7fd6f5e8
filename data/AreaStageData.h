#pragma once

#include "engine/Ref.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

// The stage IDs of one area in the order of "area_stage.tsv", read anew from the file for every
// record; an area without rows has none.
class AreaStageData : public engine::Ref {
public:
    // A new autoreleased record of the area's stages; never null.
    static AreaStageData* create(int32_t areaID) {
        AreaStageData* record = new AreaStageData();
        return engine::finishCreate(record, record->init(areaID));
    }

    virtual ~AreaStageData();
    virtual bool init(int32_t areaID);

    int32_t getStageCount() const { return static_cast<int32_t>(mStageIDs.size()); }
    // position must be below getStageCount().
    int32_t getStageID(int32_t position) const {
        assert(position >= 0 && position < getStageCount());
        return mStageIDs[static_cast<size_t>(position)];
    }
    std::vector<int32_t> getStageIDList() const { return mStageIDs; }

private:
    AreaStageData() = default;

    std::vector<int32_t> mStageIDs;
};
