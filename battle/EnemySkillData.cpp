#include "battle/EnemySkillData.h"

#include "battle/MasterColumn.h"

#include <string>

EnemySkillData::~EnemySkillData() = default;

void EnemySkillData::load(const MasterTsvRow& row) {
    mSkillNameID = MasterColumn::intOf(row, "eSkillNameID");
    mFuncType = static_cast<FuncType>(MasterColumn::intOf(row, "eSkillFuncID"));
    mOptions.clear();
    for (int option = 1; option <= kOptionCount; ++option)
        mOptions.push_back(MasterColumn::intOf(row, "option" + std::to_string(option)));
}

int32_t EnemySkillData::getOption(int index) const {
    if (index < 0 || index >= static_cast<int>(mOptions.size()))
        return 0;
    return mOptions[static_cast<size_t>(index)];
}
