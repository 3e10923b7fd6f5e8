#include "data/SkillNameData.h"

#include "data/MasterTsvReader.h"

void SkillNameData::loadTexts(const MasterTsvRow& row, const char* nameColumn) {
    mName = row.getString(nameColumn);
    mDescription = row.getString("description");
}
