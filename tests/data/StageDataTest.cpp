/*
 * Tests how a stage is built from four tab-separated tables and how it then gives out battle
 * items. A test writes the tables it needs as files and only afterwards calls StageData::create,
 * because the stage takes its values from the files as they stand at that moment. SetUp supplies
 * default stage and background rows, battleStage adds an item table, and a test may overwrite
 * either first. Draws mostly go through ScriptedRandom, which returns fixed numbers and records
 * the ranges asked for, so a test can check both the item and how many draws it took. The last
 * test uses the game's own generator instead.
 */
#include "data/StageData.h"

#include "MasterTableTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A row may stop before the last of these columns: the background loop test writes rows that end
// at bgID.
const char* kStageHeader =
    "stageID\tstageNameID\tareaID\tstamina\tbgID\tbgmID\tbossbgmID\tcategory";
const char* kQuestHeader =
    "dataID\tcharaID\thp\tst\tdf\tnature\tinitialTurn\tattackTurn\tserifID\tgetExp\tgetCoin\t"
    "actionID\tpassiveSkillFuncID\tpassiveSkillOption";
// Must match the order in which itemRow writes its cells: 3 leading columns, 20 for the ten pairs
// and 4 initial items, 27 in all.
const char* kItemHeader =
    "stageID\twave\titemPop\tid1\tweight1\tid2\tweight2\tid3\tweight3\tid4\tweight4\tid5\tweight5\t"
    "id6\tweight6\tid7\tweight7\tid8\tweight8\tid9\tweight9\tid10\tweight10\titem1\titem2\titem3\t"
    "item4";

// One row of "stage_item2.tsv": up to ten (id, weight) pairs and four initial items.
std::string itemRow(int stageID, int wave, int itemPop, std::vector<std::pair<int, int>> items,
                    std::vector<int> initialItems = {0, 0, 0, 0}) {
    std::string row =
        std::to_string(stageID) + "\t" + std::to_string(wave) + "\t" + std::to_string(itemPop);
    // Pads with (0, 0) pairs so that item1 lands in the 24th column however few pairs are given;
    // pairs after the tenth are cut off. ID 0 marks an unused pair, so {{3, 10}} becomes 3, 10 and
    // nine pairs of zeros.
    items.resize(10, {0, 0});
    for (const auto& item : items)
        row += "\t" + std::to_string(item.first) + "\t" + std::to_string(item.second);
    // Unlike the pairs, these are not padded: a caller with its own list has to give all four
    // values.
    for (int item : initialItems)
        row += "\t" + std::to_string(item);
    return row;
}

// Hands out fixed draws and records what was asked for.
class ScriptedRandom : public StageData::ItemRandom {
public:
    ScriptedRandom(float popDraw, int32_t weightDraw)
        : mPopDraw(popDraw), mWeightDraw(weightDraw) {}

    // The scripted value comes back whatever the bounds are, and again on each further call. The
    // bounds are only kept for the test to compare.
    float frand(float a, float b) override {
        mFrandRanges.push_back({a, b});
        return mPopDraw;
    }
    int32_t rand(int32_t a, int32_t b) override {
        mRandRanges.push_back({a, b});
        return mWeightDraw;
    }

    // One entry per call, so the size counts the draws; an empty list shows that generateItem
    // returned before reaching that draw.
    std::vector<std::pair<float, float>> mFrandRanges;
    std::vector<std::pair<int32_t, int32_t>> mRandRanges;

private:
    float mPopDraw;
    int32_t mWeightDraw;
};

// For tests that need only the item, as the recorded ranges vanish with the local generator. The
// pop draw comes before the weight draw; both are plain numbers, so swapped arguments would still
// compile.
BattleItem draw(const StageData* stage, int32_t wave, float popDraw, int32_t weightDraw) {
    ScriptedRandom random(popDraw, weightDraw);
    return stage->generateItem(wave, random);
}

