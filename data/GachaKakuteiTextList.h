#pragma once

#include "data/MasterTextTable.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

// The guaranteed-draw texts of the balloon on the gacha top page, by ID, from
// "gacha_kakutei.tsv". An ID without a row gives the empty text. Main thread only.
class GachaKakuteiTextList : public vlt::Singleton<GachaKakuteiTextList> {
public:
    GachaKakuteiTextList();

    // Overwrites the texts of the IDs the file holds; keeps the others.
    void load();
    std::string getKakuteiText(int32_t textID);

private:
    MasterTextTable mTexts;
};
