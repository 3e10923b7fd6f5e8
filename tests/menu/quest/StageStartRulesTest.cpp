/*
 * Checks the rules that decide which stages a list shows, which mark a stage carries and whether
 * it may start. Main areas work from counts and stage IDs, events from an area record that may be
 * null, and episodes from a clear list together with a limit on the implemented stages. The
 * functions take plain values, so the tests need no menu or fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menu/quest/StageStartRules.h"

namespace {

using IconState = StageButton::IconState;
using Start = StageStartRules::Start;

// Only category 1 is counted: cleared - stagesBefore + 1, held between 0 and stageCount. 23
// cleared with 20 before gives 4; 35 gives 16, cut to 10; 15 gives -4, raised to 0. Categories 2
// and 3 return stageCount whatever has been cleared.
TEST(StageStartRulesTest, AppearCountListsTheClearedMainStagesAndTheNextOne) {
    struct Case {
        const char* what;
        int category;
        int stageCount;
        int cleared;
        int stagesBefore;
        int expected;
    } const cases[] = {
        {"third main area partly cleared", 1, 10, 23, 20, 4},
        {"main area cleared beyond its end", 1, 10, 35, 20, 10},
        {"next stage is the area's first", 1, 10, 20, 20, 1},
        {"main area beyond the progress", 1, 10, 15, 20, 0},
        {"event area lists every stage", 3, 6, 0, 20, 6},
        {"episode area lists every stage", 2, 4, 99, 0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageStartRules::appearCount(c.category, c.stageCount, c.cleared, c.stagesBefore),
                  c.expected)
            << c.what;
    }
}

// Stages up to the cleared one are Cleared. A later one is New only while its ID is above the last
// stage started, so 6 is New after 5 but loses the mark once 6, or a higher stage such as 9, has
// been started.
TEST(StageStartRulesTest, MainMarkFollowsProgressAndLastStageStarted) {
    struct Case {
        int stageID;
        int cleared;
        int lastStageID;
        IconState expected;
    } const cases[] = {
        {5, 5, 0, IconState::Cleared},
        {6, 5, 5, IconState::New},
        {6, 5, 6, IconState::None},
        {6, 5, 9, IconState::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageStartRules::mainMark(c.stageID, c.cleared, c.lastStageID), c.expected)
            << c.stageID << " " << c.cleared << " " << c.lastStageID;
    }
}

// Cleared wins over selected, and New needs a stage that is in neither list. Grey takes a clear
// and a one-challenge entry together: stage 2 has both, while stage 3 is not cleared and stays
// plain. A null record counts as an area with nothing started, so stage 1 is New there.
TEST(StageStartRulesTest, EventMarkComesFromTheAreaRecord) {
    UserData::EventStage record;
    record.clear_stage = {1, 2};
    record.selected_stage = {1, 2, 3};
    record.is_one_challenge = {2, 3};
    struct Case {
        const char* what;
        int stageID;
        const UserData::EventStage* record;
        IconState mark;
        bool oneChallenge;
        bool grey;
    } const cases[] = {
        {"cleared", 1, &record, IconState::Cleared, false, false},
        {"cleared one-challenge", 2, &record, IconState::Cleared, true, true},
        {"started one-challenge", 3, &record, IconState::None, true, false},
        {"never started", 4, &record, IconState::New, false, false},
        {"area without a record", 1, nullptr, IconState::New, false, false},
    };
    for (const Case& c : cases) {
        const StageStartRules::EventMark mark = StageStartRules::eventMark(c.stageID, c.record);
        EXPECT_EQ(mark.mark, c.mark) << c.what;
        EXPECT_EQ(mark.oneChallenge, c.oneChallenge) << c.what;
        EXPECT_EQ(mark.grey, c.grey) << c.what;
    }
}

// Three conditions have to meet: category 3, a clear and a one-challenge entry. Stage 2 has the
// last two, so its rows under categories 2 and 1 isolate the category; a null record means no
// limit.
TEST(StageStartRulesTest, CountLimitOnlyForClearedOneChallengeStagesOfLimitedEvents) {
    UserData::EventStage record;
    record.clear_stage = {1, 2};
    record.is_one_challenge = {2, 3};
    struct Case {
        const char* what;
        int category;
        int stageID;
        const UserData::EventStage* record;
        bool expected;
    } const cases[] = {
        {"cleared one-challenge", 3, 2, &record, true},
        {"cleared, not one-challenge", 3, 1, &record, false},
        {"one-challenge, not cleared", 3, 3, &record, false},
        {"no record", 3, 2, nullptr, false},
        {"other event category", 2, 2, &record, false},
        {"main area", 1, 2, &record, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageStartRules::isCountLimited(c.category, c.stageID, c.record), c.expected)
            << c.what;
    }
}

// The order of the tests decides the answer when several fail: count limit, then maximum, then
// current stamina. A cost of 40 against 18 of 30 is CountLimit when limited and MaxStamina
// otherwise, since even a full 30 would not cover it. Equality passes both stamina comparisons.
TEST(StageStartRulesTest, CheckAnswersGoOrTheFirstRefusal) {
    struct Case {
        const char* what;
        int cost;
        int current;
        int max;
        bool limited;
        Start expected;
    } const cases[] = {
        {"enough stamina", 7, 18, 30, false, Start::Go},
        {"stamina equal to the cost", 7, 7, 30, false, Start::Go},
        {"free stage", 0, 0, 30, false, Start::Go},
        {"limit with enough stamina", 7, 18, 30, true, Start::CountLimit},
        {"limit before the maximum", 40, 18, 30, true, Start::CountLimit},
        {"maximum below the cost", 40, 18, 30, false, Start::MaxStamina},
        {"short, maximum enough", 20, 18, 30, false, Start::StaminaShop},
        {"short, maximum equal to the cost", 30, 18, 30, false, Start::StaminaShop},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageStartRules::check(c.cost, c.current, c.max, c.limited), c.expected)
            << c.what;
    }
}

// The count is the cleared stages plus one, capped at implementedID + 1, or at stageCount when
// implementedID is 0, which holds no stage back. So 5 cleared with 3 implemented gives 4 and not
// 6, and an episode without stages gives 0 and not 1.
TEST(StageStartRulesTest, EpisodeListsTheClearedStagesTheNextAndOneBeyondTheImplemented) {
    struct Case {
        const char* what;
        int cleared;
        int implementedID;
        int stageCount;
        int expected;
    } const cases[] = {
        {"nothing cleared", 0, 3, 5, 1},
        {"implemented ones cleared: one beyond them", 3, 3, 5, 4},
        {"more cleared than implemented: still one beyond", 5, 3, 5, 4},
        {"all playable, all cleared", 5, 0, 5, 5},
        {"all playable, partly cleared", 2, 0, 5, 3},
        {"clear list longer than the episode", 9, 0, 5, 5},
        {"episode without stages", 0, 0, 0, 0},
        {"episode without stages, stray clears", 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageStartRules::episodeAppearCount(c.cleared, c.implementedID, c.stageCount),
                  c.expected)
            << c.what;
    }
}

TEST(StageStartRulesTest, EpisodeMarkAndStartCheck) {
    const std::vector<int32_t> cleared{20301, 20302};
    struct Case {
        int position;
        int stageID;
        int implementedID;
        IconState mark;
    } const marks[] = {
        {3, 20304, 3, IconState::NotPlayable},
        {2, 20303, 3, IconState::New},
        {1, 20302, 3, IconState::Cleared},
        {7, 20308, 0, IconState::New},
    };
    // Positions start at 0 and are compared with implementedID, while the clear list is searched
    // by stage ID. With a limit of 3, position 3 is the first one not playable; with 0 the limit
    // is off, so even position 7 is New.
    for (const Case& c : marks) {
        EXPECT_EQ(StageStartRules::episodeMark(c.position, c.stageID, c.implementedID, cleared),
                  c.mark)
            << c.position;
    }
    struct Check {
        const char* what;
        int cost;
        int current;
        int maximum;
        bool notPlayable;
        Start expected;
    } const checks[] = {
        {"not playable whatever the stamina", 5, 99, 99, true, Start::NotPlayable},
        {"stamina equal to the cost", 10, 10, 30, false, Start::Go},
        {"cost above the maximum", 40, 10, 30, false, Start::MaxStamina},
        {"short of stamina", 20, 10, 30, false, Start::StaminaShop},
    };
    // Not playable has to be answered before stamina is compared, as 99 against a cost of 5 would
    // otherwise be Go.
    for (const Check& c : checks) {
        EXPECT_EQ(StageStartRules::checkEpisode(c.cost, c.current, c.maximum, c.notPlayable),
                  c.expected)
            << c.what;
    }
}

}  // namespace