class StageDataTest : public MasterTableTest {
protected:
    void SetUp() override {
        MasterTableTest::SetUp();
        // Stage 102 has two rows with different values, which shows which of them a lookup takes.
        writeLines("stage_data.tsv", {kStageHeader, "101\t1\t1\t5\t3\t10\t11\t1",
                                      "102\t2\t1\t8\t4\t12\t13\t2", "102\t9\t9\t9\t9\t9\t9\t9"});
        // Background 4 starts with loop 2 and not 1, so the tests also show that a nonzero value
        // other than 1 counts as true.
        writeLines("bg_data.tsv", {"bgID\tloop", "3\t0", "4\t2", "4\t0"});
    }
    // Stage 101 made for a battle with the item rows given.
    StageData* battleStage(std::initializer_list<std::string> itemRows) {
        std::string text = std::string(kItemHeader) + "\n";
        for (const std::string& row : itemRows)
            text += row + "\n";
        // Replaces the whole item table, so a test can call this several times and get each stage
        // from its own rows alone.
        writeFile("stage_item2.tsv", text);
        // The empty list is not the same as no list. It asks for no enemies, but still makes a
        // battle stage, which reads its item rows and the loop flag; create(101) alone would leave
        // those out.
        return StageData::create(101, {});
    }
};

TEST_F(StageDataTest, StageRecordHoldsItsRow) {
    const struct {
        int32_t stageID;
        int32_t readStageID, nameID, areaID, stamina, bgID, bgmID, bossBgmID;
        StageCategory category;
    } cases[] = {
        {101, 101, 1, 1, 5, 3, 10, 11, static_cast<StageCategory>(1)},
        {102, 102, 2, 1, 8, 4, 12, 13, StageCategory::SkillBattle},  // the first row wins
        {999, 0, 0, 0, 0, 0, 0, 0, static_cast<StageCategory>(0)},   // no row: all values 0
    };
    for (const auto& c : cases) {
        const StageData* stage = StageData::create(c.stageID);
        // A missing row is not reported through the pointer: stage 999 still gives an object, and
        // only the stage ID of 0 read back from it tells that no row was found.
        ASSERT_NE(stage, nullptr) << c.stageID;
        EXPECT_EQ(stage->getStageID(), c.readStageID) << c.stageID;
        EXPECT_EQ(stage->getStageNameID(), c.nameID) << c.stageID;
        EXPECT_EQ(stage->getAreaID(), c.areaID) << c.stageID;
        EXPECT_EQ(stage->getStamina(), c.stamina) << c.stageID;
        EXPECT_EQ(stage->getBackgroundID(), c.bgID) << c.stageID;
        EXPECT_EQ(stage->getBackgroundMusicID(), c.bgmID) << c.stageID;
        EXPECT_EQ(stage->getBossBackgroundMusicID(), c.bossBgmID) << c.stageID;
        EXPECT_EQ(stage->getCategory(), c.category) << c.stageID;
        // Made without enemy rows: no loop flag, enemies or items.
        EXPECT_FALSE(stage->getBackgroundAnimationLoop()) << c.stageID;
        EXPECT_EQ(stage->getDataCount(), 0) << c.stageID;
    }
}

TEST_F(StageDataTest, BackgroundLoopComesFromTheFirstRowOfTheBackground) {
    // Replaces the rows of SetUp. Stage 1 points at background 3 with loop 0, stage 2 at
    // background 4 with loop 2 in its first row and 0 in its second, and stage 3 at a background
    // that is not in the table.
    writeLines("stage_data.tsv", {kStageHeader, "1\t0\t0\t0\t3", "2\t0\t0\t0\t4", "3\t0\t0\t0\t5"});
    const struct {
        int32_t stageID;
        bool loop;
    } cases[] = {{1, false}, {2, true}, {3, false}};  // background 5 has no row
    for (const auto& c : cases)
        EXPECT_EQ(StageData::create(c.stageID, {})->getBackgroundAnimationLoop(), c.loop)
            << c.stageID;
}

