#pragma once

#include "data/MasterTextTable.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

// The title and description of each mission by mission ID, from "mission_name.tsv". The key is
// read under the column name "missionIDd": a header without that name gives the first column. A
// mission ID without a row gives empty texts. Main thread only.
class MissionNameList : public vlt::Singleton<MissionNameList> {
public:
    MissionNameList();

    // Overwrites the texts of the mission IDs the file holds; keeps the others.
    void load();
    std::string getTitle(int32_t missionID);
    std::string getDetail(int32_t missionID);

private:
    MasterTextTable mTexts;
};
