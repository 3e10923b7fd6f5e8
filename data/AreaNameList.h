#pragma once

#include "data/MasterTextTable.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

// The display name of every area, from "area_name.tsv" ("areaNameID" → "areaName"). A load adds
// and replaces names and never empties the list. Main thread only.
class AreaNameList : public vlt::Singleton<AreaNameList> {
public:
    AreaNameList();

    void load();
    // The name, or "" for an ID without a row.
    std::string getName(int32_t areaNameID) { return mNames.getText(0, areaNameID); }

private:
    MasterTextTable mNames;
};
