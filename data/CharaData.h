#pragma once

#include "data/CharaOwnerType.h"
#include "data/Element.h"
#include "data/Tribe.h"
#include "engine/Ref.h"
#include "json/Json.h"

#include <cstdint>
#include <string>

class ChainSkillData;
class LeaderSkillData;
class MasterTsvRow;
class StockSkillData;

// One character: the server's fields of an owned character, two client markers (its position in
// its list and the new flag) and the master columns of its "chara_data.tsv" row. It computes the
// exp each level needs, the level for an exp value, and HP and ST at its level. Every field is 0
// or false until an init or load sets it. Main thread only.
class CharaData : public engine::Ref {
public:
    // A record for a chara ID alone: index -1, level 0, stock-skill level 1. Autoreleased.
    static CharaData* create(int charaID);
    // A record of a character object of the server. Autoreleased.
    static CharaData* create(json11::Json json);

    ~CharaData() override;

    virtual bool init(int charaID);
    // Reads "id", "chara_id", "chara_lv", "s_skill_lv", "exp" and "is_protect" (a JSON boolean);
    // missing keys read as 0 or false. Clears the new flag.
    virtual bool init(json11::Json json);

    virtual int32_t getCharaID() const { return mCharaID; }
    virtual int32_t getIndex() const { return mIndex; }
    virtual void setIndex(int32_t index) { mIndex = index; }
    virtual int32_t getUniqueID() const { return mUniqueID; }
    virtual int32_t getLv() const { return mLv; }
    virtual int32_t getExp() const { return mExp; }
    virtual void setExp(int32_t exp) { mExp = exp; }
    virtual int32_t getStockSkillLv() const { return mStockSkillLv; }
    virtual bool getLockFlag() const { return mLockFlag; }
    virtual void setLockFlag(bool lockFlag) { mLockFlag = lockFlag; }
    virtual int32_t getPriceRate() const { return mPriceRate; }
    virtual void setPriceRate(int32_t priceRate) { mPriceRate = priceRate; }
    virtual bool getIsNew() const { return mIsNew; }
    virtual void setIsNew(bool isNew) { mIsNew = isNew; }
    // {"chara_id", "chara_lv", "exp", "id", "is_protect", "s_skill_lv"}.
    virtual json11::Json getJsonData() const;
    virtual CharaOwnerType getOwnerType() const { return CharaOwnerType::Player; }
    virtual int32_t getImageID() const { return mMaster.imageID; }
    virtual int32_t getCharaNameID() const { return mMaster.charaNameID; }
    virtual Element getElement() const { return static_cast<Element>(mMaster.element); }
    virtual Tribe getTribe() const { return static_cast<Tribe>(mMaster.tribe); }
    virtual int32_t getStrengthRank() const { return mMaster.strengthRank; }
    virtual int32_t getRarity() const { return mMaster.rarity; }
    virtual int32_t getCost() const { return mMaster.cost; }
    virtual int32_t getBasePrice() const { return mMaster.basePrice; }
    virtual int32_t getBaseExp() const { return mMaster.baseExp; }
    virtual int32_t getMaxLv() const { return mMaster.maxLv; }
    virtual int32_t getLv1HP() const { return mMaster.lv1HP; }
    virtual int32_t getMaxLvHP() const { return mMaster.maxLvHP; }
    virtual int32_t getLv1ST() const { return mMaster.lv1ST; }
    virtual int32_t getMaxLv1ST() const { return mMaster.maxLvST; }
    virtual int32_t getGrowthType() const { return mMaster.growthType; }
    virtual float getCriticalRate() const { return mMaster.criticalRate; }
    virtual int32_t getCursorCount() const { return mMaster.cursorCount; }
    virtual int32_t getChainSkillID() const { return mMaster.chainSkillID; }
    virtual int32_t getChainCount() const { return mMaster.chainCount; }
    virtual int32_t getStockSkillID() const { return mMaster.stockSkillID; }
    virtual int32_t getLeaderSkillID() const { return mMaster.leaderSkillID; }

    // Reads the same six keys as init(json); the new flag, index, price rate and master columns
    // stay as they are.
    void updateInfo(json11::Json json);
    // Sets the price rate and every master column from a "chara_data.tsv" row.
    void load(const MasterTsvRow& row);
    // Copies every field of the other record but the lock flag and the new flag.
    void copyFrom(const CharaData* other);

    // The exp that level lv needs on this record's curve; 0 for level 1 and below.
    int32_t getRequireExp(int lv) const;
    // The highest level (1 to the cap) whose requirement does not exceed exp. Exp above the cap's
    // requirement is cut back to it, and a cap of 0 or below gives level 1 with exp 0.
    int32_t getLvByExp(int exp);
    void updateLv() { mLv = getLvByExp(mExp); }
    // The value between min (level 1) and max (the cap) at the record's level on its growth curve.
    int32_t getStatus(int min, int max) const;
    int32_t getHP() const { return getStatus(getLv1HP(), getMaxLvHP()); }
    int32_t getST() const { return getStatus(getLv1ST(), getMaxLv1ST()); }

    // Texts of the chara name ID from CharaNameList.
    std::string getName() const;
    std::string getDetailOne() const;
    std::string getDetailTwo() const;
    // The skill records of the skill IDs; never null (an ID without a row gives an empty record).
    const ChainSkillData* getChainSkillData() const;
    const StockSkillData* getStockSkillData() const;
    const LeaderSkillData* getLeaderSkillData() const;

protected:
    CharaData();

private:
    void readServerFields(const json11::Json& json);

    int32_t mCharaID = 0;
    int32_t mIndex = 0;
    int32_t mUniqueID = 0;
    int32_t mLv = 0;
    int32_t mExp = 0;
    int32_t mStockSkillLv = 0;
    bool mLockFlag = false;
    int32_t mPriceRate = 0;
    bool mIsNew = false;

    // The columns of the character's "chara_data.tsv" row.
    struct MasterColumns {
        int32_t imageID = 0;
        int32_t charaNameID = 0;
        int32_t element = 0;
        int32_t tribe = 0;
        int32_t strengthRank = 0;
        int32_t rarity = 0;
        int32_t cost = 0;
        int32_t basePrice = 0;
        int32_t baseExp = 0;
        int32_t maxLv = 0;
        int32_t lv1HP = 0;
        int32_t maxLvHP = 0;
        int32_t lv1ST = 0;
        int32_t maxLvST = 0;
        int32_t growthType = 0;
        float criticalRate = 0.0f;
        int32_t cursorCount = 0;
        int32_t chainSkillID = 0;
        int32_t chainCount = 0;
        int32_t stockSkillID = 0;
        int32_t leaderSkillID = 0;
    };
    MasterColumns mMaster;
};
