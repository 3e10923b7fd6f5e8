#include "data/StageEnemyData.h"

#include "data/MasterTsvReader.h"

StageEnemyData::~StageEnemyData() = default;

bool StageEnemyData::init(const MasterTsvRow& row) {
    mCharaID = row.getInt("charaID");
    mHP = row.getInt("hp");
    mST = row.getInt("st");
    mDF = row.getInt("df");
    mNature = row.getInt("nature");
    mAttackTurn = row.getInt("attackTurn");
    mInitialTurn = row.getInt("initialTurn");
    mSerifID = row.getInt("serifID");
    mExp = row.getInt("getExp");
    mCoin = row.getInt("getCoin");
    mActionID = row.getInt("actionID");
    // A missing column would read the first one, so the optional ones are asked for first.
    if (row.hasColumn("passiveSkillFuncID"))
        mPassiveSkillFuncID = row.getInt("passiveSkillFuncID");
    if (row.hasColumn("passiveSkillOption"))
        mPassiveSkillOption = row.getInt("passiveSkillOption");
    return true;
}
