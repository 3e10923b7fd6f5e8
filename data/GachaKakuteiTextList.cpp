/*
 * Holds one text column, so each look-up reads column 0 of the table keyed by "id".
 */
#include "data/GachaKakuteiTextList.h"

#include "data/MasterFiles.h"

GachaKakuteiTextList::GachaKakuteiTextList() : mTexts({"text"}) {}

void GachaKakuteiTextList::load() {
    mTexts.load(MasterFiles::kGachaKakutei, "id");
}

std::string GachaKakuteiTextList::getKakuteiText(int32_t textID) {
    return mTexts.getText(0, textID);
}
