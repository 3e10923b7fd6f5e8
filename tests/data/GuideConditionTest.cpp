/*
 * Checks when a guide condition matches, how guides are read from guide.tsv, and how their showed
 * flags pass through the local data and back. The file tests write rows under kHeader, let user
 * load them and look at the list, often through guides(). The flags take the path of setShowed(),
 * saveShowFlags() and the stored map, and a later loadGuideConditions() picks them up again, so
 * the map is filled before the guides are loaded.
 */
#include "data/GuideCondition.h"
#include "data/UserData.h"

#include "support/PlayerDataTest.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class GuideConditionTest : public PlayerDataTest {
protected:
    // (guide ID, showed) of the list, in order.
    std::vector<std::pair<int32_t, bool>> guides() const {
        // Pairs in a vector let one comparison check order, count and flags together, and two
        // guides with the same ID stay two entries.
        std::vector<std::pair<int32_t, bool>> result;
        for (const UserData::GuideCondition* guide : user.getGuideConditions())
            result.emplace_back(guide->getGuideID(), guide->getShowed());
        return result;
    }

    // Tests go on using this reference after restart(), so getInstance() has to keep handing out
    // the same object.
    UserData& user = UserData::getInstance();
};

// The header ends in LF, so rows can be appended to it directly.
constexpr const char* kHeader =
    "guide_id\tcleared_stage_id\tnot_clear_stage_id\timage_id\tonce_display\tstart_date\tend_date\n";

TEST_F(GuideConditionTest, MatchesInsideTheInclusiveStageRangeAndTheDateWindow) {
    UserData::GuideCondition* guide = UserData::GuideCondition::create(
        3, 10, 20, 13, false, "2016-11-01 00:00:00", "2016-12-31 23:59:59");
    // One thing varies at a time: five stages on a date inside the window, then stage 15 on dates
    // outside it. Both 10 and 20 match, though the second bound is the "not clear" stage. The last
    // date is one second past the end.
    const struct {
        int32_t clearedStage;
        const char* now;
        bool match;
    } cases[] = {
        {9, "2016-12-01 12:00:00", false},
        {10, "2016-12-01 12:00:00", true},
        {15, "2016-12-01 12:00:00", true},
        {20, "2016-12-01 12:00:00", true},
        {21, "2016-12-01 12:00:00", false},
        {15, "2016-10-31 12:00:00", false},
        {15, "2017-01-01 00:00:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guide->isMatch(c.clearedStage, c.now), c.match) << c.clearedStage << " " << c.now;
}

TEST_F(GuideConditionTest, ClockAndPlayerProgressDecideTheMatchByDefault) {
    UserData::GuideCondition* running =
        UserData::GuideCondition::create(1, 10, 20, 11, true, "2016-01-01 00:00:00", "2030-01-01 00:00:00");
    UserData::GuideCondition* ended =
        UserData::GuideCondition::create(2, 10, 20, 12, true, "2015-01-01 00:00:00", "2016-01-01 00:00:00");
    // Stage 15 lies within 10 to 20 for both guides, so only their date windows tell them apart.
    user.setClearedStage(15);
    EXPECT_TRUE(running->isMatch());
    EXPECT_FALSE(ended->isMatch());
    // Given a stage alone, the guide still takes the date from the clock: 10 and 20 are in range,
    // yet the ended window refuses them too.
    for (int32_t stage : {0, 10, 20, 1000})
        EXPECT_FALSE(ended->isMatch(stage)) << stage;
    // 21 is one past the upper bound, so progress alone turns the match off.
    user.setClearedStage(21);
    EXPECT_FALSE(running->isMatch());
}

TEST_F(GuideConditionTest, LoadReadsEveryColumnInFileOrder) {
    // ID 7 stands before 2 to show that the list keeps the file order and is not sorted by ID.
    writeMaster("guide.tsv", std::string(kHeader) +
                                 "7\t3\t30\t12\t1\t2016-01-01 00:00:00\t2030-01-01 00:00:00\n"
                                 "2\t0\t5\t4\t0\ta\tb\n");
    user.loadGuideConditions();
    ASSERT_EQ(user.getGuideConditions().size(), 2u);
    const UserData::GuideCondition* first = user.getGuideConditions().at(0);
    EXPECT_EQ(first->getGuideID(), 7);
    EXPECT_EQ(first->getClearedStageID(), 3);
    EXPECT_EQ(first->getNotClearStageID(), 30);
    EXPECT_EQ(first->getImageID(), 12);
    EXPECT_TRUE(first->getOnceDisplay());
    EXPECT_EQ(first->getStartDate(), "2016-01-01 00:00:00");
    EXPECT_EQ(first->getEndDate(), "2030-01-01 00:00:00");
    EXPECT_FALSE(user.getGuideConditions().at(1)->getOnceDisplay());
    EXPECT_EQ(guides(), (std::vector<std::pair<int32_t, bool>>{{7, false}, {2, false}}));
}

TEST_F(GuideConditionTest, ShowedFlagsSurviveARestart) {
    writeMaster("guide.tsv", std::string(kHeader) + "1\t0\t9\t1\t0\ta\tb\n3\t0\t9\t3\t0\ta\tb\n4\t0\t9\t4\t1\ta\tb\n");
    user.loadGuideConditions();
    user.getGuideConditions().at(1)->setShowed(true);
    user.saveShowFlags();
    // No saveLocalData() was called, so saveShowFlags() itself must have brought the flag to
    // storage. initLocalData() empties the map, which leaves the stored text as the source of the
    // flag.
    restart();
    user.initLocalData();
    user.loadLocalData();
    user.loadGuideConditions();
    EXPECT_EQ(guides(), (std::vector<std::pair<int32_t, bool>>{{1, false}, {3, true}, {4, false}}));
}

TEST_F(GuideConditionTest, EveryLineIsAGuideAndTwoLinesOfOneIDShareTheirFlag) {
    // The empty line in the middle is not skipped: it becomes a guide whose numbers are 0.
    writeMaster("guide.tsv", std::string(kHeader) + "5\t0\t9\t1\t0\ta\tb\n\n5\t0\t9\t2\t0\ta\tb\n");
    user.setBool("guide_show_5", true);
    user.loadGuideConditions();
    EXPECT_EQ(guides(), (std::vector<std::pair<int32_t, bool>>{{5, true}, {0, false}, {5, true}}));
    EXPECT_EQ(user.getGuideConditions().at(1)->getNotClearStageID(), 0);

    // The later line is written last.
    user.getGuideConditions().at(0)->setShowed(true);
    user.getGuideConditions().at(2)->setShowed(false);
    user.saveShowFlags();
    // With true as the default, false can only come from a stored value.
    EXPECT_FALSE(user.getBool("guide_show_5", true));
}

}  // namespace
