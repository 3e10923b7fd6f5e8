/*
 * Serves character names and profile texts by passing each request to one text table, which load
 * fills.
 */
#include "data/CharaNameList.h"

#include "data/MasterFiles.h"

namespace {

// Positions in the constructor's column list; both must keep the same order.
enum TextColumn : size_t { kName, kDetailOne, kDetailTwo };

}  // namespace

CharaNameList::CharaNameList() : mTexts({"charaName", "charaText", "charaText2"}) {}

void CharaNameList::load() {
    mTexts.load(MasterFiles::kCharaName, "charaNameID");
}

std::string CharaNameList::getName(int32_t nameID) {
    return mTexts.getText(kName, nameID);
}

std::string CharaNameList::getDetailOne(int32_t nameID) {
    return mTexts.getText(kDetailOne, nameID);
}

std::string CharaNameList::getDetailTwo(int32_t nameID) {
    return mTexts.getText(kDetailTwo, nameID);
}
