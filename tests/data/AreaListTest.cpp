/*
 * Writes small tab-separated master files and checks what the area and name lists make of them. A
 * test puts its rows on disk first, since load() and create() read the file at the time of the
 * call. AreaList and the two name lists are shared instances that gather rows over several loads,
 * later rows replacing earlier ones of the same ID; AreaStageData reads its file anew for each
 * record.
 */
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/AreaStageData.h"
#include "data/StageNameList.h"

#include "MasterTableTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Type = AreaData::PlayConditionType;

class AreaListTest : public MasterTableTest {};

// Eighteen columns: five plain ones, four condition types and nine condition values. A row may
// stop early; the condition cells it lacks read as None and zero.
const char* kAreaHeader =
    "areaID\tareaNameID\ticonID\tcategory\tpriority\tplay_condition_type1\tplay_condition_type2\t"
    "play_condition_type3\tplay_condition_type4\tplay_condition_value1\tplay_condition_value2\t"
    "play_condition_value3\tplay_condition_value4\tplay_condition_value5\tplay_condition_value6\t"
    "play_condition_value7\tplay_condition_value8\tplay_condition_value9";

// The two name lists read their files by the same rule.
struct NameListCase {
    const char* name;
    const char* file;
    const char* header;
    // std::function hides which singleton is behind a case, so one loop can drive both lists.
    std::function<void()> load;
    std::function<std::string(int32_t)> getName;
};

std::vector<NameListCase> nameListCases() {
    return {
        {"AreaNameList", "area_name.tsv", "areaNameID\tareaName",
         [] { AreaNameList::getInstance().load(); },
         [](int32_t id) { return AreaNameList::getInstance().getName(id); }},
        {"StageNameList", "stage_name.tsv", "stageNameID\tstageName",
         [] { StageNameList::getInstance().load(); },
         [](int32_t id) { return StageNameList::getInstance().getName(id); }},
    };
}

TEST_F(AreaListTest, NameListsAddAndReplaceNamesAcrossLoads) {
    for (const NameListCase& c : nameListCases()) {
        // ID 2 appears twice so that row order decides, and ID 3 is missing from the second file,
        // so its name can only come from this load.
        writeLines(c.file, {c.header, "1\t始まりの森", "2\t古い名前", "2\t湖の神殿", "3\t消える名前"});
        c.load();
        EXPECT_EQ(c.getName(1), "始まりの森") << c.name;
        EXPECT_EQ(c.getName(2), "湖の神殿") << c.name << ": a later row replaces";
        EXPECT_EQ(c.getName(99), "") << c.name;

        writeLines(c.file, {c.header, "1\t新しい森", "4\t火山"});
        c.load();
        EXPECT_EQ(c.getName(1), "新しい森") << c.name;
        EXPECT_EQ(c.getName(3), "消える名前") << c.name << ": a load does not empty the list";
        EXPECT_EQ(c.getName(4), "火山") << c.name;
    }
}

TEST_F(AreaListTest, RecordHoldsTheColumnsOfItsRow) {
    // The cells after 5 are types 2, 10, 3, 1 and values 100, 1, 3, five zeros, 4. The 4 shows
    // that the ninth value is read and that the zeros before it keep their places.
    writeLines("area_data.tsv",
               {kAreaHeader, "7\t70\t12\t2\t5\t2\t10\t3\t1\t100\t1\t3\t0\t0\t0\t0\t0\t4"});
    AreaList::getInstance().load();
    drain();  // the list keeps its own reference

    const AreaData* area = AreaList::getInstance().getData(7);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getAreaNameID(), 70);
    EXPECT_EQ(area->getIconID(), 12);
    EXPECT_EQ(area->getCategory(), 2);
    EXPECT_EQ(area->getPriority(), 5);
    EXPECT_EQ(area->getPlayConditionTypes(),
              (std::vector<Type>{Type::StageClear, Type::ElementSet, Type::LeaderChara,
                                 Type::ComingSoon}));
    EXPECT_EQ(area->getPlayConditionValues(), (std::vector<int32_t>{100, 1, 3, 0, 0, 0, 0, 0, 4}));
}

