#include "data/AreaData.h"

#include "data/MasterTsvReader.h"

#include <string>

AreaData::~AreaData() = default;

bool AreaData::init(const MasterTsvRow& row) {
    mAreaNameID = row.getInt("areaNameID");
    mIconID = row.getInt("iconID");
    mCategory = row.getInt("category");
    mPriority = row.getInt("priority");
    mPlayConditionTypes.clear();
    for (int i = 1; i <= kPlayConditionCount; ++i) {
        mPlayConditionTypes.push_back(
            static_cast<PlayConditionType>(row.getInt("play_condition_type" + std::to_string(i))));
    }
    mPlayConditionValues.clear();
    for (int i = 1; i <= kPlayConditionValueCount; ++i)
        mPlayConditionValues.push_back(row.getInt("play_condition_value" + std::to_string(i)));
    return true;
}
