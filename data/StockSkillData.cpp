/*
 * Reads a stock skill's master row and works out the damage and element of its use. The function
 * type picks the formula and gives the options their meaning, so getDamage and getElement both
 * branch on it.
 */
#include "data/StockSkillData.h"

#include "battle/BattleChara.h"
#include "battle/Enemy.h"
#include "data/CalcData.h"
#include "data/Int32Arithmetic.h"
#include "data/MasterTsvReader.h"
#include "data/SkillLists.h"

namespace {

// value × percent / 100 with the 32-bit product of the device.
int32_t percentOf(int32_t value, int32_t percent) {
    // The division drops the fraction: 33 at 50 percent gives 16.
    return Int32Arithmetic::multiply(value, percent) / 100;
}

// The column positions looked up by name from the reader, so that load reads its cells by
// position.
struct StockSkillColumns {
    explicit StockSkillColumns(const MasterTsvReader& reader)
        : nameID(reader.getColumn("sSkillNameID")),
          funcType(reader.getColumn("sSkillFuncID")),
          turnCount(reader.getColumn("turnCount")),
          maxLv(reader.getColumn("maxLv")),
          options(reader) {}

    MasterTsvColumn nameID;
    MasterTsvColumn funcType;
    MasterTsvColumn turnCount;
    MasterTsvColumn maxLv;
    SkillOptions::Columns options;
};

}  // namespace

void StockSkillData::load(const MasterTsvRow& row) {
    const StockSkillColumns& columns = row.getColumnSet<StockSkillColumns>();
    mStockSkillNameID = row.getInt(columns.nameID);
    mFuncType = row.getInt(columns.funcType);
    mTurnCount = row.getInt(columns.turnCount);
    mMaxLv = row.getInt(columns.maxLv);
    mOptions.load(row, columns.options);
}

const StockSkillNameData* StockSkillData::getData() const {
    return StockSkillNameList::getInstance().getData(mStockSkillNameID);
}

Element StockSkillData::getElement(Element element) const {
    // A 0 in "option3" means no element of its own, so the user's element stays.
    if (mFuncType == 1 && getOption(2) != 0)
        return static_cast<Element>(getOption(2));
    return element;
}

int32_t StockSkillData::getDamage(const BattleChara* chara, const Enemy* enemy) const {
    switch (mFuncType) {
        case 1:
        case 29: {
            // The rate scales the attack before defence and element count: ST 250 at 150 percent
            // attacks with 375.
            const int32_t attack = percentOf(chara->getST(), getRate());
            const Element element =
                mFuncType == 1 ? getElement(chara->getElement()) : chara->getElement();
            return CalcData::getEnemyDamage(attack, element, enemy->getDF(), enemy->getElement(),
                                            false);
        }
        // A share of the HP the enemy has left, regardless of attack, defence and element: 5000 HP
        // at 30 percent loses 1500.
        case 2:
            return percentOf(enemy->getCurrentHP(), getRate());
        default:
            return 0;
    }
}
