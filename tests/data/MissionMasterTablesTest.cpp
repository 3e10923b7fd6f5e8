/*
 * Checks the two mission master tables, names and conditions, from a written TSV file to the texts
 * looked up by mission ID. The lists are singletons that keep their entries from one load to the
 * next, so a test sees its own rows laid over what was loaded before.
 */
#include "MasterTableTest.h"
#include "data/MissionDataList.h"
#include "data/MissionNameList.h"

namespace {

using MissionMasterTablesTest = MasterTableTest;

// The key is found by the column name missionIDd, here in second place.
TEST_F(MissionMasterTablesTest, KeyColumnFoundWhereverItStands) {
    writeFile("mission_name.tsv", "title\tmissionIDd\ttext\nクエスト\t301\t10回クリア\n");
    MissionNameList& names = MissionNameList::getInstance();
    names.load();
    EXPECT_EQ(names.getTitle(301), "クエスト");
    EXPECT_EQ(names.getDetail(301), "10回クリア");
}

TEST_F(MissionMasterTablesTest, HeaderWithoutTheKeyNameReadsTheFirstColumn) {
    // The header lacks missionIDd, and an unknown column reads as the first one, which holds the
    // key here. Row 302 has no third cell, so its detail is empty.
    writeFile("mission_name.tsv", "missionID\ttitle\ttext\n301\tクエスト\t10回クリア\n302\t短い\n");
    MissionNameList& names = MissionNameList::getInstance();
    names.load();
    EXPECT_EQ(names.getTitle(301), "クエスト");
    EXPECT_EQ(names.getDetail(301), "10回クリア");
    EXPECT_EQ(names.getTitle(302), "短い");
    EXPECT_EQ(names.getDetail(302), "");
}

TEST_F(MissionMasterTablesTest, UnknownMissionHasEmptyTexts) {
    writeFile("mission_name.tsv", "missionIDd\ttitle\ttext\n1\ta\tb\n");
    MissionNameList& names = MissionNameList::getInstance();
    names.load();
    EXPECT_EQ(names.getTitle(77), "");
    // Asked twice, since the first lookup must not change the answer of the second.
    EXPECT_EQ(names.getTitle(77), "");
    EXPECT_EQ(names.getDetail(77), "");
}

TEST_F(MissionMasterTablesTest, ReloadOverwritesOnlyTheMissionsOfTheFile) {
    MissionNameList& names = MissionNameList::getInstance();
    // Mission 1 stands twice in the file; the later row wins.
    writeFile("mission_name.tsv", "missionIDd\ttitle\ttext\n1\told\tx\n9\tnine\ty\n1\tlater\tz\n");
    names.load();
    EXPECT_EQ(names.getTitle(1), "later");
    writeFile("mission_name.tsv", "missionIDd\ttitle\ttext\n1\tnew\tw\n");
    names.load();
    EXPECT_EQ(names.getTitle(1), "new");
    EXPECT_EQ(names.getTitle(9), "nine");
    EXPECT_EQ(names.getDetail(9), "y");
}

TEST_F(MissionMasterTablesTest, ConditionsStayTexts) {
    writeFile("mission_data.tsv",
              "missionIDd\tconditions_type\tconditions_count\n5\tquest_clear\t010\n6\t3\n");
    MissionDataList& data = MissionDataList::getInstance();
    data.load();
    EXPECT_EQ(data.getType(5), "quest_clear");
    // Read as a number, 010 would lose its leading zero.
    EXPECT_EQ(data.getCount(5), "010");
    EXPECT_EQ(data.getType(6), "3");
    EXPECT_EQ(data.getCount(6), "");
    EXPECT_EQ(data.getType(7), "");
}

TEST_F(MissionMasterTablesTest, MissingFileLeavesTheListAsItWas) {
    MissionDataList& data = MissionDataList::getInstance();
    writeFile("mission_data.tsv", "missionIDd\tconditions_type\tconditions_count\n5\tt\t1\n");
    data.load();
    // The file still exists, but with no search path it can't be found.
    engine::FileUtils::getInstance()->setSearchPaths({});
    data.load();
    EXPECT_EQ(data.getType(5), "t");
}

}  // namespace
