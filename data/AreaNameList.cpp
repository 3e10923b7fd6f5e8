/*
 * Keeps a single text column, which getName() reads as index 0.
 */
#include "data/AreaNameList.h"

#include "data/MasterFiles.h"

AreaNameList::AreaNameList() : mNames({"areaName"}) {}

void AreaNameList::load() {
    mNames.load(MasterFiles::kAreaName, "areaNameID");
}
