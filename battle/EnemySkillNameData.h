#pragma once

#include <string>

class MasterTsvRow;

// The name and the description of an enemy skill, from "enemy_skill_name.tsv". The battle shows
// the name as the enemy's speech balloon before the skill and the description after it, each only
// when it is not empty.
class EnemySkillNameData {
public:
    EnemySkillNameData() = default;
    EnemySkillNameData(const EnemySkillNameData&) = default;
    EnemySkillNameData(EnemySkillNameData&&) = default;
    EnemySkillNameData& operator=(const EnemySkillNameData&) = default;
    EnemySkillNameData& operator=(EnemySkillNameData&&) = default;
    virtual ~EnemySkillNameData();

    // Reads "eSkillName" and "description"; a missing cell is an empty text.
    void load(const MasterTsvRow& row);

    bool getHasName() const { return mHasName; }
    const std::string& getName() const { return mName; }
    bool getHasDescription() const { return mHasDescription; }
    const std::string& getDescription() const { return mDescription; }

private:
    bool mHasName = false;
    std::string mName;
    bool mHasDescription = false;
    std::string mDescription;
};
