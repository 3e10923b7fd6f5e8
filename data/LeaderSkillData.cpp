/*
 * Fills a leader skill from one master row and answers questions about it. The name is kept only
 * as an ID and looked up in LeaderSkillNameList on each getData call.
 */
#include "data/LeaderSkillData.h"

#include "data/MasterTsvReader.h"
#include "data/SkillLists.h"
#include "data/SkillOptions.h"

namespace {

// Holds the columns found by header name, so that load can address cells through them.
struct LeaderSkillColumns {
    explicit LeaderSkillColumns(const MasterTsvReader& reader)
        : nameID(reader.getColumn("lSkillNameID")),
          funcType(reader.getColumn("lSkillFuncID")),
          options(reader) {}

    MasterTsvColumn nameID;
    MasterTsvColumn funcType;
    SkillOptions::Columns options;
};

}  // namespace

void LeaderSkillData::load(const MasterTsvRow& row) {
    const LeaderSkillColumns& columns = row.getColumnSet<LeaderSkillColumns>();
    mLeaderSkillNameID = row.getInt(columns.nameID);
    mFuncType = row.getInt(columns.funcType);
    // The first option is a rate, the others integers.
    mOption1 = row.getFloat(columns.options.values[0]);
    // The array counts from 0 and the options from 1, so values[1] belongs to option 2.
    mOption2 = row.getInt(columns.options.values[1]);
    mOption3 = row.getInt(columns.options.values[2]);
    mOption4 = row.getInt(columns.options.values[3]);
    mOption5 = row.getInt(columns.options.values[4]);
}

const LeaderSkillNameData* LeaderSkillData::getData() const {
    return LeaderSkillNameList::getInstance().getData(mLeaderSkillNameID);
}

bool LeaderSkillData::matchesOption(int32_t value) const {
    // With options 1, 3, 4 and 6, the value 3 matches and 2 does not. On an object not yet loaded
    // all four are 0, so only 0 matches.
    return value == mOption2 || value == mOption3 || value == mOption4 || value == mOption5;
}
