#pragma once

#include "data/Element.h"
#include "data/MasterFiles.h"
#include "data/SkillOptions.h"

#include <cstdint>

class BattleChara;
class Enemy;
class MasterTsvRow;
class StockSkillNameData;

// A stock skill, one row of "s_skill_data.tsv": it charges over the turns of a battle and is fired
// from the stock-skill window. Empty (function type 0, no options) for a skill without a row.
class StockSkillData {
public:
    static constexpr const char* kFileName = MasterFiles::kStockSkillData;
    static constexpr const char* kKeyColumn = "sSkillID";

    virtual ~StockSkillData() = default;

    virtual int32_t getStockSkillNameID() const { return mStockSkillNameID; }
    virtual int32_t getFuncType() const { return mFuncType; }
    // Turns to charge at stock-skill level 1.
    virtual int32_t getTurnCount() const { return mTurnCount; }
    virtual int32_t getStockSkillMaxLv() const { return mMaxLv; }

    void load(const MasterTsvRow& row);
    // The name record of the skill's name ID from StockSkillNameList.
    const StockSkillNameData* getData() const;
    // The option at a 0-based position (0 is "option1"); 0 past the stored ones.
    int32_t getOption(int index) const { return mOptions.get(index); }
    // The rate in percent ("option2").
    int32_t getRate() const { return getOption(1); }
    // Whether the skill hits every enemy ("option1" is 2).
    bool isTargetAll() const { return getOption(0) == 2; }
    // The element of the attack: for function type 1 "option3" when set, else the element of the
    // character using the skill.
    Element getElement(Element element) const;
    int32_t getTurn() const { return getOption(3); }
    int32_t getCursorCount() const { return getOption(3); }
    // The damage the character's use of the skill does to the enemy; 0 for a function type that
    // does no damage.
    int32_t getDamage(const BattleChara* chara, const Enemy* enemy) const;

private:
    int32_t mStockSkillNameID = 0;
    int32_t mFuncType = 0;
    int32_t mTurnCount = 0;
    int32_t mMaxLv = 0;
    SkillOptions mOptions;
};
