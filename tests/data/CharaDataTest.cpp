/*
 * Follows a CharaData record from its creation, by ID or from a server object, through its master
 * columns to the level and status values derived from them. Server fields and master columns
 * arrive separately, and the order matters: load() brings the strength rank and level cap, and
 * only then can updateLv() turn experience into a level. The fixture rewrites chara_data.tsv for
 * each record it makes, so a test can pick rank, cap and growth type. Names and skills are looked
 * up in lists that are loaded on their own.
 */
#include "data/CharaData.h"

#include "MasterTableTest.h"
#include "data/CharaDataLoader.h"
#include "data/CharaNameList.h"
#include "data/SkillLists.h"
#include "engine/Ref.h"

#include <string>

namespace {

// Ends in a newline, so rows can be appended directly and the header alone is a file without rows.
// The column order must match the cells makeChara() writes.
constexpr const char* kCharaDataHeader =
    "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tprice\texp\tmaxLv\tminHP\t"
    "minST\tmaxHP\tmaxST\tgrowthType\tcriticalRate\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
    "lSkillID\tpriceRate\n";

class CharaDataTest : public MasterTableTest {
protected:
    // A record of chara ID 1 whose master columns come from a "chara_data.tsv" row with that
    // strength rank, level cap and growth type, HP 100 to 1000 and ST 10 to 500.
    CharaData* makeChara(int rank, int maxLv, int growthType = 1) {
        // Each call replaces the file, so a later loadRecord() of chara ID 1 reads the row of the
        // latest call; some tests call makeChara() just for that.
        writeFile("chara_data.tsv",
                  std::string(kCharaDataHeader) + "1\t7\t8\t3\t4\t" + std::to_string(rank) +
                      "\t5\t12\t300\t40\t" + std::to_string(maxLv) + "\t100\t10\t1000\t500\t" +
                      std::to_string(growthType) + "\t0.25\t2\t31\t4\t41\t51\t60\n");
        return loadRecord(CharaData::create(1));
    }
    // Fills the master columns from the row of the record's own ID. Without such a row the server
    // values stay and the level cap stays 0.
    static CharaData* loadRecord(CharaData* chara) {
        CharaDataLoader::load({chara->getCharaID()},
                              [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
        return chara;
    }
};

// Index -1 marks a record that stands in no list. The dumped keys are in alphabetical order
// because json11 keeps objects as sorted maps.
TEST_F(CharaDataTest, CreateForACharaIDAlone) {
    const CharaData* chara = CharaData::create(17);
    EXPECT_EQ(chara->getCharaID(), 17);
    EXPECT_EQ(chara->getIndex(), -1);
    EXPECT_EQ(chara->getLv(), 0);
    EXPECT_EQ(chara->getStockSkillLv(), 1);
    EXPECT_EQ(chara->getOwnerType(), CharaOwnerType::Player);
    EXPECT_EQ(chara->getJsonData().dump(),
              R"({"chara_id": 17, "chara_lv": 0, "exp": 0, "id": 0, "is_protect": false, )"
              R"("s_skill_lv": 1})");
}

TEST_F(CharaDataTest, CreateFromAServerObject) {
    // json11 reads a missing key, or one of another type, as 0 or false, which is why is_protect
    // given as 1 ends up false. A missing s_skill_lv therefore gives 0, not the 1 of a record made
    // from an ID.
    const struct {
        const char* name;
        const char* json;
        const char* dumped;
    } cases[] = {
        {"AllKeys",
         R"({"id": 9001, "chara_id": 12, "chara_lv": 30, "exp": 4000, "s_skill_lv": 2,
             "is_protect": true})",
         R"({"chara_id": 12, "chara_lv": 30, "exp": 4000, "id": 9001, "is_protect": true, )"
         R"("s_skill_lv": 2})"},
        {"MissingKeysReadZero", R"({"chara_id": 12})",
         R"({"chara_id": 12, "chara_lv": 0, "exp": 0, "id": 0, "is_protect": false, )"
         R"("s_skill_lv": 0})"},
        {"ProtectAsNumberReadsFalse", R"({"chara_id": 12, "is_protect": 1})",
         R"({"chara_id": 12, "chara_lv": 0, "exp": 0, "id": 0, "is_protect": false, )"
         R"("s_skill_lv": 0})"},
    };
    for (const auto& c : cases) {
        std::string error;
        const CharaData* chara = CharaData::create(json11::Json::parse(c.json, error));
        EXPECT_EQ(chara->getJsonData().dump(), c.dumped) << c.name;
        EXPECT_FALSE(chara->getIsNew()) << c.name;
        // The new record belongs to the autorelease pool, so code that keeps it past the next
        // drain must retain it.
        EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(chara)) << c.name;
    }
}

