/*
 * Wraps a text table with a single column, "text", which getBonusText reads as column 0.
 */
#include "data/GachaBonusTextList.h"

#include "data/MasterFiles.h"

GachaBonusTextList::GachaBonusTextList() : mTexts({"text"}) {}

void GachaBonusTextList::load() {
    mTexts.load(MasterFiles::kGachaBonus, "id");
}

std::string GachaBonusTextList::getBonusText(int32_t textID) {
    return mTexts.getText(0, textID);
}
