/*
 * Each test writes a small tab-separated file, loads it through one of the character tables and
 * checks what comes out, with most effort spent on short rows, repeated IDs and lookups that miss.
 * The row loader takes a callback or fills a single record, while the name and evolution lists are
 * singletons that must be loaded before they are queried. Both lists merge on reload: an entry the
 * new file names is replaced, and one it leaves out stays. The evolution list also holds
 * references to its recipes, so those tests check reference counts as well.
 */
#include "MasterTableTest.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/CharaEvolutionList.h"
#include "data/CharaNameList.h"
#include "data/MasterTsvReader.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using CharaMasterTablesTest = MasterTableTest;

TEST_F(CharaMasterTablesTest, LoaderCallsBackForWantedRowsInFileOrder) {
    // The rows are out of numeric order, IDs 9 and 5 come twice with different images, and 7 has
    // no second cell, so one file serves all the cases below.
    writeFile("chara_data.tsv", "charaID\timageID\n9\t90\n3\t30\n5\t50\n9\t91\n7\n5\t51\n");
    const struct {
        const char* name;
        std::vector<int32_t> wanted;
        // A repeated ID in the file gives a call for each of its rows, so wanting 5 and 9 yields
        // four calls, starting with {9, 90} because that row comes first.
        std::vector<std::pair<int32_t, int32_t>> calls;  // chara ID, imageID
    } cases[] = {
        {"FileOrderNotListOrder", {5, 9}, {{9, 90}, {5, 50}, {9, 91}, {5, 51}}},
        {"ListedTwiceStillOncePerRow", {3, 3}, {{3, 30}}},
        {"EmptyListNoCall", {}, {}},
        {"UnknownIDNoCall", {4}, {}},
        {"OneCellRowPassedOver", {7}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int32_t, int32_t>> calls;
        // Storing the ID passed in beside the image read from the row shows that the two belong
        // together.
        CharaDataLoader::load(c.wanted, [&calls](int32_t charaID, const MasterTsvRow& row) {
            calls.emplace_back(charaID, row.getInt("imageID"));
        });
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST_F(CharaMasterTablesTest, LoaderWithoutAFileNeverCallsBack) {
    int calls = 0;
    CharaDataLoader::load({1, 2}, [&calls](int32_t, const MasterTsvRow&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(CharaMasterTablesTest, LoadIntoFillsTheRecordAndTellsWhetherARowWasThere) {
    writeFile("chara_data.tsv", "charaID\timageID\n3\t30\n5\t50\n");
    CharaData* known = CharaData::create(5);
    EXPECT_TRUE(CharaDataLoader::loadInto(5, known));
    EXPECT_EQ(known->getImageID(), 50);
    CharaData* unknown = CharaData::create(4);
    EXPECT_FALSE(CharaDataLoader::loadInto(4, unknown));
    // The image ID is still 0 because no row for 4 was found to fill it.
    EXPECT_EQ(unknown->getImageID(), 0);
}

TEST_F(CharaMasterTablesTest, NameListGivesTheTextsOfANameID) {
    // Row 10 is complete, 11 has an ID alone, 12 has an empty name but a text, and 13 stops after
    // the name. A missing cell has to read as an empty string, just like an ID that is absent.
    writeFile("chara_name.tsv",
              "charaNameID\tcharaName\tcharaText\tcharaText2\n"
              "10\t炎の剣士\t剣を振るう\t二つ目\n"
              "11\n"
              "12\t\tonly text\n"
              "13\tshort\n");
    CharaNameList& names = CharaNameList::getInstance();
    names.load();
    EXPECT_EQ(names.getName(10), "炎の剣士");
    EXPECT_EQ(names.getDetailOne(10), "剣を振るう");
    EXPECT_EQ(names.getDetailTwo(10), "二つ目");
    EXPECT_EQ(names.getName(12), "");
    EXPECT_EQ(names.getDetailOne(12), "only text");
    EXPECT_EQ(names.getName(13), "short");
    EXPECT_EQ(names.getDetailOne(13), "");
    EXPECT_EQ(names.getName(11), "");
    EXPECT_EQ(names.getName(99), "");
    // Asking again checks that the first miss did not change the answer.
    EXPECT_EQ(names.getName(99), "");
}

TEST_F(CharaMasterTablesTest, NameListReloadKeepsEntriesTheFileLost) {
    CharaNameList& names = CharaNameList::getInstance();
    writeFile("chara_name.tsv", "charaNameID\tcharaName\n1\tone\n9\tnine\n");
    names.load();
    writeFile("chara_name.tsv", "charaNameID\tcharaName\n1\tuno\n");
    names.load();
    EXPECT_EQ(names.getName(1), "uno");
    EXPECT_EQ(names.getName(9), "nine");
}

TEST_F(CharaMasterTablesTest, EvolutionRecipeLeavesOutEmptyMaterials) {
    // Materials 11, 0, 11, -1, 30 become 11, 11, 30: zero and negative cells are dropped, the rest
    // close up in order, and a duplicate counts twice.
    writeFile("chara_evolution.tsv",
              "charaID\tevolution\tmaterial1\tmaterial2\tmaterial3\tmaterial4\tmaterial5\n"
              "101\t102\t11\t0\t11\t-1\t30\n"
              "200\t201\n");
    CharaEvolutionList& list = CharaEvolutionList::getInstance();
    list.load();
    const CharaEvolutionData* recipe = list.getData(101);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->getEvolutionCharaID(), 102);
    ASSERT_EQ(recipe->getMaterialCharaCount(), 3);
    EXPECT_EQ(recipe->getMaterialCharaID(0), 11);
    EXPECT_EQ(recipe->getMaterialCharaID(1), 11);
    EXPECT_EQ(recipe->getMaterialCharaID(2), 30);
    // A row without material cells is still a recipe, with a count of zero, unlike an unknown
    // character, which gives null.
    ASSERT_NE(list.getData(200), nullptr);
    EXPECT_EQ(list.getData(200)->getMaterialCharaCount(), 0);
}

TEST_F(CharaMasterTablesTest, EvolutionListHasNoRecipeForAnUnknownChara) {
    writeFile("chara_evolution.tsv", "charaID\tevolution\n101\t102\n");
    CharaEvolutionList& list = CharaEvolutionList::getInstance();
    list.load();
    EXPECT_EQ(list.getData(5), nullptr);
    // The second lookup would return non-null if the first had left an entry behind.
    EXPECT_EQ(list.getData(5), nullptr);
}

TEST_F(CharaMasterTablesTest, EvolutionLaterRowReplacesAndReleasesTheEarlier) {
    writeFile("chara_evolution.tsv", "charaID\tevolution\tmaterial1\n101\t102\t5\n101\t103\t6\n");
    CharaEvolutionList& list = CharaEvolutionList::getInstance();
    list.load();
    // Objects made during the load may still have a pending autorelease. Clearing the pool settles
    // it, so the count of 1 below is the list's own reference.
    engine::AutoreleasePool::getInstance()->clear();
    CharaEvolutionData* recipe = list.getData(101);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->getEvolutionCharaID(), 103);
    EXPECT_EQ(recipe->getMaterialCharaID(0), 6);
    EXPECT_EQ(recipe->getReferenceCount(), 1u);

    // A screen that keeps a recipe over a reload retains it; the list lets go of it.
    recipe->retain();
    writeFile("chara_evolution.tsv", "charaID\tevolution\n101\t104\n");
    list.load();
    engine::AutoreleasePool::getInstance()->clear();
    // The remaining reference is now the test's, since the list has dropped its own.
    EXPECT_EQ(recipe->getReferenceCount(), 1u);
    EXPECT_EQ(recipe->getEvolutionCharaID(), 103);
    // The reload puts a new object in the list and leaves the retained one at 103, so a holder
    // doesn't see its recipe change.
    EXPECT_EQ(list.getData(101)->getEvolutionCharaID(), 104);
    // Balances the retain above; without it the old recipe would leak.
    recipe->release();
}

TEST_F(CharaMasterTablesTest, EvolutionReloadKeepsRecipesTheFileLost) {
    CharaEvolutionList& list = CharaEvolutionList::getInstance();
    writeFile("chara_evolution.tsv", "charaID\tevolution\n1\t2\n9\t10\n");
    list.load();
    writeFile("chara_evolution.tsv", "charaID\tevolution\n1\t3\n");
    list.load();
    EXPECT_EQ(list.getData(1)->getEvolutionCharaID(), 3);
    ASSERT_NE(list.getData(9), nullptr);
    EXPECT_EQ(list.getData(9)->getEvolutionCharaID(), 10);
}

}  // namespace
