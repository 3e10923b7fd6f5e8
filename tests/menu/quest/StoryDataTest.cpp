/*
 * Checks how a story is looked up in story.tsv by stage and position, and how having seen it is
 * remembered in the user data. Each test writes its own table before it creates a story.
 */
#include <gtest/gtest.h>

#include "data/UserData.h"
#include "menu/quest/StoryData.h"
#include "support/ScreenTest.h"

namespace {

class StoryDataTest : public testing_support::ScreenTest {};

TEST_F(StoryDataTest, TheFirstRowOfTheStageAndPositionByColumnName) {
    // The columns are out of order with an extra one among them, so only lookup by header name
    // passes. Story 14 repeats stage 101, position 1 and must lose to the earlier 12; the last row
    // ends before its stage column and must not disturb the lookup.
    writeMaster("story.tsv",
                "text\tposition\tid\textra\tstage_id\tbg_id\n"
                "before<t>the fight\t1\t12\tx\t101\t3\n"
                "after\t2\t13\tx\t101\t4\n"
                "second prologue\t1\t14\tx\t101\t5\n"
                "\t1\t15\n");
    struct Case {
        int32_t stageID, position, id, backgroundID;
        const char* text;
    } const cases[] = {
        {101, 1, 12, 3, "before<t>the fight"},
        {101, 2, 13, 4, "after"},
    };
    for (const Case& c : cases) {
        StoryData* story = StoryData::create(c.stageID, c.position);
        ASSERT_NE(story, nullptr) << c.stageID << "/" << c.position;
        EXPECT_EQ(story->getID(), c.id);
        EXPECT_EQ(story->getStageID(), c.stageID);
        EXPECT_EQ(story->getPosition(), c.position);
        EXPECT_EQ(story->getBackgroundID(), c.backgroundID);
        EXPECT_EQ(story->getText(), c.text);
    }
    EXPECT_EQ(StoryData::create(101, 3), nullptr);
    EXPECT_EQ(StoryData::create(102, 1), nullptr);

    // Read anew at every call.
    writeMaster("story.tsv", "id\tstage_id\tposition\n21\t102\t1\n");
    // Columns absent from the table read as 0 or empty text instead of making the creation fail.
    StoryData* shortRow = StoryData::create(102, 1);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_EQ(shortRow->getBackgroundID(), 0);
    EXPECT_EQ(shortRow->getText(), "");
    EXPECT_EQ(StoryData::create(101, 1), nullptr);
}

TEST_F(StoryDataTest, SeenFlagsAreKeyedByTheStoryNotTheStage) {
    writeMaster("story.tsv", "id\tstage_id\tposition\n12\t101\t1\n13\t101\t2\n");
    StoryData* prologue = StoryData::create(101, 1);
    StoryData* epilogue = StoryData::create(101, 2);
    ASSERT_NE(prologue, nullptr);
    ASSERT_NE(epilogue, nullptr);
    EXPECT_FALSE(prologue->isSeen());
    // The key ends in the story's ID, 12. Keyed by stage 101, seeing the prologue would mark the
    // epilogue as seen too.
    prologue->setSeen();
    EXPECT_TRUE(UserData::getInstance().getBool("story_show_12", false));
    EXPECT_FALSE(UserData::getInstance().getBool("story_show_101", false));
    EXPECT_FALSE(epilogue->isSeen());
}

}  // namespace
