/*
 * Checks the rules behind a ring of team pages, the item kinds a stage can drop and whether a
 * stage counts as cleared. The ring tests run on plain page lists, while the drop and clear tests
 * need master tables or a loaded player and so use the ScreenTest fixture.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "data/UserData.h"
#include "menu/quest/TeamCheckRules.h"
#include "support/ScreenTest.h"

namespace {

using Page = TeamCheckRules::Page;

// The cases sit on both edges of each run of IDs; 0, 15 and -1 belong to no kind and give -1.
TEST(TeamCheckRulesTest, ItemKindsByID) {
    const struct {
        int32_t itemID, kind;
    } cases[] = {{0, -1}, {1, 0}, {2, 0}, {3, 1}, {8, 1}, {9, 2}, {10, 2},
                 {11, 3}, {12, 3}, {13, 4}, {14, 4}, {15, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TeamCheckRules::itemKind(c.itemID), c.kind) << c.itemID;
}

// The interval is half the width plus 316: 720 gives 360 + 316 = 676. Page 0 lies at x 300, so
// page 2 is at 300 + 2 * 676 = 1652.
TEST(TeamCheckRulesTest, PageIntervalKeepsTheFrameCentred) {
    EXPECT_EQ(TeamCheckRules::pageInterval(720), 676);
    EXPECT_EQ(TeamCheckRules::pageInterval(633), 632);  // 632.5 truncated
    EXPECT_EQ(TeamCheckRules::pageInterval(800), 716);
    EXPECT_FLOAT_EQ(TeamCheckRules::pageX(676, 2), 1652);
}

std::vector<int32_t> numbers(const std::deque<Page>& ring) {
    std::vector<int32_t> result;
    for (const Page& page : ring)
        result.push_back(page.number);
    return result;
}

std::deque<Page> ringOf(int32_t count) {
    std::deque<Page> ring;
    for (int32_t j = 0; j < count; ++j)
        ring.push_back({j, TeamCheckRules::pageX(676, j)});
    return ring;
}

// At index 0 the last page moves to the front, one interval left of 300; at the last index page 0
// moves behind the others. A single team is both first and last, and moving it would take it out
// of view.
TEST(TeamCheckRulesTest, FirstViewPutsANeighbourOnEachSide) {
    struct Case {
        const char* what;
        int32_t count, index;
        std::vector<int32_t> order;
        float movedX;  // x of the page that moved, or of page 0 when none did
    } const cases[] = {
        {"first of five", 5, 0, {4, 0, 1, 2, 3}, 300 - 676},
        {"last of five", 5, 4, {1, 2, 3, 4, 0}, 300 + 5 * 676},
        {"middle of five", 5, 2, {0, 1, 2, 3, 4}, 300},
        {"first of two", 2, 0, {1, 0}, 300 - 676},
        {"a single team stays in view", 1, 0, {0}, 300},
    };
    for (const Case& c : cases) {
        std::deque<Page> ring = ringOf(c.count);
        TeamCheckRules::arrangeRing(ring, c.index, 676);
        EXPECT_EQ(numbers(ring), c.order) << c.what;
        const bool movedFront = c.index == 0 && c.count > 1;
        const bool movedBack = !movedFront && c.index == c.count - 1 && c.count > 1;
        const float x = movedFront ? ring.front().x : movedBack ? ring.back().x : ring.front().x;
        EXPECT_FLOAT_EQ(x, c.movedX) << c.what;
    }
}

TEST(TeamCheckRulesTest, StepsCarryTheOuterPageAcross) {
    // Page 0 goes from 300 to one interval past page 2, 1652 + 676 = 2328. The first step back
    // undoes this, and the second puts page 2 at 300 - 676 = -376.
    std::deque<Page> ring = ringOf(3);
    TeamCheckRules::rotateToNext(ring, 676);
    EXPECT_EQ(numbers(ring), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_FLOAT_EQ(ring.back().x, 300 + 3 * 676);
    TeamCheckRules::rotateToPrevious(ring, 676);
    TeamCheckRules::rotateToPrevious(ring, 676);
    EXPECT_EQ(numbers(ring), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_FLOAT_EQ(ring.front().x, 300 - 676);
}

class TeamCheckDataTest : public testing_support::ScreenTest {};

TEST_F(TeamCheckDataTest, DropKindsOverEveryRowOfTheStage) {
    // An id column counts only with a weight above 0. Stage 7 gets kind 0 from ID 1, kind 4 from
    // 13 and, in its second row, kind 3 from 11; ID 5 falls out for its weight of 0 and 15 for
    // having no kind. The bare last row must add nothing.
    writeMaster("stage_item2.tsv",
                "stageID\tid1\tweight1\tid2\tweight2\tid10\tweight10\titem1\titem4\n"
                "7\t5\t0\t1\t3\t0\t9\t13\t0\n"
                "8\t9\t5\t0\t0\t0\t0\t0\t0\n"
                "7\t0\t0\t0\t0\t11\t1\t0\t15\n"
                "7\n");
    EXPECT_EQ(TeamCheckRules::dropKinds(7), (std::set<int32_t>{0, 3, 4}));
    EXPECT_EQ(TeamCheckRules::dropKinds(8), (std::set<int32_t>{2}));
    EXPECT_TRUE(TeamCheckRules::dropKinds(9).empty());
}

TEST_F(TeamCheckDataTest, ClearedByTheCategoryOfTheChosenArea) {
    UserData& user = UserData::getInstance();
    loadPlayerFixture("player.json");
    // Read from the fixture so that the story rows sit exactly at and just past the player's
    // progress.
    const int32_t progress = user.getClearedStage();
    user.mEpisodeMap[40].clear_stage = {4002};
    // Episodes are looked up through this pointer and not by the stage's own area: with null,
    // stage 4002 of area 40 is not cleared although the record of 40 lists it.
    const int32_t episodeArea = 40;
    const int32_t otherEpisodeArea = 41;
    struct Case {
        const char* what;
        int32_t category, stageID, stageAreaID;
        const int32_t* episodeAreaID;
        bool expected;
    } const cases[] = {
        {"story stage reached", 1, progress, 1, nullptr, true},
        {"story stage beyond", 1, progress + 1, 1, nullptr, false},
        {"episode stage cleared", 2, 4002, 40, &episodeArea, true},
        {"episode stage not cleared", 2, 4003, 40, &episodeArea, false},
        {"episode without a record", 2, 4002, 41, &otherEpisodeArea, false},
        {"no episode", 2, 4002, 40, nullptr, false},
        {"event area without a record", 3, 5001, 50, nullptr, false},
        {"other category", 4, 1, 1, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeamCheckRules::isStageCleared(c.category, c.stageID, c.stageAreaID,
                                                 c.episodeAreaID),
                  c.expected)
            << c.what;
}

}  // namespace