TEST_F(StageDataTest, EnemyRowsAreTheListedOnes) {
    // The cells of row 1 all differ, so a getter that reads a neighbouring column fails the test.
    writeLines("quest_data.tsv",
               {kQuestHeader, "1\t500\t1000\t200\t50\t3\t-1\t2\t7\t30\t40\t9\t4\t25",
                "2\t501\t10", "3\t502\t20", "3\t503\t30"});
    StageData* stage = StageData::create(101, {1, 3, 8});
    // This reference carries the stage across drain and is given back by release at the end of the
    // test.
    stage->retain();
    drain();  // the stage keeps its enemy rows

    // Three IDs are asked for and two are found: ID 3 counts once despite its two rows, and ID 8
    // has none.
    EXPECT_EQ(stage->getDataCount(), 2);
    EXPECT_EQ(stage->getData(2), nullptr);  // in the file, not asked for
    EXPECT_EQ(stage->getData(8), nullptr);  // asked for, not in the file
    ASSERT_NE(stage->getData(3), nullptr);
    EXPECT_EQ(stage->getData(3)->getCharaID(), 503);  // a later row replaces

    const StageEnemyData* enemy = stage->getData(1);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getCharaID(), 500);
    EXPECT_EQ(enemy->getHP(), 1000);
    EXPECT_EQ(enemy->getST(), 200);
    EXPECT_EQ(enemy->getDF(), 50);
    EXPECT_EQ(enemy->getNature(), 3);
    EXPECT_EQ(enemy->getInitialTurn(), -1);
    EXPECT_EQ(enemy->getAttackTurn(), 2);
    EXPECT_EQ(enemy->getSerifID(), 7);
    EXPECT_EQ(enemy->getExp(), 30);
    EXPECT_EQ(enemy->getCoin(), 40);
    EXPECT_EQ(enemy->getActionID(), 9);
    EXPECT_EQ(enemy->getPassiveSkillFuncID(), 4);
    EXPECT_EQ(enemy->getPassiveSkillOption(), 25);
    stage->release();
}

TEST_F(StageDataTest, EnemyRowsWithoutPassiveColumnsHaveNoPassiveSkill) {
    // The header itself lacks the two passive columns, which is a different case from blank cells
    // under a full header. Both values must then read as 0.
    writeLines("quest_data.tsv",
               {"dataID\tcharaID\thp\tst\tdf\tnature\tinitialTurn\tattackTurn\tserifID\tgetExp\t"
                "getCoin\tactionID",
                "6\t500\t1000\t200\t50\t3\t1\t2\t7\t30\t40\t9"});
    const StageEnemyData* enemy = StageData::create(101, {6})->getData(6);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getPassiveSkillFuncID(), 0);
    EXPECT_EQ(enemy->getPassiveSkillOption(), 0);
}

TEST_F(StageDataTest, WeightedPickTakesTheFirstItemAboveTheDraw) {
    // Items 3 and 5 kept with running weights 10 and 40; the zero ID skips its weight of 50.
    const StageData* stage = battleStage({itemRow(101, 1, 100, {{3, 10}, {0, 50}, {5, 30}})});
    // The first running weight strictly greater than the draw wins. A draw of 9 is below 10 and
    // gives item 3; a draw of 10 is not, so it goes on to 40 and gives item 5. A draw of 40 is
    // within the range asked for but below no running weight, so the wave gives nothing.
    const struct {
        int32_t weightDraw;
        BattleItem item;
    } cases[] = {
        {0, BattleItem::QuickFire},  {9, BattleItem::QuickFire}, {10, BattleItem::QuickWood},
        {39, BattleItem::QuickWood}, {40, BattleItem::None},
    };
    for (const auto& c : cases) {
        ScriptedRandom random(0.0f, c.weightDraw);
        EXPECT_EQ(stage->generateItem(1, random), c.item) << c.weightDraw;
        ASSERT_EQ(random.mFrandRanges.size(), 1u);
        EXPECT_EQ(random.mFrandRanges[0], (std::pair<float, float>{0, 100}));
        ASSERT_EQ(random.mRandRanges.size(), 1u);
        // The weight draw's range includes the total.
        EXPECT_EQ(random.mRandRanges[0], (std::pair<int32_t, int32_t>{0, 40}));
    }
}

TEST_F(StageDataTest, ItemComesOnlyWhenThePopDrawIsAtMostTheItemPop) {
    // The test is popDraw <= itemPop, so an item pop of 0 still lets a draw of exactly 0 through.
    const struct {
        int itemPop;
        float popDraw;
        bool passes;
    } cases[] = {
        {100, 99.99f, true}, {50, 50.0f, true}, {50, 49.5f, true},
        {50, 50.01f, false}, {0, 0.0f, true},   {0, 0.001f, false},
    };
    for (const auto& c : cases) {
        // Item 7 has weight 1 and the weight draw is 0, so it is picked whenever the pop passes;
        // None can only mean that the pop failed.
        const StageData* stage = battleStage({itemRow(101, 1, c.itemPop, {{7, 1}})});
        ScriptedRandom random(c.popDraw, 0);
        EXPECT_EQ(stage->generateItem(1, random),
                  c.passes ? BattleItem::QuickDark : BattleItem::None)
            << c.itemPop << " " << c.popDraw;
        // A failed pop draws no weight.
        EXPECT_EQ(random.mRandRanges.size(), c.passes ? 1u : 0u) << c.itemPop << " " << c.popDraw;
    }
}

