/*
 * Checks the rules behind the quest lists: which areas are open, which badge a cell wears, how
 * cells are sorted, how time left is written and what a stage costs. Most of these rules are
 * functions of plain numbers and run as tables of cases without any screen. The tests on
 * QuestRulesScreenTest need more, as they read localized texts, the engine clock or a loaded area
 * table. Where a case has a text, it is printed on failure to tell which row broke.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/AreaList.h"
#include "engine/Clock.h"
#include "framework/LocalizeString.h"
#include "menu/quest/QuestRules.h"
#include "support/ScreenTest.h"

namespace {

using Badge = QuestRules::Badge;

// Stage counts of areas 1, 2, …; every area beyond the list has none.
QuestRules::StageCountOf areas(std::vector<int32_t> counts) {
    // The counts are captured by copy because the parameter is gone by the time the rules call the
    // function. Area IDs start at 1 and the vector at 0, hence the shift by one; an ID of 0 or
    // less has no stages either.
    return [counts](int32_t areaID) {
        return areaID >= 1 && areaID <= static_cast<int32_t>(counts.size())
                   ? counts[static_cast<size_t>(areaID - 1)]
                   : 0;
    };
}

struct AreaCountCase {
    const char* what;
    std::vector<int32_t> stageCounts;
    int32_t progress;
    int32_t expected;
};

// An area opens once the stages of the areas before it are cleared. With {3, 4, 5}, progress 2 is
// inside area 1, while 3 uses it up and opens area 2. Progress 12 clears everything but still
// gives 3, as area 4 has no stages. The first area without stages ends the count, so {3, 0, 5}
// gives 1 although area 3 has stages.
TEST(QuestRulesTest, CountsTheAreasOpenAtTheProgress) {
    const AreaCountCase cases[] = {
        {"new player", {3, 4, 5}, 0, 1},
        {"inside the first area", {3, 4, 5}, 2, 1},
        {"first area exactly cleared", {3, 4, 5}, 3, 2},
        {"inside the last area", {3, 4, 5}, 11, 3},
        {"every stage cleared", {3, 4, 5}, 12, 3},
        {"beyond every stage", {3, 4, 5}, 500, 3},
        {"no first area", {}, 0, 0},
        {"first area without stages", {0, 4}, 0, 0},
        {"an area without stages ends the story", {3, 0, 5}, 3, 1},
    };
    for (const AreaCountCase& c : cases)
        EXPECT_EQ(QuestRules::countAreas(c.progress, areas(c.stageCounts)), c.expected) << c.what;
}

// Each entry includes its own area: 3, then 3 + 4 = 7, then 7 + 5 = 12.
TEST(QuestRulesTest, CumulativeStageCountsAddUpTheAreasInOrder) {
    EXPECT_EQ(QuestRules::cumulativeStageCounts(3, areas({3, 4, 5})),
              (std::vector<int32_t>{3, 7, 12}));
    EXPECT_TRUE(QuestRules::cumulativeStageCounts(0, areas({3})).empty());
}

// Progress that reaches the cumulative count wins and gives Cleared, whatever stage was started
// last. Otherwise the last stage decides: progress 5 with last stage 5 is New, but progress 4 with
// last stage 5 has no badge, since the player already looked at the stage that is open now.
TEST(QuestRulesTest, AreaBadge) {
    struct Case {
        int32_t progress, cumulative, lastStageID;
        Badge expected;
    } const cases[] = {
        {7, 7, 0, Badge::Cleared},   // exactly cleared
        {9, 7, 20, Badge::Cleared},  // cleared wins over a later last stage
        {0, 3, 0, Badge::New},       // new player
        {5, 7, 5, Badge::New},
        {4, 7, 5, Badge::None},  // the last stage started lies beyond the progress
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuestRules::areaBadge(c.progress, c.cumulative, c.lastStageID), c.expected)
            << c.progress << " " << c.cumulative << " " << c.lastStageID;
    }
}

// The rule compares list lengths with the stage count, the cleared list before the started one.
// The lengths must be equal: {1, 1, 2} holds three entries for two stages and stays New, as
// duplicates are not removed. With a stage count of 0 the empty lists would match too, yet the
// badge is New.
TEST(QuestRulesTest, EventBadge) {
    struct Case {
        const char* what;
        std::vector<int32_t> cleared, started;
        int32_t stageCount;
        Badge expected;
    } const cases[] = {
        {"every stage cleared", {1, 2}, {}, 2, Badge::Cleared},
        {"cleared before started", {1, 2}, {1, 2}, 2, Badge::Cleared},
        {"every stage started", {1}, {1, 2}, 2, Badge::None},
        {"some started", {}, {1}, 2, Badge::New},
        {"nothing yet", {}, {}, 2, Badge::New},
        {"no stages: empty lists are not full", {}, {}, 0, Badge::New},
        {"more entries than stages", {1, 1, 2}, {}, 2, Badge::New},
    };
    for (const Case& c : cases) {
        UserData::EventStage stage;
        stage.clear_stage = c.cleared;
        stage.selected_stage = c.started;
        EXPECT_EQ(QuestRules::eventBadge(stage, c.stageCount), c.expected) << c.what;
    }
}

// The implemented ID caps what can be played, and 0 means no cap. With 5 stages, 2 cleared and a
// cap of 3, one more can be played, so the badge is New; with 3 cleared nothing is left to play,
// but the episode is not complete, so there is none.
TEST(QuestRulesTest, EpisodeBadge) {
    struct Case {
        const char* what;
        int32_t stageCount, cleared, implementedID;
        Badge expected;
    } const cases[] = {
        {"no stages, none cleared", 0, 0, 0, Badge::Cleared},
        {"all cleared", 5, 5, 0, Badge::Cleared},
        {"all cleared, some implemented", 5, 5, 3, Badge::Cleared},
        {"playable stages left", 5, 2, 0, Badge::New},
        {"implemented stages left", 5, 2, 3, Badge::New},
        {"implemented stages all cleared", 5, 3, 3, Badge::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuestRules::episodeBadge(c.stageCount, c.cleared, c.implementedID), c.expected)
            << c.what;
    }
}

// Smaller priorities come first: 505 has 0, then 504 and 502 share 1, then 503 and 501 share 2.
// Within a tie the larger ID leads.
TEST(QuestRulesTest, EventAreasGoByPriorityThenLargerAreaFirst) {
    const std::map<int32_t, int32_t> priorities{{501, 2}, {502, 1}, {503, 2}, {504, 1}, {505, 0}};
    std::vector<int32_t> ids{501, 502, 503, 504, 505};
    QuestRules::sortEventAreas(ids, [&](int32_t id) { return priorities.at(id); });
    EXPECT_EQ(ids, (std::vector<int32_t>{505, 504, 502, 503, 501}));
}

TEST(QuestRulesTest, EpisodeSortExchangesOnlyGreaterPrioritiesAndIsNotStable) {
    // 1 and 2 share a priority; the exchanges that move 3 forward also turn their order round.
    const std::map<int32_t, int32_t> priorities{{1, 5}, {2, 5}, {3, 1}, {4, 9}};
    std::vector<int32_t> ids{1, 2, 3, 4};
    QuestRules::sortEpisodes(ids, [&](int32_t id) { return priorities.at(id); });
    // 3 trades places with 1 directly, which leaves 2 in the middle and 1 behind it. Moving 3
    // forward one neighbour at a time would give {3, 1, 2, 4} instead, so replacing the algorithm
    // with a stable sort changes what the player sees.
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 2, 1, 4}));

    // Equal priorities are not exchanged, so a list with a single priority keeps its order.
    std::vector<int32_t> equal{7, 8, 9};
    QuestRules::sortEpisodes(equal, [](int32_t) { return 0; });
    EXPECT_EQ(equal, (std::vector<int32_t>{7, 8, 9}));
}

// Adds the texts that the time string is put together from; the campaign and priority tests share
// the fixture for the clock and the table files.
class QuestRulesScreenTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        writeMaster("localize_ja.txt",
                    "\"quest/left_time\" = \"残り\";\n\"quest/day_and\" = \"日と\";\n"
                    "\"quest/hour\" = \"時間\";\n\"quest/minute\" = \"分\";\n"
                    "\"quest/second\" = \"秒\";\n\"quest/finish\" = \"終了\";\n");
        vlt::LocalizeString::getInstance()->load();
    }
    // The event counts as received at this moment, so left is the number of seconds it still runs;
    // 0 or less makes an event that has ended.
    static UserData::AreaEvent event(int32_t type, std::vector<int32_t> areaIDs, int32_t left) {
        return UserData::AreaEvent{type, std::move(areaIDs), left,
                                   static_cast<int32_t>(engine::Clock::now())};
    }
};

// Only the larger units are shown and the rest is cut off, not rounded. 90061 seconds are 1 day, 1
// hour, 1 minute and 1 second, so with 9 more days the text says 10 days and 01 hour. 86399 shows
// 23 hours and 59 minutes without its 59 seconds. Zero still counts as time left; the finish text
// starts at -1.
TEST_F(QuestRulesScreenTest, TimeStringPadsDaysWithASpaceAndTheRestWithZeros) {
    struct Case {
        int seconds;
        const char* text;
    } const cases[] = {
        {86400, "残り 1日と00時間"},
        {90061 + 9 * 86400, "残り10日と01時間"},
        {86399, "残り23時間59分"},
        {3600, "残り01時間00分"},
        {3599, "残り59分59秒"},
        {60, "残り01分00秒"},
        {59, "残り59秒"},
        {0, "残り00秒"},
        {-1, "終了"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestRules::getTimeString(c.seconds), c.text) << c.seconds;
}

// The stage lies in area 5 and type 3 is the stamina campaign; types 1 and 2 leave the cost alone.
// Halving is integer division, so 7 becomes 3, 9 becomes 4 and 1 becomes 0. An ended event must
// not stop the search, since a running one may follow it. Unlike in the time string, 0 seconds
// left already means ended.
TEST_F(QuestRulesScreenTest, StaminaCampaignOnTheStagesAreaHalvesTheCostOnce) {
    using Events = std::map<int32_t, UserData::AreaEvent>;
    struct Case {
        const char* what;
        int32_t stamina;
        Events events;
        int32_t expected;
    } const cases[] = {
        {"no campaign", 7, {}, 7},
        {"campaign on the area", 7, {{1, event(3, {4, 5}, 60)}}, 3},
        {"two campaigns still halve once", 8, {{1, event(3, {5}, 60)}, {2, event(3, {5}, 60)}}, 4},
        {"campaign on another area", 7, {{1, event(3, {4}, 60)}}, 7},
        {"ended campaign", 7, {{1, event(3, {5}, 0)}}, 7},
        {"drop and coin campaigns", 7, {{1, event(1, {5}, 60)}, {2, event(2, {5}, 60)}}, 7},
        {"an ended one beside a running one",
         9,
         {{1, event(3, {5}, -5)}, {2, event(3, {5}, 9)}},
         4},
        {"cost 1 halves to 0", 1, {{1, event(3, {5}, 60)}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestRules::staminaCost(c.stamina, 5, c.events), c.expected) << c.what;
}

// The table has a row for area 7 only, so area 8 shows the fallback.
TEST_F(QuestRulesScreenTest, AreaWithoutARowSortsAsPriorityZero) {
    writeMaster("area_data.tsv", "areaID\tpriority\n7\t3\n");
    AreaList::getInstance().load();
    EXPECT_EQ(QuestRules::areaPriority(7), 3);
    EXPECT_EQ(QuestRules::areaPriority(8), 0);
}

}  // namespace
