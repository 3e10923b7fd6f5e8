#include "battle/EnemySkillNameData.h"

#include "data/MasterTsvReader.h"

namespace {

// The columns of "enemy_skill_name.tsv", looked up once per file; a column the header lacks reads
// as an empty text.
struct EnemySkillNameColumns {
    explicit EnemySkillNameColumns(const MasterTsvReader& reader)
        : name(reader.getColumnOrEmpty("eSkillName")),
          description(reader.getColumnOrEmpty("description")) {}

    MasterTsvColumn name;
    MasterTsvColumn description;
};

}  // namespace

EnemySkillNameData::~EnemySkillNameData() = default;

void EnemySkillNameData::load(const MasterTsvRow& row) {
    const EnemySkillNameColumns& columns = row.getColumnSet<EnemySkillNameColumns>();
    mName.assign(row.getText(columns.name));
    mHasName = !mName.empty();
    mDescription.assign(row.getText(columns.description));
    mHasDescription = !mDescription.empty();
}
