#pragma once

#include "data/Element.h"
#include "data/MasterFiles.h"
#include "data/SkillOptions.h"

#include <cstdint>
#include <string>

class ChainSkillNameData;
class MasterTsvRow;

// A chain skill, one row of "c_skill_data.tsv": it fires when a traced route reaches the
// character's chain count. Empty (function type 0, no options) for a skill without a row.
class ChainSkillData {
public:
    static constexpr const char* kFileName = MasterFiles::kChainSkillData;
    static constexpr const char* kKeyColumn = "cSkillID";

    virtual ~ChainSkillData() = default;

    virtual int32_t getChainSkillNameID() const { return mChainSkillNameID; }
    virtual int32_t getFuncType() const { return mFuncType; }

    void load(const MasterTsvRow& row);
    // The name record of the skill's name ID from ChainSkillNameList.
    const ChainSkillNameData* getData() const;
    // The option at a 0-based position (0 is "option1"); 0 past the stored ones.
    int32_t getOption(int index) const { return mOptions.get(index); }
    // Whether the skill raises a value: function type 2 or 3 with "option1" other than 100.
    bool getEnhanceFlag() const;
    // The sprite-frame name of the skill's icon on a character of that element, "" for a
    // function type without an icon.
    std::string getIconName(Element element) const;

private:
    int32_t mChainSkillNameID = 0;
    int32_t mFuncType = 0;
    SkillOptions mOptions;
};
