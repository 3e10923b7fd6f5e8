/*
 * Builds character records from two sources and computes levels and stats from both. The server's
 * JSON, or a bare chara ID, fills the owned fields; load fills the master columns from a
 * "chara_data.tsv" row, and neither touches the other's fields. The exp curve needs the strength
 * rank and the level cap, and HP and ST also need the growth type, so load has to run before
 * updateLv, getHP or getST give useful results. Names and skills are looked up by ID in shared
 * lists on each call.
 */
#include "data/CharaData.h"

#include "data/CharaNameList.h"
#include "data/Int32Arithmetic.h"
#include "data/MasterTsvReader.h"
#include "data/SkillLists.h"

#include <cmath>

namespace {

// The curve exponents of the growth types are single-precision constants; their float values
// (0.699999988, 1.29999995) enter the power, and the truncated results depend on it.
constexpr float kLinearExponent = 1.0f;
constexpr float kEarlyExponent = 0.7f;
constexpr float kLateExponent = 1.3f;

// The base it is applied to runs from 0 at level 1 to 1 at the cap, so each exponent meets the
// same two ends. Below 1 (type 2) most of the gain comes early, above 1 (type 3) it comes late,
// and other types grow in a straight line.
double growthExponent(int32_t growthType) {
    switch (growthType) {
        case 2:
            return kEarlyExponent;
        case 3:
            return kLateExponent;
        default:
            return kLinearExponent;
    }
}

// The columns of "chara_data.tsv" that a record reads, looked up once per file.
struct CharaColumns {
    explicit CharaColumns(const MasterTsvReader& reader)
        : imageID(reader.getColumn("imageID")),
          charaNameID(reader.getColumn("charaNameID")),
          element(reader.getColumn("element")),
          tribe(reader.getColumn("tribe")),
          rank(reader.getColumn("rank")),
          rarity(reader.getColumn("rarity")),
          cost(reader.getColumn("cost")),
          price(reader.getColumn("price")),
          exp(reader.getColumn("exp")),
          maxLv(reader.getColumn("maxLv")),
          minHP(reader.getColumn("minHP")),
          minST(reader.getColumn("minST")),
          maxHP(reader.getColumn("maxHP")),
          maxST(reader.getColumn("maxST")),
          growthType(reader.getColumn("growthType")),
          criticalRate(reader.getColumn("criticalRate")),
          cursorCount(reader.getColumn("cursorCount")),
          cSkillID(reader.getColumn("cSkillID")),
          chainCount(reader.getColumn("chainCount")),
          sSkillID(reader.getColumn("sSkillID")),
          lSkillID(reader.getColumn("lSkillID")),
          priceRate(reader.getColumn("priceRate")) {}

    MasterTsvColumn imageID;
    MasterTsvColumn charaNameID;
    MasterTsvColumn element;
    MasterTsvColumn tribe;
    MasterTsvColumn rank;
    MasterTsvColumn rarity;
    MasterTsvColumn cost;
    MasterTsvColumn price;
    MasterTsvColumn exp;
    MasterTsvColumn maxLv;
    MasterTsvColumn minHP;
    MasterTsvColumn minST;
    MasterTsvColumn maxHP;
    MasterTsvColumn maxST;
    MasterTsvColumn growthType;
    MasterTsvColumn criticalRate;
    MasterTsvColumn cursorCount;
    MasterTsvColumn cSkillID;
    MasterTsvColumn chainCount;
    MasterTsvColumn sSkillID;
    MasterTsvColumn lSkillID;
    MasterTsvColumn priceRate;
};

}  // namespace

CharaData::CharaData() = default;

CharaData::~CharaData() = default;

CharaData* CharaData::create(int charaID) {
    CharaData* chara = new CharaData();
    return engine::finishCreate(chara, chara->init(charaID));
}

CharaData* CharaData::create(json11::Json json) {
    CharaData* chara = new CharaData();
    return engine::finishCreate(chara, chara->init(json));
}

bool CharaData::init(int charaID) {
    mCharaID = charaID;
    mIndex = -1;
    mLv = 0;
    mStockSkillLv = 1;
    return true;
}

bool CharaData::init(json11::Json json) {
    readServerFields(json);
    mIsNew = false;
    return true;
}

void CharaData::updateInfo(json11::Json json) {
    readServerFields(json);
}

void CharaData::readServerFields(const json11::Json& json) {
    mUniqueID = json["id"].int_value();
    mCharaID = json["chara_id"].int_value();
    mLv = json["chara_lv"].int_value();
    mStockSkillLv = json["s_skill_lv"].int_value();
    mExp = json["exp"].int_value();
    mLockFlag = json["is_protect"].bool_value();
}

// Uses the same six keys that readServerFields reads, so the result can be passed back to create
// or updateInfo. The index, new flag, price rate and master columns are left out; a record rebuilt
// from it needs load again.
json11::Json CharaData::getJsonData() const {
    return json11::Json::object{
        {"chara_id", mCharaID}, {"chara_lv", mLv},         {"exp", mExp},
        {"id", mUniqueID},      {"is_protect", mLockFlag}, {"s_skill_lv", mStockSkillLv},
    };
}

