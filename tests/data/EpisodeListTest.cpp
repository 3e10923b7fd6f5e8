/*
 * The episode table is filled from a tab-separated file and read back by position, by area or
 * through the texts of a single episode. Numeric values are taken at load time, but texts are
 * looked up in the file each time they are asked for, so they follow later edits to it. Unlike a
 * merging table, each load starts over, and records live on only while something else holds a
 * reference. Most tests write the file, load, and compare the episode IDs in order.
 */
#include "data/EpisodeList.h"

#include "MasterTableTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows in the tests follow this column order and may stop early; cells they leave out read as zero
// or empty.
const char* kEpisodeHeader =
    "episode_id\tarea_id\timplemented\tcondision_category\tcondision_value\tpriority\t"
    "implemented_id\tcondition_text\tnot_implemented_text\treward_text\tstory_text";

class EpisodeListTest : public MasterTableTest {
protected:
    // Walking by index keeps file order and repeated zeros, so the result shows misplaced lines as
    // well as missing ones.
    std::vector<int32_t> episodeIDs() const {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < EpisodeList::getInstance().getDataQuantity(); ++i)
            ids.push_back(EpisodeList::getInstance().getData(i)->getEpsodeID());
        return ids;
    }
};

TEST_F(EpisodeListTest, EpisodeHoldsTheValuesOfItsLine) {
    // The first row gives its numeric columns different values wherever a mix-up of two columns
    // should show. The last stops after the implemented flag.
    writeLines("episode.tsv",
               {kEpisodeHeader, "3\t7\t1\t4\t5\t6\t2\tc\tn\tr\ts", "4\t8\t2\t0\t0\t1\t0",
                "5\t9\t0"});
    EpisodeList::getInstance().load();
    drain();  // the list keeps its own references
    ASSERT_EQ(EpisodeList::getInstance().getDataQuantity(), 3);

    const EpisodeData* episode = EpisodeList::getInstance().getData(0);
    EXPECT_EQ(episode->getEpsodeID(), 3);
    EXPECT_EQ(episode->getAreaID(), 7);
    EXPECT_TRUE(episode->getImplementedFlag());
    EXPECT_EQ(episode->getCondisionCategory(), 4);
    EXPECT_EQ(episode->getCondisionValue(), 5);
    EXPECT_EQ(episode->getPriority(), 6);
    EXPECT_EQ(episode->getImplementedID(), 2);
    EXPECT_TRUE(EpisodeList::getInstance().getData(1)->getImplementedFlag());  // any non-zero
    EXPECT_FALSE(EpisodeList::getInstance().getData(2)->getImplementedFlag());
}

TEST_F(EpisodeListTest, EveryLineAfterTheHeaderIsAnEpisode) {
    // A blank line and a line of one cell are episodes too, in their places.
    writeFile("episode.tsv", std::string(kEpisodeHeader) + "\n1\t11\n\n6\n2\t12\n \t\n3\t13");
    EpisodeList::getInstance().load();
    EXPECT_EQ(episodeIDs(), (std::vector<int32_t>{1, 0, 6, 2, 0, 3}));
    EXPECT_EQ(EpisodeList::getInstance().getData(1)->getAreaID(), 0);
    EXPECT_EQ(EpisodeList::getInstance().getData(2)->getAreaID(), 0);
}

TEST_F(EpisodeListTest, LoadStartsFromAnEmptyList) {
    writeLines("episode.tsv", {kEpisodeHeader, "1\t11", "2\t12", "3\t13"});
    EpisodeList::getInstance().load();
    writeLines("episode.tsv", {kEpisodeHeader, "4\t14", "2\t12"});
    EpisodeList::getInstance().load();
    // Episode 2 appears once and 1 and 3 are gone, so nothing is carried over from the first load.
    EXPECT_EQ(episodeIDs(), (std::vector<int32_t>{4, 2}));

    // This file lacks even a header, and loading it must still empty the list.
    writeFile("episode.tsv", "");
    EpisodeList::getInstance().load();
    EXPECT_EQ(EpisodeList::getInstance().getDataQuantity(), 0);
}

