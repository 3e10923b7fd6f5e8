#pragma once

#include "data/MasterTextTable.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

// The condition type and condition count of each mission by mission ID, from
// "mission_data.tsv", both kept as texts. The key is read under the column name "missionIDd": a
// header without that name gives the first column. Main thread only.
class MissionDataList : public vlt::Singleton<MissionDataList> {
public:
    MissionDataList();

    // Overwrites the texts of the mission IDs the file holds; keeps the others.
    void load();
    std::string getType(int32_t missionID);
    std::string getCount(int32_t missionID);

private:
    MasterTextTable mTexts;
};
