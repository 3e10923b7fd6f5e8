/*
 * Writes small tab-separated tables, loads them for chosen action IDs and reads the records back.
 * Loading follows a chain: action rows name skills, skill rows name a text ID and, for
 * combinations, further skills, and the text IDs select the rows of names and descriptions. The
 * tables must be written before load is called, since that is when they are read. Lookups that
 * find nothing answer empty records, so the tests tell absent data by zero IDs, zero counts and
 * false flags.
 */
#include "battle/EnemyActionList.h"

#include "EnemyBattleTest.h"

#include <string>
#include <vector>

namespace {

// The rows below follow this column order, so "6\t106\t13\t3\t30" is skill 6 with name 106,
// function 13, option1 3 and option2 30, and the options it leaves out read 0.
constexpr const char* kSkillHeader =
    "eSkillID\teSkillNameID\teSkillFuncID\toption1\toption2\toption3\toption4\toption5";
constexpr const char* kNameHeader = "eSkillNameID\teSkillName\tdescription";

using EnemyActionListTest = EnemyBattleTest;

}  // namespace

TEST_F(EnemyActionListTest, ReadsEverySetTheHeaderNamesForTheRequestedActions) {
    // After the ID each set takes ten cells: parent, child, two options, order and five skills.
    // Row 1 therefore has cells for two of the three sets.
    writeLines("enemy_action.tsv",
               {actionHeader(3),
                // Set 1: a root with its columns; set 2: a child whose skill list ends at the
                // first 0; set 3 left out of the row, which ends early.
                "1\t-1\t2\t80\t20\t3\t5\t6\t0\t0\t0"
                "\t1\t9\t40\t0\t0\t5\t0\t7\t0\t0",
                "2\t-2\t0\t0\t0\t0\t8\t0\t0\t0\t0"});
    EnemyActionList list;
    list.load({1, 1});  // two enemies of the same script

    // Three, not six: asking for the same ID twice does not double its sets. The header decides
    // the count, so the set that the row never reaches is counted too.
    ASSERT_EQ(list.getEnemyActionSetDataCount(1), 3);
    // The accessor counts sets from 0 while the header counts from 1, so index 0 reads the columns
    // of set 1.
    const EnemyActionSetData root = list.getEnemyActionSetData(1, 0);
    EXPECT_EQ(root.getParent(), -1);
    EXPECT_EQ(root.getChild(), 2);
    EXPECT_EQ(root.getOption1(), 80);
    EXPECT_EQ(root.getOption2(), 20);
    EXPECT_EQ(root.getOrder(), 3);
    EXPECT_EQ((std::vector<int32_t>{root.getSkillID(0), root.getSkillID(1)}),
              (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(root.getSkillIDListCount(), 2);

    const EnemyActionSetData child = list.getEnemyActionSetData(1, 1);
    EXPECT_EQ(child.getParent(), 1);
    EXPECT_EQ(child.getChild(), 9);
    EXPECT_EQ(child.getSkillIDListCount(), 1);
    EXPECT_EQ(child.getSkillID(0), 5);
    // The row holds 0 and then 7 after the first skill, but the list ended at the 0. An index past
    // the list answers -1, not the cell's value.
    EXPECT_EQ(child.getSkillID(1), -1);

    const EnemyActionSetData empty = list.getEnemyActionSetData(1, 2);
    EXPECT_EQ(empty.getParent(), 0);
    EXPECT_EQ(empty.getChild(), 0);
    EXPECT_EQ(empty.getSkillIDListCount(), 0);

    EXPECT_EQ(list.getEnemyActionSetDataCount(2), 0) << "not requested";
    // An unknown ID or an index outside the sets gives the same zero record as an empty set. Only
    // the count tells the two apart.
    EXPECT_EQ(list.getEnemyActionSetData(1, 3).getParent(), 0) << "outside the sets";
    EXPECT_EQ(list.getEnemyActionSetData(1, -1).getSkillIDListCount(), 0);
}

TEST_F(EnemyActionListTest, RowsOfOneCellAreSkipped) {
    writeLines("enemy_action.tsv", {actionHeader(2), "1", "2\t-1"});
    EnemyActionList list;
    list.load({1, 2});
    EXPECT_EQ(list.getEnemyActionSetDataCount(1), 0);
    // The second cell is enough to keep a row. The count is again the header's two, though the row
    // fills just the parent of the first set.
    EXPECT_EQ(list.getEnemyActionSetDataCount(2), 2);
}

TEST_F(EnemyActionListTest, ColumnsTheHeaderLacksReadZero) {
    // No "order1" column and no fifth skill: neither may read the row's first cell (the ID).
    writeLines("enemy_action.tsv",
               {"actionID\tparent1\tchild1\toption1_1\toption1_2\tskill1_1\tskill1_2\tskill1_3\t"
                "skill1_4",
                "4\t-1\t0\t0\t0\t1\t2\t3\t5"});
    EnemyActionList list;
    list.load({4});
    ASSERT_EQ(list.getEnemyActionSetDataCount(4), 1);
    const EnemyActionSetData set = list.getEnemyActionSetData(4, 0);
    // Reading the first cell by mistake would give 4 here, the row's ID.
    EXPECT_EQ(set.getOrder(), 0);
    // The absent fifth column reads 0, which ends the list after four skills. Had it read the
    // first cell, the ID 4 would count as a fifth skill.
    EXPECT_EQ(set.getSkillIDListCount(), 4);
}

TEST_F(EnemyActionListTest, SkillAndNameColumnsTheHeaderLacksOrShortRowsReadEmpty) {
    // The set names skills 5 and 6, which makes load pick up their rows, and through those the
    // names 105 and 106.
    writeLines("enemy_action.tsv", {actionHeader(1), "1\t-1\t0\t0\t0\t0\t5\t6"});
    // No "eSkillFuncID" nor "option2"; skill 6 ends before its options.
    writeLines("enemy_skill.tsv", {"eSkillID\teSkillNameID\toption1\toption3\toption4\toption5",
                                   "5\t105\t11\t13\t14\t15", "6\t106"});
    // No "description"; name 106 ends after its ID.
    writeLines("enemy_skill_name.tsv", {"eSkillNameID\teSkillName", "105\tClaw", "106"});
    EnemyActionList list;
    list.load({1});

    // The absent option2 leaves a 0 at index 1, and the later options keep their places: 11, 0,
    // 13, 14, 15 and not 11, 13, 14, 15, 0.
    const struct {
        int32_t skillID;
        int32_t nameID;
        std::vector<int32_t> options;
    } skills[] = {{5, 105, {11, 0, 13, 14, 15}}, {6, 106, {0, 0, 0, 0, 0}}};
    for (const auto& c : skills) {
        const EnemySkillData skill = list.getEnemySkillData(c.skillID);
        // Without a function column the type falls back to None for both skills, whatever else
        // their rows hold.
        EXPECT_EQ(skill.getFuncType(), EnemySkillData::FuncType::None) << c.skillID;
        EXPECT_EQ(skill.getSkillNameID(), c.nameID) << c.skillID;
        std::vector<int32_t> options;
        for (int i = 0; i < EnemySkillData::kOptionCount; ++i)
            options.push_back(skill.getOption(i));
        EXPECT_EQ(options, c.options) << c.skillID;
    }
    const EnemySkillNameData claw = list.getEnemySkillNameData(105);
    EXPECT_EQ(claw.getName(), "Claw");
    EXPECT_FALSE(claw.getHasDescription());
    EXPECT_EQ(claw.getDescription(), "");
    const EnemySkillNameData bare = list.getEnemySkillNameData(106);
    EXPECT_FALSE(bare.getHasName());
    EXPECT_EQ(bare.getName(), "");
}

TEST_F(EnemyActionListTest, LoadsTheNamedSkillsThePartsOfCombinationsAndTheirNames) {
    // Only 5 and 6 are named by the action. Skills 11 and 12 come in as the parts of 5.
    writeLines("enemy_action.tsv", {actionHeader(1), "1\t-1\t0\t0\t0\t0\t5\t6"});
    writeLines("enemy_skill.tsv", {kSkillHeader,
                                   // 5 combines 11 and 12 (and nothing after the 0).
                                   "5\t105\t2\t11\t12\t0\t13", "6\t106\t13\t3\t30", "11\t111\t1",
                                   // A combination reached through a combination: its parts
                                   // stay out.
                                   "12\t112\t2\t21", "13\t113\t1", "21\t121\t1", "99\t199\t1"});
    writeLines("enemy_skill_name.tsv",
               {kNameHeader, "105\tCombined\tTwo at once", "106\tRage\t", "111\tClaw\tA claw",
                // No name but a description: a balloon only after it.
                "112\t\tIt braces itself", "121\tUnused\tUnused", "199\tUnused\tUnused"});
    EnemyActionList list;
    list.load({1});

    const EnemySkillData combined = list.getEnemySkillData(5);
    EXPECT_EQ(combined.getFuncType(), EnemySkillData::FuncType::Combination);
    EXPECT_EQ(combined.getSkillNameID(), 105);
    // All the options stay readable as written, including the 13 after the 0. The 0 only stops the
    // search for parts, so 13 is kept as a number but not loaded as a skill.
    const int32_t options[] = {11, 12, 0, 13, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(combined.getOption(i), options[i]) << i;
    // This 13 is the function ID in the third cell of skill 6 and has nothing to do with skill 13.
    EXPECT_EQ(list.getEnemySkillData(6).getFuncType(), EnemySkillData::FuncType::STUp);
    EXPECT_EQ(list.getEnemySkillData(6).getOption(1), 30);

    // Skill 13 stands after the terminating 0, 21 is a part of a part, and 99 is named by nobody,
    // so these three stay out although the table has rows for them.
    const struct {
        int32_t skillID;
        bool loaded;
    } skills[] = {{11, true}, {12, true}, {13, false}, {21, false}, {99, false}};
    for (const auto& c : skills) {
        // A skill that was not loaded answers an empty record with name ID 0. Every row in this
        // table has a nonzero name ID, so that value tells the two cases apart.
        EXPECT_EQ(list.getEnemySkillData(c.skillID).getSkillNameID() != 0, c.loaded) << c.skillID;
    }

    // Names follow the loaded skills: 121 belongs to skill 21 and 199 to skill 99, so both read
    // empty despite their rows. The two flags are independent, as 106 has only a name and 112 only
    // a description, and an empty cell counts as none.
    const struct {
        int32_t nameID;
        bool hasName;
        const char* name;
        bool hasDescription;
        const char* description;
    } names[] = {
        {105, true, "Combined", true, "Two at once"},
        {106, true, "Rage", false, ""},
        {111, true, "Claw", true, "A claw"},
        {112, false, "", true, "It braces itself"},
        {121, false, "", false, ""},
        {199, false, "", false, ""},
    };
    for (const auto& c : names) {
        const EnemySkillNameData name = list.getEnemySkillNameData(c.nameID);
        EXPECT_EQ(name.getHasName(), c.hasName) << c.nameID;
        EXPECT_EQ(name.getName(), c.name) << c.nameID;
        EXPECT_EQ(name.getHasDescription(), c.hasDescription) << c.nameID;
        EXPECT_EQ(name.getDescription(), c.description) << c.nameID;
    }
}

TEST_F(EnemyActionListTest, ANewWaveReplacesTheSetsAndKeepsEarlierSkills) {
    writeLines("enemy_action.tsv",
               {actionHeader(1), "1\t-1\t0\t0\t0\t0\t5", "2\t-1\t0\t0\t0\t0\t6"});
    writeLines("enemy_skill.tsv", {kSkillHeader, "5\t105\t1", "6\t106\t7\t50"});
    writeLines("enemy_skill_name.tsv", {kNameHeader, "105\tFirst\t", "106\tSecond\t"});
    EnemyActionList list;
    list.load({1});
    // The second load names action 2 alone, so the sets of action 1 go. Skill 5 and its name were
    // read by the first load and have to remain readable afterwards.
    list.load({2});

    EXPECT_EQ(list.getEnemyActionSetDataCount(1), 0);
    EXPECT_EQ(list.getEnemyActionSetDataCount(2), 1);
    EXPECT_EQ(list.getEnemySkillData(5).getSkillNameID(), 105);
    EXPECT_EQ(list.getEnemySkillData(6).getFuncType(), EnemySkillData::FuncType::Heal);
    EXPECT_EQ(list.getEnemySkillNameData(105).getName(), "First");
    EXPECT_EQ(list.getEnemySkillNameData(106).getName(), "Second");
}

TEST_F(EnemyActionListTest, MissingFilesAndUnknownIDsGiveEmptyRecords) {
    EnemyActionList list;
    // No table is written in this test, so load finds nothing to read. It must still return
    // normally and leave the accessors usable.
    list.load({1});
    EXPECT_EQ(list.getEnemyActionSetDataCount(1), 0);
    const EnemySkillData skill = list.getEnemySkillData(5);
    EXPECT_EQ(skill.getFuncType(), EnemySkillData::FuncType::None);
    EXPECT_EQ(skill.getSkillNameID(), 0);
    EXPECT_EQ(skill.getOption(0), 0);
    const EnemySkillNameData name = list.getEnemySkillNameData(5);
    EXPECT_FALSE(name.getHasName());
    EXPECT_FALSE(name.getHasDescription());
}