TEST_F(EpisodeListTest, EpisodeOfAnAreaIsTheFirstInFileOrder) {
    // Area 7 belongs to episodes 2 and 3, so the lookup has to give 2. Area 6 belongs to none and
    // gives null.
    writeLines("episode.tsv", {kEpisodeHeader, "1\t5", "2\t7", "3\t7"});
    EpisodeList::getInstance().load();
    const struct {
        int32_t areaID;
        int32_t episodeID;  // 0: none
    } cases[] = {{7, 2}, {5, 1}, {6, 0}};
    for (const auto& c : cases) {
        const EpisodeData* episode = EpisodeList::getInstance().getDataFromAreaID(c.areaID);
        if (c.episodeID == 0) {
            EXPECT_EQ(episode, nullptr) << c.areaID;
        } else {
            // A null here ends the test before the pointer is used on the next line.
            ASSERT_NE(episode, nullptr) << c.areaID;
            EXPECT_EQ(episode->getEpsodeID(), c.episodeID) << c.areaID;
        }
    }
}

TEST_F(EpisodeListTest, CopiedListOutlivesAReload) {
    writeLines("episode.tsv", {kEpisodeHeader, "1\t11", "2\t12"});
    EpisodeList::getInstance().load();
    // The copied vector holds its own references to the two episodes, which keeps them alive when
    // the list lets go of them. A plain pointer from the list would not have that protection
    // across a reload.
    const engine::Vector<EpisodeData*> copy = EpisodeList::getInstance().getDataList();
    writeLines("episode.tsv", {kEpisodeHeader, "9\t19"});
    EpisodeList::getInstance().load();
    // Any releases still pending are carried out now, so the checks below depend on the copy's
    // references alone.
    drain();
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy.at(0)->getEpsodeID(), 1);
    EXPECT_EQ(copy.at(1)->getAreaID(), 12);
    EXPECT_EQ(episodeIDs(), std::vector<int32_t>{9});
}

TEST_F(EpisodeListTest, TextsComeFromTheEpisodesOwnLine) {
    // Both rows have all four texts, differing only in the digit, so reading from the wrong line
    // would give a 1 where 2 is expected.
    writeLines("episode.tsv", {kEpisodeHeader, "1\t11\t1\t0\t0\t0\t0\t条件1\t未実装1\t報酬1\t物語1",
                               "2\t12\t1\t0\t0\t0\t0\t条件2\t未実装2\t報酬2\t物語2"});
    EpisodeList::getInstance().load();
    const EpisodeData* episode = EpisodeList::getInstance().getData(1);
    EXPECT_EQ(episode->getConditionText(), "条件2");
    EXPECT_EQ(episode->getNotImplementedText(), "未実装2");
    EXPECT_EQ(episode->getRewardText(), "報酬2");
    EXPECT_EQ(episode->getStoryText(), "物語2");
    // The general getter takes the column name from the header and must agree with the named
    // getter for the same column.
    EXPECT_EQ(episode->getText("reward_text"), "報酬2");
}

TEST_F(EpisodeListTest, TextsAreReadAnewFromTheFile) {
    writeLines("episode.tsv", {kEpisodeHeader, "1\t11\t1\t0\t0\t0\t0\t\t\t\t古い物語",
                               "2\t12\t1\t0\t0\t0\t0\t\t\t\t二つ目"});
    EpisodeList::getInstance().load();
    // These pointers stay usable to the end because the test rewrites the file without loading the
    // list again.
    const EpisodeData* first = EpisodeList::getInstance().getData(0);
    const EpisodeData* second = EpisodeList::getInstance().getData(1);

    // A short line before the episode's own one is walked over, not taken.
    writeLines("episode.tsv", {kEpisodeHeader, "", "1\t11\t1\t0\t0\t0\t0\t\t\t\t新しい物語"});
    // The new text appears without a reload, and the line is found by episode ID: it has moved
    // from the first place after the header to the second.
    EXPECT_EQ(first->getStoryText(), "新しい物語");
    EXPECT_EQ(second->getStoryText(), "");  // its line has gone
}

}  // namespace