// 13 and -1 lie outside the labelled types and must still give a string, not null; EXPECT_STREQ
// tells the two apart.
TEST(AreaDataTest, ConditionTypesHaveTheirLogLabels) {
    const struct {
        int32_t type;
        const char* label;
    } cases[] = {{0, "条件なし"},
                 {1, "CommingSoon"},
                 {2, "ステージクリア"},
                 {3, "リーダーキャラ"},
                 {4, "キャラを所持"},
                 {5, "キャラグループ"},
                 {6, "アイテム使用"},
                 {7, "最大レアリティ"},
                 {8, "合計攻撃力"},
                 {9, "指定レアリティ"},
                 {10, "指定属性"},
                 {11, "最大コスト"},
                 {12, "キャラ指定"},
                 {13, ""},
                 {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_STREQ(AreaData::getPlayConditionLabel(static_cast<Type>(c.type)), c.label) << c.type;
    }
}

// A caller can index four types and nine values for either row: row 2 stops after iconID and still
// fills both lists.
TEST_F(AreaListTest, ConditionListsAlwaysHaveFourTypesAndNineValues) {
    // All zeros, and a short row whose condition cells are missing, both give None and zeros.
    writeLines("area_data.tsv",
               {kAreaHeader, "1\t10\t1\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0", "2\t20\t2"});
    AreaList::getInstance().load();
    for (int32_t id : {1, 2}) {
        const AreaData* area = AreaList::getInstance().getData(id);
        ASSERT_NE(area, nullptr) << id;
        EXPECT_EQ(area->getPlayConditionTypes(), std::vector<Type>(4, Type::None)) << id;
        EXPECT_EQ(area->getPlayConditionValues(), std::vector<int32_t>(9, 0)) << id;
    }
}

// Area 2 goes from 20 to 21 within one file and to 22 with the next load; area 1, absent from the
// second file, keeps 10.
TEST_F(AreaListTest, LaterRowAndLaterLoadReplaceOnlyTheirAreas) {
    writeLines("area_data.tsv", {kAreaHeader, "1\t10", "2\t20", "2\t21"});
    AreaList::getInstance().load();
    ASSERT_NE(AreaList::getInstance().getData(2), nullptr);
    EXPECT_EQ(AreaList::getInstance().getData(2)->getAreaNameID(), 21);

    writeLines("area_data.tsv", {kAreaHeader, "2\t22", "3\t30"});
    AreaList::getInstance().load();
    drain();
    ASSERT_NE(AreaList::getInstance().getData(1), nullptr);
    EXPECT_EQ(AreaList::getInstance().getData(1)->getAreaNameID(), 10);
    EXPECT_EQ(AreaList::getInstance().getData(2)->getAreaNameID(), 22);
    EXPECT_EQ(AreaList::getInstance().getData(3)->getAreaNameID(), 30);
}

// An ID without a row gives null, so a caller has to check the pointer before using it.
TEST_F(AreaListTest, AreaWithoutRowIsNull) {
    writeLines("area_data.tsv", {kAreaHeader, "1\t10"});
    AreaList::getInstance().load();
    EXPECT_EQ(AreaList::getInstance().getData(2), nullptr);
    EXPECT_EQ(AreaList::getInstance().getData(0), nullptr);
}

TEST_F(AreaListTest, MissingFileLeavesTheListAsItWas) {
    writeLines("area_data.tsv", {kAreaHeader, "1\t10"});
    AreaList::getInstance().load();
    // A load that finds no rows must not clear what an earlier load read.
    writeFile("area_data.tsv", "");
    AreaList::getInstance().load();
    ASSERT_NE(AreaList::getInstance().getData(1), nullptr);
    EXPECT_EQ(AreaList::getInstance().getData(1)->getAreaNameID(), 10);
}

TEST_F(AreaListTest, AreaStagesComeInFileOrder) {
    // Rows of the areas are interleaved: area 1 has to collect 1001, 1002, 1003 from rows 1, 3 and
    // 6 in that order.
    writeLines("area_stage.tsv",
               {"areaID\tstageID", "1\t1001", "2\t2001", "1\t1002", "3\t3001", "2\t2002",
                "1\t1003"});
    const struct {
        int32_t areaID;
        std::vector<int32_t> stages;
    } cases[] = {
        {1, {1001, 1002, 1003}},
        {2, {2001, 2002}},
        {3, {3001}},
        {4, {}},
    };
    for (const auto& c : cases) {
        // Area 4 has no row and still gets a record, with count 0 rather than null.
        const AreaStageData* stages = AreaStageData::create(c.areaID);
        ASSERT_NE(stages, nullptr) << c.areaID;
        EXPECT_EQ(stages->getStageCount(), static_cast<int32_t>(c.stages.size())) << c.areaID;
        EXPECT_EQ(stages->getStageIDList(), c.stages) << c.areaID;
        for (size_t i = 0; i < c.stages.size(); ++i)
            EXPECT_EQ(stages->getStageID(static_cast<int32_t>(i)), c.stages[i]) << c.areaID;
    }
}

// Nothing is cached between calls: the second create() sees the added row, while the earlier
// record keeps the single stage it read.
TEST_F(AreaListTest, AreaStagesAreReadAnewForEveryRecord) {
    writeLines("area_stage.tsv", {"areaID\tstageID", "1\t1001"});
    const AreaStageData* before = AreaStageData::create(1);
    writeLines("area_stage.tsv", {"areaID\tstageID", "1\t1001", "1\t1002"});
    const AreaStageData* after = AreaStageData::create(1);
    EXPECT_EQ(before->getStageIDList(), std::vector<int32_t>{1001});
    EXPECT_EQ(after->getStageIDList(), (std::vector<int32_t>{1001, 1002}));
}

// Writes no area_stage.tsv, so it relies on the fixture starting without one from another test.
TEST_F(AreaListTest, AreaStagesOfAMissingFileAreEmpty) {
    const AreaStageData* stages = AreaStageData::create(1);
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->getStageCount(), 0);
}

}  // namespace