TEST_F(CharaDataTest, UpdateInfoKeepsTheClientMarkersAndMasterColumns) {
    CharaData* chara = makeChara(2, 50);
    chara->setIndex(4);
    chara->setIsNew(true);
    std::string error;
    // The object carries no index, new mark or master columns, so an update that reset them would
    // cost the record its place in the list.
    chara->updateInfo(json11::Json::parse(
        R"({"id": 5, "chara_id": 1, "chara_lv": 12, "exp": 700, "s_skill_lv": 3})", error));
    EXPECT_EQ(chara->getLv(), 12);
    EXPECT_EQ(chara->getExp(), 700);
    EXPECT_EQ(chara->getUniqueID(), 5);
    EXPECT_EQ(chara->getStockSkillLv(), 3);
    EXPECT_EQ(chara->getIndex(), 4);
    EXPECT_TRUE(chara->getIsNew());
    EXPECT_EQ(chara->getPriceRate(), 60);
    EXPECT_EQ(chara->getMaxLv(), 50);
}

TEST_F(CharaDataTest, LoadReadsEveryMasterColumnByName) {
    const CharaData* chara = makeChara(2, 50, 3);
    EXPECT_EQ(chara->getImageID(), 7);
    EXPECT_EQ(chara->getCharaNameID(), 8);
    EXPECT_EQ(chara->getElement(), Element::Wood);
    EXPECT_EQ(chara->getTribe(), static_cast<Tribe>(4));
    EXPECT_EQ(chara->getStrengthRank(), 2);
    EXPECT_EQ(chara->getRarity(), 5);
    EXPECT_EQ(chara->getCost(), 12);
    EXPECT_EQ(chara->getBasePrice(), 300);
    EXPECT_EQ(chara->getBaseExp(), 40);
    EXPECT_EQ(chara->getMaxLv(), 50);
    EXPECT_EQ(chara->getLv1HP(), 100);
    EXPECT_EQ(chara->getLv1ST(), 10);
    EXPECT_EQ(chara->getMaxLvHP(), 1000);
    EXPECT_EQ(chara->getMaxLv1ST(), 500);
    EXPECT_EQ(chara->getGrowthType(), 3);
    EXPECT_FLOAT_EQ(chara->getCriticalRate(), 0.25f);
    EXPECT_EQ(chara->getCursorCount(), 2);
    EXPECT_EQ(chara->getChainSkillID(), 31);
    EXPECT_EQ(chara->getChainCount(), 4);
    EXPECT_EQ(chara->getStockSkillID(), 41);
    EXPECT_EQ(chara->getLeaderSkillID(), 51);
    EXPECT_EQ(chara->getPriceRate(), 60);
}

TEST_F(CharaDataTest, CopyFromLeavesTheLockAndNewFlags) {
    // Called for its file alone: the source below loads its master columns from this row.
    makeChara(2, 50);
    std::string error;
    CharaData* source = loadRecord(CharaData::create(json11::Json::parse(
        R"({"id": 77, "chara_id": 1, "chara_lv": 9, "exp": 300, "s_skill_lv": 2,
            "is_protect": true})",
        error)));
    source->setIndex(3);
    source->setIsNew(true);
    CharaData* target = CharaData::create(99);
    // The target starts as chara 99 and becomes chara 1 with the source's index. The source is
    // both locked and new, so the two false results at the end are the target's own values.
    target->copyFrom(source);
    EXPECT_EQ(target->getCharaID(), 1);
    EXPECT_EQ(target->getIndex(), 3);
    EXPECT_EQ(target->getUniqueID(), 77);
    EXPECT_EQ(target->getLv(), 9);
    EXPECT_EQ(target->getExp(), 300);
    EXPECT_EQ(target->getStockSkillLv(), 2);
    EXPECT_EQ(target->getPriceRate(), 60);
    EXPECT_EQ(target->getMaxLvHP(), 1000);
    EXPECT_FALSE(target->getLockFlag());
    EXPECT_FALSE(target->getIsNew());
}

