#include "battle/EnemyActionSetData.h"

#include "battle/MasterColumn.h"

#include <string>

using MasterColumn::intOf;

EnemyActionSetData::~EnemyActionSetData() = default;

void EnemyActionSetData::load(int n, const MasterTsvRow& row) {
    const std::string number = std::to_string(n);
    mParent = intOf(row, "parent" + number);
    mChild = intOf(row, "child" + number);
    mOption1 = intOf(row, "option" + number + "_1");
    mOption2 = intOf(row, "option" + number + "_2");
    mOrder = intOf(row, "order" + number);
    mSkillIDs.clear();
    for (int skill = 1; skill <= kMaxSkillCount; ++skill) {
        const int32_t id = intOf(row, "skill" + number + "_" + std::to_string(skill));
        if (id == 0)
            break;
        mSkillIDs.push_back(id);
    }
}

int32_t EnemyActionSetData::getSkillID(int index) const {
    if (index < 0 || index >= getSkillIDListCount())
        return -1;
    return mSkillIDs[static_cast<size_t>(index)];
}
