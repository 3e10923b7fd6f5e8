#pragma once

#include "data/CharaData.h"

#include <cstdint>

// FIXME: stand-in until the battle pieces land: a party member built from a character record,
// with the ST it fights with and an ST-up status change. The battle pieces replace it whole.
class BattleChara : public CharaData {
public:
    // A copy of the record fighting with its ST at its level. Autoreleased.
    static BattleChara* create(const CharaData* source);

    // The battle ST, raised by ST × rate / 100 while an ST-up change is active.
    int32_t getST() const;
    void setBattleST(int32_t st) { mBattleST = st; }
    void setSTUp(bool active, int32_t rate);

protected:
    BattleChara();

private:
    int32_t mBattleST = 0;
    bool mSTUpActive = false;
    int32_t mSTUpRate = 0;
};