// Level 1 and anything below need 0, and so does level 50 at rank 0. Level 10 needs 916 at rank 1
// but 2747 at rank 3, not 3 x 916 = 2748, so one rank's values cannot be had by multiplying the
// rounded ones of another.
TEST_F(CharaDataTest, RequireExpFollowsTheCurve) {
    const struct {
        int rank;
        int lv;
        int exp;
    } cases[] = {
        {1, 1, 0}, {1, 2, 2},     {1, 3, 14}, {1, 4, 42}, {1, 5, 95}, {1, 10, 916},
        {3, 2, 6}, {3, 10, 2747}, {1, 0, 0},  {1, -4, 0}, {0, 50, 0},
    };
    for (const auto& c : cases) {
        const CharaData* chara = makeChara(c.rank, 99);
        EXPECT_EQ(chara->getRequireExp(c.lv), c.exp) << "rank " << c.rank << " lv " << c.lv;
    }
}

TEST_F(CharaDataTest, LevelFromExpIsTheHighestLevelTheExpReaches) {
    for (int rank : {1, 3}) {
        CharaData* chara = makeChara(rank, 10);
        // Starts at 2 because level 1 has no level below it. At rank 1 level 4 needs 42, so 42
        // gives 4 and 41 gives 3.
        for (int lv = 2; lv <= 10; ++lv) {
            const int need = chara->getRequireExp(lv);
            EXPECT_EQ(chara->getLvByExp(need), lv) << "rank " << rank << " lv " << lv;
            EXPECT_EQ(chara->getLvByExp(need - 1), lv - 1) << "rank " << rank << " lv " << lv;
        }
    }
}

TEST_F(CharaDataTest, LevelFromExpClampsTheExp) {
    // updateLv() also cuts the stored experience back to what the cap needs: 5000 at cap 10
    // becomes 916. At rank 0 the cap itself needs 0, so level 30 is reached at once and the
    // experience falls to 0. A cap of 1 or less gives level 1 and experience 0, while -7 under a
    // cap of 10 stays -7.
    const struct {
        const char* name;
        int rank;
        int maxLv;
        int exp;
        int lv;
        int expAfter;
    } cases[] = {
        {"AboveTheCapCutBack", 1, 10, 5000, 10, 916},
        {"ExactlyTheCap", 1, 10, 916, 10, 916},
        {"RankZeroGivesTheCap", 0, 30, 1234, 30, 0},
        {"CapOneGivesOne", 1, 1, 50, 1, 0},
        {"CapZeroGivesOne", 1, 0, 50, 1, 0},
        {"NegativeCapGivesOne", 1, -5, 50, 1, 0},
        {"CapZeroNegativeExpGivesOne", 1, 0, -3, 1, 0},
        {"NegativeExpLeftAsItIs", 1, 10, -7, 1, -7},
        {"BetweenLevels", 1, 10, 100, 5, 100},
    };
    for (const auto& c : cases) {
        CharaData* chara = makeChara(c.rank, c.maxLv);
        chara->setExp(c.exp);
        chara->updateLv();
        EXPECT_EQ(chara->getLv(), c.lv) << c.name;
        EXPECT_EQ(chara->getExp(), c.expAfter) << c.name;
    }
}

TEST_F(CharaDataTest, StatusFollowsTheGrowthCurveOfItsType) {
    // The types share both ends and differ in between. Type 1 is a straight line cut to an
    // integer: level 25 gives 100 + 900 x 24 / 49 = 540. At that level type 2 is ahead with 646
    // and type 3 behind with 455.
    const struct {
        int growthType;
        int values[5];
    } cases[] = {
        {1, {100, 118, 540, 981, 1000}},
        {2, {100, 159, 646, 987, 1000}},
        {3, {100, 105, 455, 976, 1000}},
    };
    const int levels[5] = {1, 2, 25, 49, 50};
    for (const auto& c : cases) {
        CharaData* chara = makeChara(1, 50, c.growthType);
        for (int i = 0; i < 5; ++i) {
            // getStatus() takes no level and reads the record's own, so the record is first
            // brought to the level through its experience; the ASSERT keeps a wrong level from
            // showing up as a wrong curve.
            chara->setExp(chara->getRequireExp(levels[i]));
            chara->updateLv();
            ASSERT_EQ(chara->getLv(), levels[i]);
            EXPECT_EQ(chara->getStatus(100, 1000), c.values[i])
                << "type " << c.growthType << " lv " << levels[i];
            EXPECT_EQ(chara->getHP(), c.values[i]) << "type " << c.growthType;
        }
    }
}

