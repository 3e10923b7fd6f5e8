#include "data/StageNameList.h"

#include "data/MasterFiles.h"

void StageNameList::load() {
    mNames.load(MasterFiles::kStageName, "stageNameID", "stageName");
}