// The price rate comes from the same row but sits outside mMaster, because it has its own setter;
// a later load overwrites a value set that way. copyFrom therefore has to copy it separately.
void CharaData::load(const MasterTsvRow& row) {
    const CharaColumns& columns = row.getColumnSet<CharaColumns>();
    mMaster.imageID = row.getInt(columns.imageID);
    mMaster.charaNameID = row.getInt(columns.charaNameID);
    mMaster.element = row.getInt(columns.element);
    mMaster.tribe = row.getInt(columns.tribe);
    mMaster.strengthRank = row.getInt(columns.rank);
    mMaster.rarity = row.getInt(columns.rarity);
    mMaster.cost = row.getInt(columns.cost);
    mMaster.basePrice = row.getInt(columns.price);
    mMaster.baseExp = row.getInt(columns.exp);
    mMaster.maxLv = row.getInt(columns.maxLv);
    mMaster.lv1HP = row.getInt(columns.minHP);
    mMaster.lv1ST = row.getInt(columns.minST);
    mMaster.maxLvHP = row.getInt(columns.maxHP);
    mMaster.maxLvST = row.getInt(columns.maxST);
    mMaster.growthType = row.getInt(columns.growthType);
    mMaster.criticalRate = row.getFloat(columns.criticalRate);
    mMaster.cursorCount = row.getInt(columns.cursorCount);
    mMaster.chainSkillID = row.getInt(columns.cSkillID);
    mMaster.chainCount = row.getInt(columns.chainCount);
    mMaster.stockSkillID = row.getInt(columns.sSkillID);
    mMaster.leaderSkillID = row.getInt(columns.lSkillID);
    mPriceRate = row.getInt(columns.priceRate);
}

void CharaData::copyFrom(const CharaData* other) {
    mCharaID = other->mCharaID;
    mIndex = other->mIndex;
    mUniqueID = other->mUniqueID;
    mLv = other->mLv;
    mExp = other->mExp;
    mStockSkillLv = other->mStockSkillLv;
    mPriceRate = other->mPriceRate;
    mMaster = other->mMaster;
}

// Computes 5 × rank × ((lv - 1) × 50 / 70)^2.8, rounded to the nearest integer. For rank 2 at
// level 8 the base is 7 × 50 / 70 = 5, and 10 × 5^2.8 = 905.97 gives 906. The cap is not checked
// here, so levels above it get a value too.
int32_t CharaData::getRequireExp(int lv) const {
    if (lv <= 1)
        return 0;
    // R × 5 is an integer product; a 64-bit one, so that no strength rank can overflow it.
    const int64_t factor = static_cast<int64_t>(getStrengthRank()) * 5;
    const double exp = static_cast<double>(factor) * std::pow((lv - 1) * 50.0 / 70.0, 2.8);
    return Int32Arithmetic::truncate(std::round(exp));
}

// Not a pure query: when exp reaches the cap's requirement, or the cap is 0 or below, it writes
// the record's own exp through setExp, even if the argument was some other value. Calling it
// through updateLv before load finds a cap of 0 and so resets the exp to 0 and the level to 1.
int32_t CharaData::getLvByExp(int exp) {
    const int32_t cap = getMaxLv();
    const int32_t capExp = getRequireExp(cap);
    int32_t lv;
    if (exp >= capExp) {
        setExp(capExp);
        lv = cap;
    } else {
        // The search of the device, with the sums in 64 bits so that a cap near the int32 limit
        // cannot overflow them.
        int64_t low = 1;
        int64_t high = cap;
        int64_t middle = (low + high) / 2;
        // Keeps the answer at or above low and below high. With a cap of 10 and exp enough for
        // level 7 but not 8, middle goes 5, 7, 8, 7; it then equals low, the two bounds are
        // neighbours, and 7 is the result.
        while (low != high) {
            if (getRequireExp(static_cast<int>(middle)) <= exp) {
                if (middle == low)
                    break;
                low = middle;
            } else {
                // Halving rounds down, so middle meets high here only when the cap is 0 or below
                // and high starts under low. Without this exit such a search would not end; the
                // check after it then turns the result into level 1.
                if (middle == high)
                    break;
                high = middle;
            }
            middle = (low + high) / 2;
        }
        lv = static_cast<int32_t>(middle);
    }
    if (lv <= 0) {
        setExp(getRequireExp(1));
        lv = 1;
    }
    return lv;
}

int32_t CharaData::getStatus(int min, int max) const {
    const int32_t cap = getMaxLv();
    // A cap of 1 gives min. Outside levels 1 to the cap and caps of 2 or more the curve is not
    // defined; levels at or below 1 and caps at or below 1 give min rather than a power of a
    // negative number.
    if (cap <= 1 || getLv() <= 1)
        return min;
    // Share of the way from level 1 to the cap. At level 6 of 11 it is 0.5, so min 100 and max 500
    // give 300 for linear growth, 346 for type 2 and 262 for type 3, the fraction being dropped.
    const double t = static_cast<double>(getLv() - 1) / static_cast<double>(cap - 1);
    // Widened before subtracting, since the difference of two int32 values may not fit in an
    // int32.
    const double range = static_cast<double>(static_cast<int64_t>(max) - min);
    return Int32Arithmetic::truncate(min + range * std::pow(t, growthExponent(getGrowthType())));
}

std::string CharaData::getName() const {
    return CharaNameList::getInstance().getName(getCharaNameID());
}

std::string CharaData::getDetailOne() const {
    return CharaNameList::getInstance().getDetailOne(getCharaNameID());
}

std::string CharaData::getDetailTwo() const {
    return CharaNameList::getInstance().getDetailTwo(getCharaNameID());
}

const ChainSkillData* CharaData::getChainSkillData() const {
    return ChainSkillList::getInstance().getData(getChainSkillID());
}

const StockSkillData* CharaData::getStockSkillData() const {
    return StockSkillList::getInstance().getData(getStockSkillID());
}

const LeaderSkillData* CharaData::getLeaderSkillData() const {
    return LeaderSkillList::getInstance().getData(getLeaderSkillID());
}
