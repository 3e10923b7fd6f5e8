/*
 * Runs the master table loaders, and the TSV reader itself, on files of irregular shape. A test
 * writes a file, loads it and compares the getters with values worked out by hand; an expected
 * number equal to the row's first cell marks a column that the header does not have. Several cases
 * load the same key into the same singleton list one after another, so values left from the case
 * before would show. The last tests read through MasterTsvReader directly and compare its rows
 * with cells kept or split by the test.
 */
#include "MasterTableTest.h"
#include "data/AreaList.h"
#include "data/AreaStageData.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/CharaEvolutionList.h"
#include "data/CharaNameList.h"
#include "data/MasterTsvReader.h"
#include "data/SkillLists.h"
#include "data/StageData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the loaders read where a file lacks a column (its first column) or a row is shorter than
// its header (empty cells, 0), and what a reload leaves of the values before it.
namespace {

using Cells = std::vector<std::string>;
using MasterLoaderColumnsTest = MasterTableTest;

TEST_F(MasterLoaderColumnsTest, SkillOptionsOfMissingColumnsAndShortRows) {
    // The expected options stand in the order option1 to option5. In the second case 2, 4 and 5
    // are not in the header and read the key 7, while option3 still finds its own 30, because
    // cells are looked up by column name. In the last case the key itself is in third place.
    const struct {
        const char* name;
        std::string file;
        std::vector<int32_t> options;
    } cases[] = {
        {"AllColumns",
         "cSkillID\tcSkillNameID\tcSkillFuncID\toption1\toption2\toption3\toption4\toption5\n"
         "7\t1\t2\t10\t20\t30\t40\t50\n",
         {10, 20, 30, 40, 50}},
        {"MissingColumnsReadTheKey",
         "cSkillID\tcSkillNameID\tcSkillFuncID\toption1\toption3\n7\t1\t2\t10\t30\n",
         {10, 7, 30, 7, 7}},
        {"ShortRowReadsZeros",
         "cSkillID\tcSkillNameID\tcSkillFuncID\toption1\toption2\toption3\toption4\toption5\n"
         "7\t1\t2\t10\n",
         {10, 0, 0, 0, 0}},
        {"ColumnsInAnotherOrder",
         "option5\toption4\tcSkillID\toption3\toption2\toption1\tcSkillFuncID\n"
         "5\t4\t7\t3\t2\t1\t2\n",
         {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        writeFile("c_skill_data.tsv", c.file);
        ChainSkillList::getInstance().load();
        // Fetched again after every load instead of being kept across one.
        const ChainSkillData* skill = ChainSkillList::getInstance().getData(7);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(skill->getOption(i), c.options[static_cast<size_t>(i)]) << c.name << " " << i;
        // Index 5 is one past the last option and gives 0.
        EXPECT_EQ(skill->getOption(5), 0) << c.name;
    }
}

TEST_F(MasterLoaderColumnsTest, CharaRowsOfMissingColumnsAndShortRows) {
    // The fallback is the first column of the file, not the key. The second file starts with
    // imageID, so its missing rarity and leader skill read 1008 although the chara ID is 8.
    const struct {
        const char* name;
        std::string file;
        int32_t imageID;
        int32_t rarity;
        float criticalRate;
        int32_t leaderSkillID;
    } cases[] = {
        {"AllColumns", "charaID\timageID\trarity\tcriticalRate\tlSkillID\n8\t1008\t5\t0.25\t30\n",
         1008, 5, 0.25f, 30},
        {"MissingColumnsReadTheCharaID", "imageID\tcharaID\tcriticalRate\n1008\t8\t0.5\n", 1008,
         1008, 0.5f, 1008},
        {"ShortRowReadsZeros", "charaID\timageID\trarity\tcriticalRate\tlSkillID\n8\t1008\n", 1008,
         0, 0.0f, 0},
    };
    for (const auto& c : cases) {
        writeFile("chara_data.tsv", c.file);
        CharaData* chara = CharaData::create(8);
        ASSERT_TRUE(CharaDataLoader::loadInto(8, chara)) << c.name;
        EXPECT_EQ(chara->getImageID(), c.imageID) << c.name;
        EXPECT_EQ(chara->getRarity(), c.rarity) << c.name;
        // 0.25 and 0.5 have exact binary forms, so the floats can be compared for equality.
        EXPECT_EQ(chara->getCriticalRate(), c.criticalRate) << c.name;
        EXPECT_EQ(chara->getLeaderSkillID(), c.leaderSkillID) << c.name;
        // Comes after the last use of chara in this round; the next one creates its own.
        drain();
    }
}

TEST_F(MasterLoaderColumnsTest, SkillNamesAndLeaderOptionsOfMissingColumnsAndShortRows) {
    // Each file's own name column; a missing one reads the key.
    writeLines("s_skill_name.tsv", {"sSkillNameID\tsSkillName", "4\tSlash", "5"});
    writeLines("l_skill_name.tsv", {"lSkillNameID\tdescription", "4\tStrong"});
    // lSkillNameID, option3 and option5 are absent here, so row 3 reads its key for them. Row 6
    // ends before option1, which the header does have, and reads 0.
    writeLines("l_skill_data.tsv",
               {"lSkillID\tlSkillFuncID\toption1\toption2\toption4", "3\t2\t1.5\t7\t9", "6\t2"});
    StockSkillNameList::getInstance().load();
    LeaderSkillNameList::getInstance().load();
    LeaderSkillList::getInstance().load();

    const StockSkillNameData* stock = StockSkillNameList::getInstance().getData(4);
    EXPECT_EQ(stock->getName(), "Slash");
    // The fallback holds for texts too: the file has no description column, so the key comes back
    // as the text "4".
    EXPECT_EQ(stock->getDescription(), "4");
    const LeaderSkillNameData* leader = LeaderSkillNameList::getInstance().getData(4);
    EXPECT_EQ(leader->getName(), "4");
    EXPECT_EQ(leader->getDescription(), "Strong");

    const LeaderSkillData* skill = LeaderSkillList::getInstance().getData(3);
    EXPECT_EQ(skill->getLeaderSkillNameID(), 3);
    // The first option is read as a float, so its fraction survives; the others are integers.
    EXPECT_EQ(skill->getOption1(), 1.5f);
    // "option3" is not in the header: it reads the key.
    EXPECT_EQ((std::vector<int32_t>{skill->getOption2(), skill->getOption3(), skill->getOption4(),
                                    skill->getOption5()}),
              (std::vector<int32_t>{7, 3, 9, 3}));
    const LeaderSkillData* shortRow = LeaderSkillList::getInstance().getData(6);
    EXPECT_EQ(shortRow->getOption1(), 0.0f);
    EXPECT_EQ(shortRow->getOption2(), 0);
}

TEST_F(MasterLoaderColumnsTest, EvolutionMaterialsOfMissingColumnsAndShortRows) {
    // The two shapes give lists of different length. A missing column yields the chara ID 12,
    // which counts as a material, so there are five. The cells missing from a short row are empty
    // and are not counted, which leaves one.
    const struct {
        const char* name;
        std::string file;
        std::vector<int32_t> materials;
    } cases[] = {
        {"MissingColumnsReadTheCharaID",
         "charaID\tevolution\tmaterial1\tmaterial3\n12\t13\t5\t6\n",
         {5, 12, 6, 12, 12}},
        {"ShortRowHasFewerMaterials",
         "charaID\tevolution\tmaterial1\tmaterial2\tmaterial3\tmaterial4\tmaterial5\n12\t13\t5\n",
         {5}},
    };
    for (const auto& c : cases) {
        writeFile("chara_evolution.tsv", c.file);
        CharaEvolutionList::getInstance().load();
        const CharaEvolutionData* recipe = CharaEvolutionList::getInstance().getData(12);
        ASSERT_NE(recipe, nullptr) << c.name;
        std::vector<int32_t> materials;
        // The loop runs to the recipe's own count, so comparing the lists checks that count as
        // well.
        for (int i = 0; i < recipe->getMaterialCharaCount(); ++i)
            materials.push_back(recipe->getMaterialCharaID(i));
        EXPECT_EQ(materials, c.materials) << c.name;
        drain();
    }
}

TEST_F(MasterLoaderColumnsTest, AreaConditionsOfMissingColumnsAndShortRows) {
    writeLines("area_data.tsv", {"areaID\tareaNameID\tplay_condition_type1\tplay_condition_value1\t"
                                 "play_condition_value2",
                                 "3\t30\t2\t101\t102", "4\t40"});
    // The header names one condition type and two values, but an area has four types and nine
    // values. The rest fall back to the first column.
    AreaList::getInstance().load();
    const AreaData* full = AreaList::getInstance().getData(3);
    ASSERT_NE(full, nullptr);
    using Type = AreaData::PlayConditionType;
    EXPECT_EQ(full->getPlayConditionTypes(),
              (std::vector<Type>{Type::StageClear, Type::LeaderChara, Type::LeaderChara,
                                 Type::LeaderChara}));  // the missing types read the area ID, 3
    EXPECT_EQ(full->getPlayConditionValues(),
              (std::vector<int32_t>{101, 102, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(full->getIconID(), 3);
    const AreaData* shortRow = AreaList::getInstance().getData(4);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_EQ(shortRow->getAreaNameID(), 40);
    // Both rules meet in one row: value1 and value2 are in the header but beyond the end of the
    // row and read 0, and the other seven are not in the header and read the area ID 4.
    EXPECT_EQ(shortRow->getPlayConditionValues(),
              (std::vector<int32_t>{0, 0, 4, 4, 4, 4, 4, 4, 4}));
}

TEST_F(MasterLoaderColumnsTest, StageFilesWithoutTheirKeyOrValueColumns) {
    // "stage_data.tsv" without "stageID" matches the first column; the item table without
    // "weight2" takes the stage ID there, and a short row has no items after its last cell.
    writeLines("stage_data.tsv", {"stageNameID\tareaID\tstamina", "101\t1\t5", "55\t2\t9"});
    writeLines("bg_data.tsv", {"bgID\tloop"});
    writeLines("quest_data.tsv", {"dataID\thp", "1\t100", "2"});
    std::string itemHeader = "stageID\twave\titemPop";
    std::string itemRow = "55\t1\t100";
    // Pairs of item ID and weight for the columns id1, weight1 and so on. The weight 0 of item 4
    // is never written, because its column is left out below.
    const int items[][2] = {{3, 10}, {4, 0}, {5, 20}, {0, 0}, {0, 0},
                            {0, 0},  {0, 0}, {0, 0},  {0, 0}, {0, 0}};
    for (int k = 1; k <= 10; ++k) {
        // weight2 is left out of the header and of the row alike, so the cells after it stay under
        // their own names.
        itemHeader += "\tid" + std::to_string(k) + (k == 2 ? "" : "\tweight" + std::to_string(k));
        itemRow += "\t" + std::to_string(items[k - 1][0]) +
                   (k == 2 ? "" : "\t" + std::to_string(items[k - 1][1]));
    }
    // The second row, for wave 2, stops after id1 and so has neither weights nor initial items.
    writeLines("stage_item2.tsv", {itemHeader + "\titem1\titem2\titem3\titem4",
                                   itemRow + "\t6\t0\t0\t0", "55\t2\t100\t7"});
    const StageData* stage = StageData::create(55, {1});
    // The row is found by its first cell, 55, which is the stage name ID here. Stamina 9 tells it
    // from the other row, which has 5.
    EXPECT_EQ(stage->getStageNameID(), 55);
    EXPECT_EQ(stage->getStamina(), 9);
    ASSERT_NE(stage->getData(1), nullptr);
    EXPECT_EQ(stage->getData(1)->getHP(), 100);
    // The item drawn is the first one whose running sum is greater than the draw: 9 is below 10
    // and gives item 3, 10 and 64 are below 65 and give item 4, and 65 gives item 5. 85 equals the
    // total, so no item is left.
    const struct {
        int32_t wave;
        int32_t weightDraw;
        BattleItem item;
    } draws[] = {
        // Weights 10, 55 (the stage ID) and 20: running sums 10, 65, 85.
        {1, 9, static_cast<BattleItem>(3)},
        {1, 10, static_cast<BattleItem>(4)},
        {1, 64, static_cast<BattleItem>(4)},
        {1, 65, static_cast<BattleItem>(5)},
        {1, 85, BattleItem::None},
        // Only id1 of 7, weight 0: nothing can be drawn.
        {2, 0, BattleItem::None},
    };
    // Ignores the bounds it is given, which lets a test pass a draw equal to the total weight.
    // With frand() held at 0, the outcome depends on mDraw alone.
    struct FixedRandom : StageData::ItemRandom {
        explicit FixedRandom(int32_t draw) : mDraw(draw) {}
        float frand(float, float) override { return 0.0f; }
        int32_t rand(int32_t, int32_t) override { return mDraw; }
        int32_t mDraw;
    };
    for (const auto& d : draws) {
        FixedRandom random(d.weightDraw);
        EXPECT_EQ(stage->generateItem(d.wave, random), d.item) << d.wave << " " << d.weightDraw;
    }
    EXPECT_EQ(stage->getInitialItem(1, 0, 0), static_cast<BattleItem>(6));
    // Wave 2 does have a row, but its item cells are missing, and that counts as no initial item.
    EXPECT_FALSE(stage->initialItemExists(2));
}

TEST_F(MasterLoaderColumnsTest, AreaStagesWithoutTheStageColumnReadTheFirst) {
    writeLines("area_stage.tsv", {"areaID\tpriority", "2\t1", "3\t1", "2"});
    // Two rows carry area 2, one of them without a priority, yet the stage appears once.
    EXPECT_EQ(AreaStageData::create(2)->getStageIDList(), (std::vector<int32_t>{2}));
}

// Texts are copied into the strings of keys loaded before: a shorter or empty text leaves
// nothing of the longer one.
TEST_F(MasterLoaderColumnsTest, ReloadedTextsReplaceTheEarlierOnesWhole) {
    // A hundred characters are more than common std::string implementations hold inside the
    // object, so the short texts loaded later meet a string with storage of its own.
    const std::string longText(100, 'x');
    writeLines("s_skill_name.tsv",
               {"sSkillNameID\tsSkillName\tdescription", "5\t" + longText + "\t" + longText});
    writeLines("chara_name.tsv", {"charaNameID\tcharaName\tcharaText\tcharaText2",
                                  "5\t" + longText + "\t" + longText + "\t" + longText});
    StockSkillNameList::getInstance().load();
    CharaNameList::getInstance().load();

    // The second files replace the texts in different ways: here the description column exists but
    // the row ends before it, which gives an empty text, while the names file below lacks its
    // columns altogether.
    writeLines("s_skill_name.tsv", {"sSkillNameID\tsSkillName\tdescription", "5\t短い"});
    writeLines("chara_name.tsv", {"charaNameID\tcharaName", "5\tab"});
    StockSkillNameList::getInstance().load();
    CharaNameList::getInstance().load();
    EXPECT_EQ(StockSkillNameList::getInstance().getData(5)->getName(), "短い");
    EXPECT_EQ(StockSkillNameList::getInstance().getData(5)->getDescription(), "");
    EXPECT_EQ(CharaNameList::getInstance().getName(5), "ab");
    // The header lacks the profile texts: they read the first column.
    EXPECT_EQ(CharaNameList::getInstance().getDetailOne(5), "5");
    EXPECT_EQ(CharaNameList::getInstance().getDetailTwo(5), "5");
}

// A loader that keeps some rows reads every other row's key alone; the rows it keeps, read in
// any order and at any width, give their own cells.
TEST_F(MasterLoaderColumnsTest, KeptRowsAmongSkippedOnesReadTheirOwnCells) {
    std::string file = "id\ta\tb\tc\n";
    std::vector<Cells> expected;
    // Row r gets r % 6 cells after its key, each made of r % 17 letters and the cell's number. Row
    // 7 has one such cell, and row 23 has five, more than the header names. Both widths and
    // lengths thus change from row to row.
    for (int row = 0; row < 30; ++row) {
        Cells cells{std::to_string(row)};
        for (int cell = 1; cell <= row % 6; ++cell)
            cells.push_back(std::string(static_cast<size_t>(row % 17), 'v') + std::to_string(cell));
        for (size_t cell = 0; cell < cells.size(); ++cell)
            file += (cell ? "\t" : "") + cells[cell];
        file += "\n";
        expected.push_back(cells);
    }
    writeFile("kept.tsv", file);
    const MasterTsvReader reader = MasterTsvReader::open("kept.tsv");
    const std::vector<MasterTsvRow> rows = reader.getRows(0);
    ASSERT_EQ(rows.size(), expected.size());
    // Gives the text a named column should have: empty where the row ends before it.
    const auto cellOr = [](const Cells& cells, size_t position) {
        return position < cells.size() ? cells[position] : std::string();
    };
    // Taken out of file order and with different widths: after the key, row 7 has one cell, row 3
    // three, row 22 four, and rows 23 and 11 five.
    for (const size_t kept : {size_t{7}, size_t{3}, size_t{22}, size_t{23}, size_t{11}}) {
        // Reading every key first means that the row read last is row 29 and never the kept one,
        // so cells remembered from another row would show up below.
        for (size_t row = 0; row < rows.size(); ++row)
            EXPECT_EQ(rows[row].getInt("id"), static_cast<int32_t>(row));
        // The columns are asked for as c, a, b, so the result may not depend on reading them from
        // left to right.
        EXPECT_EQ(rows[kept].getString("c"), cellOr(expected[kept], 3)) << kept;
        EXPECT_EQ(rows[kept].getString("a"), cellOr(expected[kept], 1)) << kept;
        EXPECT_EQ(rows[kept].getString("b"), cellOr(expected[kept], 2)) << kept;
    }
    // getCells() returns the whole row, including cells beyond the four columns of the header.
    for (size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row].getCells(), expected[row]) << row;
}

// Lines of every length around the reader's sixteen-byte steps, with blanks and TABs at their
// ends and CR before the feed, split as a trim of the whole line and a split at every TAB.
TEST_F(MasterLoaderColumnsTest, LinesAcrossSixteenByteStepsSplitAsTrimAndSplit) {
    // The plain version that the reader is measured against. Trimming takes TABs off the ends too,
    // so empty cells there vanish while those inside stay: a TAB, "a", two TABs, "b" and a blank
    // give "a", "" and "b". A line of blanks alone gives no cells, not one empty cell.
    const auto trimAndSplit = [](const std::string& line) {
        const char* blanks = " \t\r\n";
        const size_t first = line.find_first_not_of(blanks);
        if (first == std::string::npos)
            return Cells();
        const std::string trimmed = line.substr(first, line.find_last_not_of(blanks) - first + 1);
        Cells cells;
        size_t start = 0;
        for (size_t tab; (tab = trimmed.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(trimmed.substr(start, tab - start));
        cells.push_back(trimmed.substr(start));
        return cells;
    };
    // Each edge is tried before and after the line, which makes 36 files.
    const char* edges[] = {"", "\t", " ", "\t\t", " \t", "\r"};
    for (const char* before : edges) {
        for (const char* after : edges) {
            std::string file = "a\tb\n";
            std::vector<Cells> expected;
            // Lengths 0 to 40 fall below, on and beyond both 16 and 32, and the edges shift the
            // text further against those steps.
            for (size_t length = 0; length <= 40; ++length) {
                std::string line = before;
                // TABs go to positions 3, 10, 17, 24, 31 and 38, letters everywhere else. At
                // length 4 the TAB is the last character and is trimmed away unless it is the
                // start of more text.
                for (size_t i = 0; i < length; ++i)
                    line += i % 7 == 3 ? '\t' : static_cast<char>('a' + i % 26);
                line += after;
                // Odd lengths end in CR LF and even ones in LF. The expected cells are taken from
                // the line without its CR, since trimming removes it anyway.
                file += line + (length % 2 ? "\r\n" : "\n");
                expected.push_back(trimAndSplit(line));
            }
            // The last line has no line feed and must still come out as a row.
            file += std::string(before) + "last\tline" + after;
            expected.push_back(trimAndSplit(std::string(before) + "last\tline" + after));
            writeFile("lines.tsv", file);
            const MasterTsvReader reader = MasterTsvReader::open("lines.tsv");
            const std::vector<MasterTsvRow> rows = reader.getRows(0);
            // Lines of blanks count as rows, so every line written has its place and the indexes
            // of both lists agree.
            ASSERT_EQ(rows.size(), expected.size());
            for (size_t row = 0; row < rows.size(); ++row) {
                // A row without cells reads as an empty text when asked for a column.
                const std::string first = expected[row].empty() ? "" : expected[row][0];
                // The first cell first: it is read without splitting the row.
                EXPECT_EQ(rows[row].getString("a"), first) << row;
                EXPECT_EQ(rows[row].getCells(), expected[row]) << row;
            }
        }
    }
}

}  // namespace
