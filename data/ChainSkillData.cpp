/*
 * Fills a chain skill record from one master row and derives its display data from it. load stores
 * the name ID, function type and options; the other methods read only those fields, so before load
 * the type is 0 and getIconName gives an empty string. The name record is looked up in
 * ChainSkillNameList on each call, not held here.
 */
#include "data/ChainSkillData.h"

#include "data/MasterTsvReader.h"
#include "data/SkillLists.h"

#include <cstdio>

namespace {

struct ChainSkillColumns {
    explicit ChainSkillColumns(const MasterTsvReader& reader)
        : nameID(reader.getColumn("cSkillNameID")),
          funcType(reader.getColumn("cSkillFuncID")),
          options(reader) {}

    MasterTsvColumn nameID;
    MasterTsvColumn funcType;
    SkillOptions::Columns options;
};

}  // namespace

void ChainSkillData::load(const MasterTsvRow& row) {
    const ChainSkillColumns& columns = row.getColumnSet<ChainSkillColumns>();
    mChainSkillNameID = row.getInt(columns.nameID);
    mFuncType = row.getInt(columns.funcType);
    mOptions.load(row, columns.options);
}

const ChainSkillNameData* ChainSkillData::getData() const {
    return ChainSkillNameList::getInstance().getData(mChainSkillNameID);
}

bool ChainSkillData::getEnhanceFlag() const {
    return (mFuncType == 2 || mFuncType == 3) && getOption(0) != 100;
}

// Types 2 and 3 share one rule: type 2 on a Wood character (3) gives "ui010302_03.png". Type 4
// ignores the element and takes its second number from "option2".
std::string ChainSkillData::getIconName(Element element) const {
    int first = 0;
    int second = 0;
    switch (mFuncType) {
        case 1:
            first = 1;
            second = 1;
            break;
        case 2:
        case 3:
            first = mFuncType;
            second = static_cast<int>(element);
            break;
        case 4:
            first = 4;
            second = getOption(1);
            break;
        default:
            return "";
    }
    char name[48];
    std::snprintf(name, sizeof name, "ui0103%02d_%02d.png", first, second);
    return name;
}
