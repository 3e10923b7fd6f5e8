/*
 * Checks the chain, stock and leader skill tables, from rows of a TSV file to the values, icon
 * names and damage the records give. A test writes a header constant plus rows, loads the
 * singleton list and looks records up by ID; an ID without a row gives an empty record instead of
 * null. Rows are often shorter than their header, and the missing cells read as zero or empty
 * text. Records stay at their address when a list is loaded again, so pointers taken earlier show
 * the new values.
 */
#include "data/SkillLists.h"

#include "MasterTableTest.h"
#include "battle/BattleChara.h"
#include "battle/Enemy.h"
#include "data/CharaDataLoader.h"
#include "data/MasterTsvReader.h"
#include "data/StageEnemyData.h"

#include <string>

namespace {

// Adds to the table fixture an enemy factory, which the damage test needs as the target of a
// skill.
class SkillTablesTest : public MasterTableTest {
protected:
    // An enemy with that HP, DF and element, built from a stage enemy row and its character row
    // as the battle builds it.
    Enemy* makeEnemy(int32_t hp, int32_t df, Element element) {
        // Both files are written anew on each call, so every enemy gets its own numbers. HP and DF
        // come from the stage row, the element from the character row that load() takes.
        writeFile("quest_data.tsv",
                  "dataID\thp\tdf\n1\t" + std::to_string(hp) + "\t" + std::to_string(df) + "\n");
        writeFile("enemy_chara.tsv",
                  "charaID\telement\n1\t" + std::to_string(static_cast<int>(element)) + "\n");
        const MasterTsvReader stage = MasterTsvReader::open("quest_data.tsv");
        Enemy* enemy = Enemy::create(0, StageEnemyData::create(stage.getRows(2).at(0)));
        const MasterTsvReader chara = MasterTsvReader::open("enemy_chara.tsv");
        enemy->load(chara.getRows(2).at(0));
        return enemy;
    }
};

// Rows are appended straight after these headers, so each ends in a line feed, and the cells of a
// row must follow the column order given here.
constexpr const char* kChainHeader =
    "cSkillID\tcSkillNameID\tcSkillFuncID\toption1\toption2\toption3\toption4\toption5\n";
constexpr const char* kStockHeader =
    "sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\toption1\toption2\toption3\toption4\t"
    "option5\n";
constexpr const char* kLeaderHeader =
    "lSkillID\tlSkillNameID\tlSkillFuncID\toption1\toption2\toption3\toption4\toption5\n";

TEST_F(SkillTablesTest, ChainSkillReadsItsColumns) {
    writeFile("c_skill_data.tsv", std::string(kChainHeader) + "5\t8\t2\t50\t7\t-3\t9\t11\n");
    ChainSkillList::getInstance().load();
    const ChainSkillData* skill = ChainSkillList::getInstance().getData(5);
    EXPECT_EQ(skill->getChainSkillNameID(), 8);
    EXPECT_EQ(skill->getFuncType(), 2);
    // Options are counted from zero: index 0 is option1 and index 4 is option5. Index 5 and index
    // -1 are out of range and read as 0.
    const int options[] = {50, 7, -3, 9, 11, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(skill->getOption(i), options[i]) << i;
    EXPECT_EQ(skill->getOption(-1), 0);
}

TEST_F(SkillTablesTest, ChainSkillEnhancesForTypesTwoAndThreeOffOneHundred) {
    writeFile("c_skill_data.tsv", std::string(kChainHeader) +
                                      "1\t0\t2\t100\n"
                                      "2\t0\t2\t50\n"
                                      "3\t0\t3\t150\n"
                                      "4\t0\t3\t100\n"
                                      "5\t0\t1\t50\n"
                                      "6\t0\t4\t50\n");
    ChainSkillList& list = ChainSkillList::getInstance();
    list.load();
    // Option1 counts as a percentage-like value whose neutral point is 100: for types 2 and 3,
    // both 50 and 150 set the flag and 100 does not. Types 1 and 4 leave it unset even at 50.
    const struct {
        int id;
        bool enhance;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {99, false}};
    for (const auto& c : cases)
        EXPECT_EQ(list.getData(c.id)->getEnhanceFlag(), c.enhance) << c.id;
}

TEST_F(SkillTablesTest, ChainSkillIconNameByFunctionType) {
    writeFile("c_skill_data.tsv", std::string(kChainHeader) +
                                      "1\t0\t1\t0\t3\n"
                                      "2\t0\t2\n"
                                      "3\t0\t3\n"
                                      "4\t0\t4\t0\t7\n"
                                      "5\t0\t6\t0\t7\n"
                                      "6\t0\t4\t0\t123\n");
    ChainSkillList& list = ChainSkillList::getInstance();
    list.load();
    // The two digits before the underscore are the function type. Type 1 ends in 01, whatever its
    // option2 of 3 and the element Dark suggest; types 2 and 3 end in the element's number, Light
    // 4 and Dark 5. Type 4 ends in option2, padded to two digits but not cut, so 7 gives 07 and
    // 123 stays. Type 6 has no icon, even with option2 set.
    const struct {
        int id;
        Element element;
        const char* icon;
    } cases[] = {
        {1, Element::Dark, "ui010301_01.png"},
        {2, Element::Light, "ui010302_04.png"},
        {3, Element::Dark, "ui010303_05.png"},
        {4, Element::Fire, "ui010304_07.png"},
        {6, Element::Fire, "ui010304_123.png"},
        {5, Element::Fire, ""},
        {99, Element::Fire, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.getData(c.id)->getIconName(c.element), c.icon) << c.id;
}

TEST_F(SkillTablesTest, StockSkillReadsItsColumnsAndOptions) {
    // The options are 2, 150, 4 and 3, with no cell for option5. Option1 of 2 means all targets,
    // option2 is the rate and option3 the element, 4 being Light. Turn and cursor count both give
    // 3, as option4 does.
    writeFile("s_skill_data.tsv", std::string(kStockHeader) + "7\t3\t1\t12\t5\t2\t150\t4\t3\n");
    StockSkillList::getInstance().load();
    const StockSkillData* skill = StockSkillList::getInstance().getData(7);
    EXPECT_EQ(skill->getStockSkillNameID(), 3);
    EXPECT_EQ(skill->getFuncType(), 1);
    EXPECT_EQ(skill->getTurnCount(), 12);
    EXPECT_EQ(skill->getStockSkillMaxLv(), 5);
    EXPECT_TRUE(skill->isTargetAll());
    EXPECT_EQ(skill->getRate(), 150);
    EXPECT_EQ(skill->getElement(Element::Water), Element::Light);
    EXPECT_EQ(skill->getTurn(), 3);
    EXPECT_EQ(skill->getCursorCount(), 3);
    EXPECT_EQ(skill->getOption(4), 0);
}

// The argument of getElement() is the element to fall back on. Skill 1 has type 1 but an option3
// of 0, so Water stays; skill 2 names 4 in option3, but its type 29 does not use it.
TEST_F(SkillTablesTest, StockSkillElementOverrideOnlyForTypeOne) {
    writeFile("s_skill_data.tsv", std::string(kStockHeader) +
                                      "1\t0\t1\t0\t0\t0\t0\t0\n"
                                      "2\t0\t29\t0\t0\t0\t0\t4\n");
    StockSkillList& list = StockSkillList::getInstance();
    list.load();
    EXPECT_EQ(list.getData(1)->getElement(Element::Water), Element::Water);
    EXPECT_EQ(list.getData(2)->getElement(Element::Water), Element::Water);
    EXPECT_FALSE(list.getData(1)->isTargetAll());
}

TEST_F(SkillTablesTest, StockSkillDamage) {
    // Equal minST and maxST fix the attack at 1001, on which all the damage figures below rest.
    writeFile("chara_data.tsv", "charaID\telement\tmaxLv\tminST\tmaxST\n1\t1\t1\t1001\t1001\n");
    writeFile("s_skill_data.tsv", std::string(kStockHeader) +
                                      "1\t0\t1\t0\t0\t1\t150\t0\n"
                                      "2\t0\t1\t0\t0\t1\t150\t1\n"
                                      "3\t0\t2\t0\t0\t1\t30\n"
                                      "4\t0\t29\t0\t0\t1\t150\t3\n"
                                      "5\t0\t7\t0\t0\t1\t150\n");
    StockSkillList& list = StockSkillList::getInstance();
    list.load();
    CharaData* record = CharaData::create(1);
    // The row is applied to the record inside the callback, so the record is filled before the
    // battle character is made from it.
    CharaDataLoader::load({1}, [record](int32_t, const MasterTsvRow& row) { record->load(row); });
    const BattleChara* chara = BattleChara::create(record, CellPosition(0), TeamData::Type::Member);
    ASSERT_EQ(chara->getST(), 1001);
    // The attack is 1001 * 150 / 100 = 1501.5, cut to 1501 before the element factor. Fire on Fire
    // gives 1501 - 100 = 1401, Fire on Wood 1501 * 2 - 100 = 2902, Fire on Water 750.5 - 100, cut
    // to 650. Skill 3, of type 2, takes 30 percent of the HP, 299.7 cut to 299, without
    // subtracting DF. A DF above the attack still leaves 1 damage, while type 7 and the empty
    // record give 0.
    const struct {
        const char* name;
        int skill;
        int32_t hp;
        int32_t df;
        Element element;
        int32_t damage;
    } cases[] = {
        {"SameElement", 1, 5000, 100, Element::Fire, 1401},
        {"OptionThreeOverrides", 2, 5000, 100, Element::Wood, 2902},
        {"ShareOfRemainingHP", 3, 999, 100, Element::Fire, 299},
        {"OwnElementIgnoresOptionThree", 4, 5000, 100, Element::Water, 650},
        {"NoDamageType", 5, 5000, 100, Element::Fire, 0},
        {"EmptySkill", 99, 5000, 100, Element::Fire, 0},
        {"DefenceAboveAttack", 1, 5000, 4000, Element::Fire, 1},
    };
    for (const auto& c : cases) {
        const Enemy* enemy = makeEnemy(c.hp, c.df, c.element);
        EXPECT_EQ(list.getData(c.skill)->getDamage(chara, enemy), c.damage) << c.name;
    }
}

// Option1 is read as a decimal and takes no part in the matching. An element or tribe matches when
// its number equals one of options 2 to 5.
TEST_F(SkillTablesTest, LeaderSkillMatchesOptionsTwoToFive) {
    writeFile("l_skill_data.tsv", std::string(kLeaderHeader) + "1\t4\t9\t1.5\t0\t3\t0\t0\n" +
                                      "2\t4\t9\t2\t1\t2\t3\t5\n");
    LeaderSkillList& list = LeaderSkillList::getInstance();
    list.load();
    const LeaderSkillData* skill = list.getData(1);
    EXPECT_EQ(skill->getLeaderSkillNameID(), 4);
    EXPECT_EQ(skill->getFuncType(), 9);
    EXPECT_FLOAT_EQ(skill->getOption1(), 1.5f);
    EXPECT_TRUE(skill->checkElement(Element::Wood));
    EXPECT_FALSE(skill->checkElement(Element::Fire));
    // An option of 0 is compared like any other number, so the unused options of this row match
    // tribe 0.
    EXPECT_TRUE(skill->checkTribe(static_cast<Tribe>(0)));
    EXPECT_FALSE(skill->checkTribe(static_cast<Tribe>(4)));
    const LeaderSkillData* other = list.getData(2);
    EXPECT_EQ(other->getOption2(), 1);
    EXPECT_EQ(other->getOption3(), 2);
    EXPECT_EQ(other->getOption4(), 3);
    EXPECT_EQ(other->getOption5(), 5);
    EXPECT_TRUE(other->checkElement(Element::Dark));
    EXPECT_FALSE(other->checkElement(Element::Light));
    // The empty record holds only zeros, so it matches element 0 and nothing else tried here.
    EXPECT_TRUE(list.getData(99)->checkElement(static_cast<Element>(0)));
    EXPECT_FALSE(list.getData(99)->checkElement(Element::Fire));
}

// A skill row holds just the ID of its name record: chain skill 5 names record 8, stock skill 7
// record 3 and leader skill 9 record 4. All six tables are loaded before the first lookup.
TEST_F(SkillTablesTest, NameRecordsAndTheSkillsThatNameThem) {
    writeFile("c_skill_name.tsv", "cSkillNameID\tcSkillName\tdescription\n8\t連鎖\t説明c\n");
    writeFile("s_skill_name.tsv", "sSkillNameID\tsSkillName\tdescription\n3\t爆炎\t説明s\n");
    // This row has no description cell, so the description reads as empty text.
    writeFile("l_skill_name.tsv", "lSkillNameID\tlSkillName\tdescription\n4\t統率\n");
    writeFile("c_skill_data.tsv", std::string(kChainHeader) + "5\t8\t1\n");
    writeFile("s_skill_data.tsv", std::string(kStockHeader) + "7\t3\t1\n");
    writeFile("l_skill_data.tsv", std::string(kLeaderHeader) + "9\t4\t1\n");
    ChainSkillNameList::getInstance().load();
    StockSkillNameList::getInstance().load();
    LeaderSkillNameList::getInstance().load();
    ChainSkillList::getInstance().load();
    StockSkillList::getInstance().load();
    LeaderSkillList::getInstance().load();
    EXPECT_EQ(ChainSkillList::getInstance().getData(5)->getData()->getName(), "連鎖");
    EXPECT_EQ(ChainSkillList::getInstance().getData(5)->getData()->getDescription(), "説明c");
    EXPECT_EQ(StockSkillList::getInstance().getData(7)->getData()->getName(), "爆炎");
    EXPECT_EQ(StockSkillList::getInstance().getData(7)->getData()->getDescription(), "説明s");
    EXPECT_EQ(LeaderSkillList::getInstance().getData(9)->getData()->getName(), "統率");
    EXPECT_EQ(LeaderSkillList::getInstance().getData(9)->getData()->getDescription(), "");
    EXPECT_EQ(StockSkillNameList::getInstance().getData(42)->getName(), "");
}

TEST_F(SkillTablesTest, MissingSkillIsAnEmptyRecordAtAStableAddress) {
    StockSkillList& list = StockSkillList::getInstance();
    // Asked for before the load below, so the address is that of a record made without a row.
    const StockSkillData* missing = list.getData(404);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getFuncType(), 0);
    EXPECT_EQ(missing->getRate(), 0);
    // Many more entries must not move it.
    writeFile("s_skill_data.tsv", [] {
        std::string text = kStockHeader;
        for (int id = 1; id <= 2000; ++id)
            text += std::to_string(id) + "\t0\t1\n";
        return text;
    }());
    list.load();
    // Lookups of unknown IDs follow the 2000 loaded rows. Those rows include ID 404, so its record
    // must also have been filled in place, not replaced by another object.
    for (int id = 5000; id < 6000; ++id)
        list.getData(id);
    EXPECT_EQ(list.getData(404), missing);
}

TEST_F(SkillTablesTest, ReloadReplacesARecordWholeInPlace) {
    StockSkillList& list = StockSkillList::getInstance();
    writeFile("s_skill_data.tsv",
              std::string(kStockHeader) + "7\t3\t1\t12\t5\t1\t2\t3\t4\t5\n" + "8\t1\t1\n");
    list.load();
    const StockSkillData* skill = list.getData(7);
    // The new row is shorter and has no skill 8. Record 7 must drop its old options 2 to 5 and
    // show 9, 0, 0, 0, 0, while record 8 keeps what the first file gave it.
    writeFile("s_skill_data.tsv", std::string(kStockHeader) + "7\t0\t2\t0\t0\t9\n");
    list.load();
    EXPECT_EQ(list.getData(7), skill);
    EXPECT_EQ(skill->getFuncType(), 2);
    EXPECT_EQ(skill->getStockSkillNameID(), 0);
    EXPECT_EQ(skill->getTurnCount(), 0);
    const int options[] = {9, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(skill->getOption(i), options[i]) << i;
    EXPECT_EQ(list.getData(8)->getStockSkillNameID(), 1);
}

// The second row for key 3 stops after the function type. The rows are not merged: option1 goes
// back from 2.5 to 0 and option2 from 4 to 0.
TEST_F(SkillTablesTest, LaterRowOfTheSameKeyReplacesTheEarlier) {
    writeFile("l_skill_data.tsv",
              std::string(kLeaderHeader) + "3\t1\t1\t2.5\t4\t4\t4\t4\n3\t2\t5\n");
    LeaderSkillList& list = LeaderSkillList::getInstance();
    list.load();
    const LeaderSkillData* skill = list.getData(3);
    EXPECT_EQ(skill->getLeaderSkillNameID(), 2);
    EXPECT_EQ(skill->getFuncType(), 5);
    EXPECT_FLOAT_EQ(skill->getOption1(), 0.0f);
    EXPECT_EQ(skill->getOption2(), 0);
}

}  // namespace
