#include "battle/EnemySkillNameData.h"

#include "battle/MasterColumn.h"

EnemySkillNameData::~EnemySkillNameData() = default;

void EnemySkillNameData::load(const MasterTsvRow& row) {
    mName = MasterColumn::textOf(row, "eSkillName");
    mHasName = !mName.empty();
    mDescription = MasterColumn::textOf(row, "description");
    mHasDescription = !mDescription.empty();
}
