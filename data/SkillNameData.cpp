#include "data/SkillNameData.h"

#include "data/MasterTsvReader.h"

void SkillNameData::loadTexts(const MasterTsvRow& row, const char* nameColumn) {
    mName.assign(row.getText(nameColumn));
    mDescription.assign(row.getText("description"));
}