TEST_F(StageDataTest, WaveWithoutItsOwnRowUsesWaveZeroOrNothing) {
    // The wave 0 row serves as the default for waves without a row. Its second initial item, 9,
    // lies at x 1, y 0.
    const StageData* fallback = battleStage({itemRow(101, 0, 100, {{2, 1}}, {0, 9, 0, 0})});
    for (int32_t wave : {1, 2, 3, 17}) {
        EXPECT_EQ(draw(fallback, wave, 0, 0), BattleItem::CureL) << wave;
        EXPECT_TRUE(fallback->initialItemExists(wave)) << wave;
        EXPECT_EQ(fallback->getInitialItem(wave, 1, 0), BattleItem::AppleS) << wave;
    }

    // With no wave 0 row there is nothing to fall back to, and the row of wave 2 is not lent to
    // wave 1.
    const StageData* waveTwoOnly = battleStage({itemRow(101, 2, 100, {{2, 1}}, {4, 0, 0, 0})});
    EXPECT_EQ(draw(waveTwoOnly, 2, 0, 0), BattleItem::CureL);
    EXPECT_TRUE(waveTwoOnly->initialItemExists(2));
    // Wave 1 gets an empty table: even a zero pop draw and a zero weight draw give nothing.
    EXPECT_EQ(draw(waveTwoOnly, 1, 0, 0), BattleItem::None);
    EXPECT_FALSE(waveTwoOnly->initialItemExists(1));
    EXPECT_EQ(waveTwoOnly->getInitialItem(1, 0, 0), BattleItem::None);

    // With both rows present, the wave's own row goes before the default: wave 2 gives item 8,
    // wave 1 still item 2.
    const StageData* both =
        battleStage({itemRow(101, 0, 100, {{2, 1}}), itemRow(101, 2, 100, {{8, 1}})});
    EXPECT_EQ(draw(both, 1, 0, 0), BattleItem::CureL);
    EXPECT_EQ(draw(both, 2, 0, 0), BattleItem::QuickAll);
}

TEST_F(StageDataTest, StageWithoutItemRowsNeverDraws) {
    // Rows of another stage do not count; nor does a stage made without enemy rows.
    const StageData* stage = battleStage({itemRow(102, 0, 100, {{2, 1}}, {1, 1, 1, 1})});
    // The item table does hold a row for stage 102 by now, but a stage made without an ID list
    // does not take it up.
    const StageData* menuStage = StageData::create(102);
    for (const StageData* s : {stage, menuStage}) {
        ScriptedRandom random(0, 0);
        EXPECT_EQ(s->generateItem(1, random), BattleItem::None);
        EXPECT_TRUE(random.mFrandRanges.empty());  // no table: nothing is drawn at all
        EXPECT_FALSE(s->initialItemExists(1));
        EXPECT_EQ(s->getInitialItem(1, 0, 0), BattleItem::None);
    }
}

TEST_F(StageDataTest, ItemRowsAreThoseOfTheStageAskedFor) {
    // Stage 555 has no row in "stage_data.tsv", so its record keeps stage ID 0; rows of stage 0
    // and rows with a blank stage ID read as 0 too, yet belong to no stage asked for.
    std::string blankStage = itemRow(0, 0, 100, {{8, 1}}, {1, 1, 1, 1});
    // Removes the leading "0" but leaves the tab behind it, so the stage ID is blank and the other
    // cells stay in their columns.
    blankStage.erase(0, 1);
    const std::string rows = std::string(kItemHeader) + "\n" +
                             itemRow(0, 0, 100, {{8, 1}}, {1, 1, 1, 1}) + "\n" + blankStage + "\n" +
                             itemRow(556, 0, 100, {{2, 1}}) + "\n";
    writeFile("stage_item2.tsv", rows);
    // Stage 556 has no stage row either, yet it gets its item. Item rows are therefore matched
    // against the ID passed to create; matching the record's ID, 0 in both cases, would give item
    // 8 to both stages.
    const struct {
        int32_t stageID;
        BattleItem item;
    } cases[] = {{555, BattleItem::None}, {556, BattleItem::CureL}};
    for (const auto& c : cases) {
        const StageData* stage = StageData::create(c.stageID, {});
        EXPECT_EQ(draw(stage, 1, 0, 0), c.item) << c.stageID;
        EXPECT_FALSE(stage->initialItemExists(1)) << c.stageID;
    }
}