TEST_F(CharaDataTest, StatusOutsideTheCurveGivesTheLevelOneValue) {
    // With cap 1 there is no span to grow across, and the straight line's divisor, cap - 1, would
    // be 0.
    CharaData* capOne = makeChara(1, 1);
    capOne->setExp(0);
    capOne->updateLv();
    EXPECT_EQ(capOne->getHP(), 100);
    EXPECT_EQ(capOne->getST(), 10);
    // A record made for a chara ID alone stands at level 0.
    EXPECT_EQ(makeChara(1, 50)->getST(), 10);
}

TEST_F(CharaDataTest, FillingAFriendWithoutExpKeepsItsLevel) {
    std::string error;
    CharaData* friendLeader = CharaData::create(
        json11::Json::parse(R"({"id": 3, "chara_id": 1, "chara_lv": 30})", error));
    makeChara(2, 50);
    loadRecord(friendLeader);
    // Has to stand after load(), which brings the rank the curve needs, and before updateLv(),
    // which would read 0 experience as level 1 and lose the 30.
    if (friendLeader->getLv() > 1 && friendLeader->getExp() == 0)
        friendLeader->setExp(friendLeader->getRequireExp(friendLeader->getLv()));
    friendLeader->updateLv();
    EXPECT_EQ(friendLeader->getLv(), 30);
    EXPECT_EQ(friendLeader->getExp(), friendLeader->getRequireExp(30));
}

TEST_F(CharaDataTest, RecordWithoutAMasterRowKeepsItsValues) {
    writeFile("chara_data.tsv", std::string(kCharaDataHeader));
    std::string error;
    CharaData* chara = loadRecord(CharaData::create(
        json11::Json::parse(R"({"chara_id": 5, "chara_lv": 20, "exp": 900})", error)));
    EXPECT_EQ(chara->getLv(), 20);
    EXPECT_EQ(chara->getMaxLv(), 0);
    // The cap is 0 without a row, so this call drops level 20 to 1 and clears the 900 experience.
    // A caller that wants to keep the server's level must skip it for such records.
    chara->updateLv();
    EXPECT_EQ(chara->getLv(), 1);
    EXPECT_EQ(chara->getExp(), 0);
}

TEST_F(CharaDataTest, NamesAndSkillsComeFromTheirLists) {
    writeFile("chara_name.tsv",
              "charaNameID\tcharaName\tcharaText\tcharaText2\n8\t炎の剣士\t一\t二\n");
    writeFile("c_skill_data.tsv", "cSkillID\tcSkillNameID\tcSkillFuncID\n31\t2\t1\n");
    writeFile("s_skill_data.tsv", "sSkillID\tsSkillNameID\tsSkillFuncID\n41\t3\t2\n");
    writeFile("l_skill_data.tsv", "lSkillID\tlSkillNameID\tlSkillFuncID\n51\t4\t6\n");
    // The names and skills below are found through these lists by the IDs 8, 31, 41 and 51, so the
    // lists must be loaded before the getters are called.
    CharaNameList::getInstance().load();
    ChainSkillList::getInstance().load();
    StockSkillList::getInstance().load();
    LeaderSkillList::getInstance().load();
    const CharaData* chara = makeChara(1, 50);
    EXPECT_EQ(chara->getName(), "炎の剣士");
    EXPECT_EQ(chara->getDetailOne(), "一");
    EXPECT_EQ(chara->getDetailTwo(), "二");
    // Compares pointers: the record hands out the list's own entry, not a copy.
    EXPECT_EQ(chara->getChainSkillData(), ChainSkillList::getInstance().getData(31));
    EXPECT_EQ(chara->getChainSkillData()->getChainSkillNameID(), 2);
    EXPECT_EQ(chara->getStockSkillData()->getFuncType(), 2);
    EXPECT_EQ(chara->getLeaderSkillData()->getFuncType(), 6);
    // A record without skills gets the empty records of ID 0.
    const CharaData* bare = CharaData::create(1);
    EXPECT_EQ(bare->getChainSkillData()->getFuncType(), 0);
    EXPECT_EQ(bare->getName(), "");
}

}  // namespace
