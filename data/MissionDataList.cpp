/*
 * Loads two text columns keyed by mission ID and answers lookups by column position.
 */
#include "data/MissionDataList.h"

#include "data/MasterFiles.h"

namespace {

// Positions in the constructor's column list, so both must keep the same order.
enum TextColumn : size_t { kType, kCount };

}  // namespace

MissionDataList::MissionDataList() : mTexts({"conditions_type", "conditions_count"}) {}

void MissionDataList::load() {
    mTexts.load(MasterFiles::kMissionData, "missionIDd");
}

std::string MissionDataList::getType(int32_t missionID) {
    return mTexts.getText(kType, missionID);
}

std::string MissionDataList::getCount(int32_t missionID) {
    return mTexts.getText(kCount, missionID);
}
