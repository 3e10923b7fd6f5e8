/*
 * Gathers the enemy action sets, skills and skill names that a given list of action IDs needs, and
 * answers lookups on them. Loading follows a chain: the rows of the wanted actions yield skill
 * IDs, the skill rows yield name IDs, and those select the name rows, so the three steps must run
 * in this order. The lookups return copies, and a default-constructed object stands for an unknown
 * ID.
 */
#include "battle/EnemyActionList.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

#include <algorithm>
#include <string>

namespace {

bool contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void addOnce(std::vector<int32_t>& list, int32_t value) {
    if (!contains(list, value))
        list.push_back(value);
}

}  // namespace

void EnemyActionList::load(const std::vector<int32_t>& actionIDs) {
    mActionSets.clear();
    std::vector<int32_t> wantedSkills;
    {
        const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kEnemyAction);
        // The header tells how many sets a row holds; a short row reads its missing cells as
        // empty, so every row yields that many sets.
        int setCount = 0;
        // Counts the columns from "parent1" up to the first gap: a header with parent1, parent2
        // and parent4 gives 2.
        while (setCount < EnemyActionSetData::kMaxSetCount &&
               reader.hasColumn("parent" + std::to_string(setCount + 1)))
            ++setCount;
        const MasterTsvColumn actionColumn = reader.getColumnOrEmpty("actionID");
        for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
            const int32_t actionID = row.getInt(actionColumn);
            if (!contains(actionIDs, actionID))
                continue;
            // Rows sharing an action ID append to one list: two such rows of 3 sets give 6.
            std::vector<EnemyActionSetData>& sets = mActionSets[actionID];
            for (int n = 1; n <= setCount; ++n) {
                EnemyActionSetData set;
                set.load(n, row);
                // The skill IDs must be collected before the set is moved into the list below.
                for (int i = 0; i < set.getSkillIDListCount(); ++i)
                    addOnce(wantedSkills, set.getSkillID(i));
                sets.push_back(std::move(set));
            }
        }
    }

    std::vector<int32_t> wantedNames;
    readSkills(wantedSkills, false, wantedNames);
    // The parts of the combinations: only those of the skills held now, so a combination
    // reached through another one does not bring in its own parts.
    for (const auto& [id, skill] : mSkills) {
        if (skill.getFuncType() != EnemySkillData::FuncType::Combination)
            continue;
        // The options of a combination are skill IDs up to the first 0: options starting 12, 15, 0
        // add 12 and 15. Only the wanted list grows here, so the loop over the held skills stays
        // valid.
        for (int i = 0; i < EnemySkillData::kOptionCount && skill.getOption(i) != 0; ++i)
            addOnce(wantedSkills, skill.getOption(i));
    }
    // The wanted list still holds the IDs of the first pass, so this pass skips skills already
    // stored.
    readSkills(wantedSkills, true, wantedNames);

    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kEnemySkillName);
    // Every row that is not empty: a short one reads its missing cells as empty texts.
    const MasterTsvColumn nameColumn = reader.getColumnOrEmpty("eSkillNameID");
    for (const MasterTsvRow& row : reader.rows(1)) {
        const int32_t nameID = row.getInt(nameColumn);
        if (!contains(wantedNames, nameID))
            continue;
        EnemySkillNameData& name = mNames[nameID];
        name = EnemySkillNameData();
        name.load(row);
    }
}

void EnemyActionList::readSkills(const std::vector<int32_t>& wanted, bool onlyNew,
                                 std::vector<int32_t>& wantedNames) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kEnemySkill);
    const MasterTsvColumn skillColumn = reader.getColumnOrEmpty("eSkillID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        const int32_t skillID = row.getInt(skillColumn);
        // When an ID has several rows, the last one wins without onlyNew; with it, the first one
        // stored stays.
        if (!contains(wanted, skillID) || (onlyNew && mSkills.count(skillID) > 0))
            continue;
        EnemySkillData& skill = mSkills[skillID];
        // Starts from a blank entry, so nothing of an earlier row with this ID carries over.
        skill = EnemySkillData();
        skill.load(row);
        addOnce(wantedNames, skill.getSkillNameID());
    }
}

int32_t EnemyActionList::getEnemyActionSetDataCount(int32_t actionID) const {
    const auto found = mActionSets.find(actionID);
    return found == mActionSets.end() ? 0 : static_cast<int32_t>(found->second.size());
}

// The index counts from 0 while the columns count from 1, so index 0 is the set read from
// "parent1".
EnemyActionSetData EnemyActionList::getEnemyActionSetData(int32_t actionID, int index) const {
    const auto found = mActionSets.find(actionID);
    if (found == mActionSets.end() || index < 0 || index >= static_cast<int>(found->second.size()))
        return EnemyActionSetData();
    return found->second[static_cast<size_t>(index)];
}

EnemySkillData EnemyActionList::getEnemySkillData(int32_t skillID) const {
    const auto found = mSkills.find(skillID);
    return found == mSkills.end() ? EnemySkillData() : found->second;
}

EnemySkillNameData EnemyActionList::getEnemySkillNameData(int32_t nameID) const {
    const auto found = mNames.find(nameID);
    return found == mNames.end() ? EnemySkillNameData() : found->second;
}
