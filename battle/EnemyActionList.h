#pragma once

#include "battle/EnemyActionSetData.h"
#include "battle/EnemySkillData.h"
#include "battle/EnemySkillNameData.h"

#include <cstdint>
#include <map>
#include <vector>

// The enemies' scripts of one wave: the action sets of each action ID ("enemy_action.tsv"), the
// skills they name ("enemy_skill.tsv") and the skills' names ("enemy_skill_name.tsv"). The battle
// owns one and reloads it for every wave; the skills and names of earlier waves are kept.
// Lookups hand out copies. Main thread only.
class EnemyActionList {
public:
    // Replaces the action sets with those of the given action IDs, and adds the skills they name,
    // the parts of the combination skills among them (one level deep) and all their names.
    void load(const std::vector<int32_t>& actionIDs);

    // The number of sets loaded for the action ID; 0 when none.
    int32_t getEnemyActionSetDataCount(int32_t actionID) const;
    // Set index (0-based) of the action ID; an empty set (parent 0, no skills) outside the sets.
    EnemyActionSetData getEnemyActionSetData(int32_t actionID, int index) const;
    // An empty record (no options, name ID 0, type 0) for a skill that was not loaded.
    EnemySkillData getEnemySkillData(int32_t skillID) const;
    // An empty record (no name, no description) for a name that was not loaded.
    EnemySkillNameData getEnemySkillNameData(int32_t nameID) const;

private:
    // Reads the rows of "enemy_skill.tsv" on the wanted list, all of them or only those not held
    // yet, and adds their name IDs to wantedNames.
    void readSkills(const std::vector<int32_t>& wanted, bool onlyNew,
                    std::vector<int32_t>& wantedNames);

    std::map<int32_t, std::vector<EnemyActionSetData>> mActionSets;
    std::map<int32_t, EnemySkillData> mSkills;
    std::map<int32_t, EnemySkillNameData> mNames;
};
