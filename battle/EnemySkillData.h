#pragma once

#include <cstdint>
#include <vector>

class MasterTsvRow;

// One enemy skill of "enemy_skill.tsv": what it does (its function type) and the five options
// the battle reads for it.
class EnemySkillData {
public:
    // The values of "eSkillFuncID". The battle makes its normal attack as a record of Attack.
    enum class FuncType : int32_t {
        None = 0,
        Attack = 1,          // the enemy's ST
        Combination = 2,     // the skills of options 1 to 5, up to the first 0
        RateAttack = 6,      // ST × option 2 / 100
        Heal = 7,            // max HP × option 1 / 100
        Bomb = 9,            // option 4 bombs, small (option 3 = 1) or large (2)
        FixedAttack = 11,    // option 2; option 1 = 1 keeps it off the party's reductions
        PartyHPAttack = 12,  // option 1 % of the party's current HP
        STUp = 13,           // option 1 turns at option 2 %
        DFUp = 14,           // option 1 turns at option 2 %
        Item = 15,           // option 2 items of board item option 1 − 1
    };
    static constexpr int kOptionCount = 5;

    // An empty record: no options, name ID 0, type None.
    EnemySkillData() = default;
    // A record of a type alone, without options.
    explicit EnemySkillData(FuncType funcType) : mFuncType(funcType) {}
    EnemySkillData(const EnemySkillData&) = default;
    EnemySkillData(EnemySkillData&&) = default;
    EnemySkillData& operator=(const EnemySkillData&) = default;
    EnemySkillData& operator=(EnemySkillData&&) = default;
    virtual ~EnemySkillData();

    // Reads "eSkillNameID", "eSkillFuncID" and "option1" to "option5" (all five, zeros too).
    void load(const MasterTsvRow& row);

    int32_t getSkillNameID() const { return mSkillNameID; }
    FuncType getFuncType() const { return mFuncType; }
    // Option index + 1 (index 0 to 4); 0 outside the options held.
    int32_t getOption(int index) const;

private:
    std::vector<int32_t> mOptions;
    int32_t mSkillNameID = 0;
    FuncType mFuncType = FuncType::None;
};
