#pragma once

#include "data/MasterTextTable.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

// The names and two profile texts of characters by name ID, from "chara_name.tsv". Several
// characters may share an entry. A name ID without an entry gives empty texts. Main thread only.
class CharaNameList : public vlt::Singleton<CharaNameList> {
public:
    CharaNameList();

    // Overwrites the texts of the name IDs the file holds; keeps the others.
    void load();
    std::string getName(int32_t nameID);
    std::string getDetailOne(int32_t nameID);
    std::string getDetailTwo(int32_t nameID);

private:
    MasterTextTable mTexts;
};
