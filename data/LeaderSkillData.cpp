#include "data/LeaderSkillData.h"

#include "data/MasterTsvReader.h"
#include "data/SkillLists.h"

void LeaderSkillData::load(const MasterTsvRow& row) {
    mLeaderSkillNameID = row.getInt("lSkillNameID");
    mFuncType = row.getInt("lSkillFuncID");
    mOption1 = row.getFloat("option1");
    mOption2 = row.getInt("option2");
    mOption3 = row.getInt("option3");
    mOption4 = row.getInt("option4");
    mOption5 = row.getInt("option5");
}

const LeaderSkillNameData* LeaderSkillData::getData() const {
    return LeaderSkillNameList::getInstance().getData(mLeaderSkillNameID);
}

bool LeaderSkillData::matchesOption(int32_t value) const {
    return value == mOption2 || value == mOption3 || value == mOption4 || value == mOption5;
}
