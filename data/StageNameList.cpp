/*
 * Maps text column 0, which getName reads, to "stageName" by "stageNameID".
 */
#include "data/StageNameList.h"

#include "data/MasterFiles.h"

StageNameList::StageNameList() : mNames({"stageName"}) {}

void StageNameList::load() {
    mNames.load(MasterFiles::kStageName, "stageNameID");
}
