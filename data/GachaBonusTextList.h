#pragma once

#include "data/MasterTextTable.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

// The bonus texts that the gacha window shows, by ID, from "gacha_bonus.tsv". An ID without a
// row gives the empty text. Main thread only.
class GachaBonusTextList : public vlt::Singleton<GachaBonusTextList> {
public:
    GachaBonusTextList();

    // Overwrites the texts of the IDs the file holds; keeps the others.
    void load();
    std::string getBonusText(int32_t textID);

private:
    MasterTextTable mTexts;
};
