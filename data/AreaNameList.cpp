#include "data/AreaNameList.h"

#include "data/MasterFiles.h"

void AreaNameList::load() {
    mNames.load(MasterFiles::kAreaName, "areaNameID", "areaName");
}
