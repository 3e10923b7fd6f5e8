#pragma once

#include "engine/Ref.h"

#include <cstdint>

class MasterTsvRow;

// One enemy row of "quest_data.tsv": the master values from which the battle builds an enemy.
class StageEnemyData : public engine::Ref {
public:
    // A new autoreleased record of the row; never null.
    static StageEnemyData* create(const MasterTsvRow& row) {
        StageEnemyData* record = new StageEnemyData();
        return engine::finishCreate(record, record->init(row));
    }

    virtual ~StageEnemyData();
    // The passive skill columns are optional: a file without them gives 0.
    virtual bool init(const MasterTsvRow& row);
    virtual int32_t getCharaID() const { return mCharaID; }
    virtual int32_t getHP() const { return mHP; }
    virtual int32_t getST() const { return mST; }
    virtual int32_t getDF() const { return mDF; }
    virtual int32_t getNature() const { return mNature; }
    // −1 lets the battle draw the first turn from 1 to the attack turn.
    virtual int32_t getInitialTurn() const { return mInitialTurn; }
    virtual int32_t getAttackTurn() const { return mAttackTurn; }
    virtual int32_t getSerifID() const { return mSerifID; }
    virtual int32_t getExp() const { return mExp; }
    virtual int32_t getCoin() const { return mCoin; }
    virtual int32_t getActionID() const { return mActionID; }
    virtual int32_t getPassiveSkillFuncID() const { return mPassiveSkillFuncID; }
    virtual int32_t getPassiveSkillOption() const { return mPassiveSkillOption; }

private:
    StageEnemyData() = default;

    int32_t mCharaID = 0;
    int32_t mHP = 0;
    int32_t mST = 0;
    int32_t mDF = 0;
    int32_t mNature = 0;
    int32_t mInitialTurn = 0;
    int32_t mAttackTurn = 0;
    int32_t mSerifID = 0;
    int32_t mExp = 0;
    int32_t mCoin = 0;
    int32_t mActionID = 0;
    int32_t mPassiveSkillFuncID = 0;
    int32_t mPassiveSkillOption = 0;
};
