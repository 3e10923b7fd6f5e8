/*
 * Fills one action set from one numbered group of columns in a row. ActionSetColumns resolves the
 * header names for all ten sets, and load picks the group of its set number and reads its cells
 * through it, replacing what the object held. The skill list has no gaps, so its size is the skill
 * count and getSkillID needs only a range check.
 */
#include "battle/EnemyActionSetData.h"

#include "data/MasterTsvReader.h"

#include <string>

namespace {

// The columns of every set of "enemy_action.tsv", looked up once per file; a column the header
// lacks reads as an empty cell.
struct ActionSetColumns {
    struct Set {
        MasterTsvColumn parent;
        MasterTsvColumn child;
        MasterTsvColumn option1;
        MasterTsvColumn option2;
        MasterTsvColumn order;
        MasterTsvColumn skills[EnemyActionSetData::kMaxSkillCount];
    };

    explicit ActionSetColumns(const MasterTsvReader& reader) {
        for (int n = 1; n <= EnemyActionSetData::kMaxSetCount; ++n) {
            const std::string number = std::to_string(n);
            Set& set = sets[n - 1];
            set.parent = reader.getColumnOrEmpty("parent" + number);
            set.child = reader.getColumnOrEmpty("child" + number);
            set.option1 = reader.getColumnOrEmpty("option" + number + "_1");
            set.option2 = reader.getColumnOrEmpty("option" + number + "_2");
            set.order = reader.getColumnOrEmpty("order" + number);
            // Both numbers in a name count from 1: "skill2_5" goes to sets[1].skills[4].
            for (int skill = 1; skill <= EnemyActionSetData::kMaxSkillCount; ++skill)
                set.skills[skill - 1] =
                    reader.getColumnOrEmpty("skill" + number + "_" + std::to_string(skill));
        }
    }

    // Past the last set: no columns, every cell empty.
    Set sets[EnemyActionSetData::kMaxSetCount + 1];
};

}  // namespace

EnemyActionSetData::~EnemyActionSetData() = default;

void EnemyActionSetData::load(int n, const MasterTsvRow& row) {
    const ActionSetColumns& columns = row.getColumnSet<ActionSetColumns>();
    // Sets 1 to 10 map to entries 0 to 9; another number takes the spare entry 10 and so reads as
    // an unused set instead of reaching outside the array.
    const ActionSetColumns::Set& set =
        columns.sets[n >= 1 && n <= kMaxSetCount ? n - 1 : kMaxSetCount];
    mParent = row.getInt(set.parent);
    mChild = row.getInt(set.child);
    mOption1 = row.getInt(set.option1);
    mOption2 = row.getInt(set.option2);
    mOrder = row.getInt(set.order);
    mSkillIDs.clear();
    for (const MasterTsvColumn skill : set.skills) {
        const int32_t id = row.getInt(skill);
        // Cells 11, 12, 0, 14 give two skills; the 14 is not read.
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
