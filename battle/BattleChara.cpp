#include "battle/BattleChara.h"

BattleChara::BattleChara() = default;

BattleChara* BattleChara::create(const CharaData* source) {
    BattleChara* chara = new BattleChara();
    chara->copyFrom(source);
    chara->mBattleST = source->getST();
    chara->autorelease();
    return chara;
}

int32_t BattleChara::getST() const {
    if (!mSTUpActive)
        return mBattleST;
    const int64_t raise = static_cast<int64_t>(mBattleST) * mSTUpRate / 100;
    return static_cast<int32_t>(mBattleST + raise);
}

void BattleChara::setSTUp(bool active, int32_t rate) {
    mSTUpActive = active;
    mSTUpRate = rate;
}
