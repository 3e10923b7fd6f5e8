/*
 * Serves two texts per mission ID from a table filled by load.
 */
#include "data/MissionNameList.h"

#include "data/MasterFiles.h"

namespace {

// Indexes into the column names the constructor passes; reordering one alone would swap the texts.
enum TextColumn : size_t { kTitle, kDetail };

}  // namespace

MissionNameList::MissionNameList() : mTexts({"title", "text"}) {}

void MissionNameList::load() {
    mTexts.load(MasterFiles::kMissionName, "missionIDd");
}

std::string MissionNameList::getTitle(int32_t missionID) {
    return mTexts.getText(kTitle, missionID);
}

std::string MissionNameList::getDetail(int32_t missionID) {
    return mTexts.getText(kDetail, missionID);
}