TEST_F(StageDataTest, InitialItemsLieAtColumnModTwoRowDivTwo) {
    // The value at (x, y) is number x + 2 * y of the four, so (0, 1) reads the third. Column 2 has
    // to be refused before that sum: (2, 0) would also come to the third value. An item pop of 0
    // and no weighted items do not matter here.
    const StageData* stage = battleStage({itemRow(101, 1, 0, {}, {1, 2, 3, 4})});
    const struct {
        int32_t x, y;
        BattleItem item;
    } cases[] = {
        {0, 0, BattleItem::CureS},     {1, 0, BattleItem::CureL},
        {0, 1, BattleItem::QuickFire}, {1, 1, BattleItem::QuickWater},
        {2, 0, BattleItem::None},      {0, -1, BattleItem::None},  // off the board
    };
    for (const auto& c : cases)
        EXPECT_EQ(stage->getInitialItem(1, c.x, c.y), c.item) << c.x << "," << c.y;
}

TEST_F(StageDataTest, AnyInitialItemMakesThemExist) {
    // A single nonzero value is enough, whether it is the first, the second or the last of the
    // four.
    const struct {
        std::vector<int> initialItems;
        bool exists;
    } cases[] = {
        {{0, 0, 0, 0}, false},
        {{0, 2, 0, 0}, true},
        {{0, 0, 0, 14}, true},
        {{5, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        const StageData* stage = battleStage({itemRow(101, 1, 0, {}, c.initialItems)});
        EXPECT_EQ(stage->initialItemExists(1), c.exists)
            << ::testing::PrintToString(c.initialItems);
    }
}

TEST_F(StageDataTest, LaterRowOfTheSameWaveReplacesItsTable) {
    const StageData* stage =
        battleStage({itemRow(101, 1, 100, {{3, 10}}, {1, 0, 0, 0}), itemRow(101, 1, 40, {{7, 5}})});
    // A draw of 4 tells replacing from merging: merged rows would have running weights 10 and 15
    // and give item 3, while the second row alone has the total 5 and gives item 7.
    ScriptedRandom random(0, 4);
    EXPECT_EQ(stage->generateItem(1, random), BattleItem::QuickDark);
    ASSERT_EQ(random.mRandRanges.size(), 1u);
    EXPECT_EQ(random.mRandRanges[0].second, 5);  // the second row's total only
    EXPECT_EQ(draw(stage, 1, 0, 5), BattleItem::None);
    EXPECT_EQ(draw(stage, 1, 40.5f, 0), BattleItem::None);  // the second row's item pop
    EXPECT_FALSE(stage->initialItemExists(1));              // nor the first row's initial items
}

TEST_F(StageDataTest, NegativeOrOverflowingWeightsYieldNoItem) {
    // Weights whose sum passes the int32 range wrap as on the device, to a negative total.
    const std::vector<std::pair<int, int>> tables[] = {{{3, -10}}, {{3, 2147483647}, {5, 1}}};
    for (const auto& items : tables) {
        const StageData* stage = battleStage({itemRow(101, 1, 100, items)});
        ScriptedRandom random(0, 0);
        EXPECT_EQ(stage->generateItem(1, random), BattleItem::None) << items.size();
        // The pop draw of 0 passes, so it is the negative total that ends the call. In the second
        // table 2147483647 + 1 wraps to -2147483648. Going on would ask rand for a range whose end
        // lies below its start.
        EXPECT_TRUE(random.mRandRanges.empty()) << items.size();
    }
}

TEST_F(StageDataTest, GameDrawsComeFromTheSharedGenerator) {
    const StageData* stage = battleStage({itemRow(101, 1, 100, {{3, 10}, {5, 30}})});
    std::set<BattleItem> seen;
    // The weight draw covers the 41 values 0 to 40: ten give item 3, thirty give item 5 and one
    // gives nothing. With even odds, 2000 tries practically cannot miss either item.
    for (int i = 0; i < 2000; ++i)
        seen.insert(stage->generateItem(1));
    EXPECT_TRUE(seen.count(BattleItem::QuickFire));
    EXPECT_TRUE(seen.count(BattleItem::QuickWood));
    // None is allowed but not demanded, as it comes only from a weight draw of 40. After the three
    // erases, whatever is left is an item that the table does not hold.
    seen.erase(BattleItem::None);
    seen.erase(BattleItem::QuickFire);
    seen.erase(BattleItem::QuickWood);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
