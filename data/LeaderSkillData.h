#pragma once

#include "data/Element.h"
#include "data/MasterFiles.h"
#include "data/Tribe.h"

#include <cstdint>

class LeaderSkillNameData;
class MasterTsvRow;

// A leader skill, one row of "l_skill_data.tsv": the party leader and the borrowed friend lend it
// to the whole party. Options 2 to 5 name the elements or tribes it favours, option 1 is its
// factor. Empty (every value 0) for a skill without a row.
class LeaderSkillData {
public:
    static constexpr const char* kFileName = MasterFiles::kLeaderSkillData;
    static constexpr const char* kKeyColumn = "lSkillID";

    virtual ~LeaderSkillData() = default;

    virtual int32_t getLeaderSkillNameID() const { return mLeaderSkillNameID; }
    virtual int32_t getFuncType() const { return mFuncType; }
    virtual float getOption1() const { return mOption1; }
    virtual int32_t getOption2() const { return mOption2; }
    virtual int32_t getOption3() const { return mOption3; }
    virtual int32_t getOption4() const { return mOption4; }
    virtual int32_t getOption5() const { return mOption5; }

    void load(const MasterTsvRow& row);
    // The name record of the skill's name ID from LeaderSkillNameList.
    const LeaderSkillNameData* getData() const;
    // Whether the value equals option 2, 3, 4 or 5.
    bool checkElement(Element element) const {
        return matchesOption(static_cast<int32_t>(element));
    }
    bool checkTribe(Tribe tribe) const { return matchesOption(static_cast<int32_t>(tribe)); }

private:
    bool matchesOption(int32_t value) const;

    int32_t mLeaderSkillNameID = 0;
    int32_t mFuncType = 0;
    float mOption1 = 0.0f;
    int32_t mOption2 = 0;
    int32_t mOption3 = 0;
    int32_t mOption4 = 0;
    int32_t mOption5 = 0;
};
