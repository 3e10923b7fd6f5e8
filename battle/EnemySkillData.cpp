/*
 * Reads one row into a name ID, a function type and five options, using columns resolved from the
 * header. getOption answers 0 for what is not held, so a record made from a type alone reads as if
 * its options were zero.
 */
#include "battle/EnemySkillData.h"

#include "data/MasterTsvReader.h"

#include <string>

namespace {

// The columns of "enemy_skill.tsv", looked up once per file; a column the header lacks reads as
// an empty cell.
struct EnemySkillColumns {
    explicit EnemySkillColumns(const MasterTsvReader& reader)
        : nameID(reader.getColumnOrEmpty("eSkillNameID")),
          funcType(reader.getColumnOrEmpty("eSkillFuncID")) {
        for (int option = 1; option <= EnemySkillData::kOptionCount; ++option)
            options[option - 1] = reader.getColumnOrEmpty("option" + std::to_string(option));
    }

    MasterTsvColumn nameID;
    MasterTsvColumn funcType;
    MasterTsvColumn options[EnemySkillData::kOptionCount];
};

}  // namespace

EnemySkillData::~EnemySkillData() = default;

void EnemySkillData::load(const MasterTsvRow& row) {
    const EnemySkillColumns& columns = row.getColumnSet<EnemySkillColumns>();
    mSkillNameID = row.getInt(columns.nameID);
    // A number without an enumerator is kept as it is; the enemy phase then adds no effect steps
    // for it.
    mFuncType = static_cast<FuncType>(row.getInt(columns.funcType));
    mOptions.clear();
    // Zeros are kept so that option 3 stays at index 2.
    for (const MasterTsvColumn option : columns.options)
        mOptions.push_back(row.getInt(option));
}

int32_t EnemySkillData::getOption(int index) const {
    if (index < 0 || index >= static_cast<int>(mOptions.size()))
        return 0;
    return mOptions[static_cast<size_t>(index)];
}
