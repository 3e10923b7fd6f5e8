#pragma once

#include "data/MasterTextTable.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

// The display name of every stage, from "stage_name.tsv" ("stageNameID" → "stageName"). A load
// adds and replaces names and never empties the list. Main thread only.
class StageNameList : public vlt::Singleton<StageNameList> {
public:
    StageNameList();

    void load();
    // The name, or "" for an ID without a row.
    std::string getName(int32_t stageNameID) { return mNames.getText(0, stageNameID); }

private:
    MasterTextTable mNames;
};
