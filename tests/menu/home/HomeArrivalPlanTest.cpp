/*
 * Runs the decisions behind an arrival on the home screen on plain values, without a menu. Tables
 * of cases feed plan with flags, isLaterDay with pairs of times in a given zone, and choose with a
 * scripted row of draws. describe turns a queue into one line of text, so that its steps, their
 * order and the guide positions are compared in a single string.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "menu/home/HomeArrivalPlan.h"
#include "menu/home/HomeGuestChoice.h"

#include <deque>
#include <string>
#include <vector>

namespace {

using Plan = HomeArrivalPlan;
using Step = HomeArrivalPlan::Step;
using Entry = HomeArrivalPlan::Entry;

// Step values index the names, so the array has to keep the order of the enum and grow with it. A
// space follows each step, the last one too, which is why the expected texts end in one.
std::string describe(const std::vector<Entry>& steps) {
    static const char* const names[] = {"contact", "repair", "sheets",    "helper",
                                        "notices", "guide",  "keep-alive"};
    std::string text;
    for (const Entry& entry : steps) {
        text += names[static_cast<int>(entry.step)];
        // The number is the guide's position in the list of the flags, not its ID: guides 3 and 1
        // at the front give guide0 and guide1.
        if (entry.step == Step::GuidePopup)
            text += std::to_string(entry.guidePosition);
        text += " ";
    }
    return text;
}

// The fourth flag alone brings both sheets and notices, and a first flag of true drops the contact
// step even when a code is present. A guide is given as its ID, whether it was shown and whether
// it matches. Guide 1 ends the walk when it is queued but not when it is passed over, so guides 4
// and 6 still follow in the last case.
TEST(HomeArrivalPlanTest, QueueFollowsTheFlagsInItsFixedOrder) {
    struct Case {
        const char* what;
        Plan::Flags flags;
        const char* expected;
    } cases[] = {
        {"nothing fresh", {}, "keep-alive "},
        {"everything",
         {false, true, true, true, true, {}},
         "contact repair sheets helper notices keep-alive "},
        {"contact code confirmed", {true, true, false, false, false, {}}, "keep-alive "},
        {"no contact code", {false, false, false, false, false, {}}, "keep-alive "},
        {"fresh login bonus", {false, false, false, true, false, {}}, "sheets notices keep-alive "},
        {"helper report only", {false, false, false, false, true, {}}, "helper keep-alive "},
        {"guides 3, 1 and 5 match: the walk stops after 1",
         {false,
          false,
          false,
          false,
          false,
          {{3, false, true}, {1, false, true}, {5, false, true}}},
         "guide0 guide1 keep-alive "},
        {"showed or unmatched guides are passed, also guide 1",
         {false,
          false,
          false,
          false,
          false,
          {{1, true, true}, {2, false, false}, {4, false, true}, {6, false, true}}},
         "guide2 guide3 keep-alive "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(Plan::plan(c.flags)), c.expected) << c.what;
}

TEST(HomeArrivalPlanTest, LaterDayIsTheLocalCalendarDayOfTheClockZone) {
    // 2016-12-31 15:30 UTC is 2017-01-01 00:30 in Tokyo; 14:50 UTC is 23:50 there.
    constexpr time_t kUtc1450 = 1483195800;
    constexpr time_t kUtc1530 = 1483198200;
    // The 40 minutes between the two times cross midnight in Tokyo but not in UTC. When now lies
    // before earlier the answer is false even on another date, and an earlier time of 0 counts as
    // a past day.
    struct Case {
        const char* zone;
        time_t earlier;
        time_t now;
        bool later;
    } cases[] = {
        {"Asia/Tokyo", kUtc1450, kUtc1530, true},  {"UTC", kUtc1450, kUtc1530, false},
        {"UTC", kUtc1450, kUtc1450 + 86400, true}, {"UTC", kUtc1450 + 86400, kUtc1450, false},
        {"Asia/Tokyo", kUtc1530, kUtc1450, false}, {"Asia/Tokyo", 0, kUtc1450, true},
        {"Asia/Tokyo", kUtc1450, kUtc1450, false},
    };
    for (const Case& c : cases) {
        engine::Clock::setTimeZone(c.zone);
        EXPECT_EQ(Plan::isLaterDay(c.earlier, c.now), c.later)
            << c.zone << " " << c.earlier << " → " << c.now;
    }
    // The zone belongs to the whole process, so the last case's zone would otherwise stay in force
    // for the tests that follow.
    engine::Clock::setTimeZone("");
}

// Up to three guests are taken in order without a draw. From four on, a draw is reduced by the
// count: 7, 2, 4, 1 with four guests give 3, 2, 0, 1. Read as signed, 4294967295 would be -1;
// unsigned, its remainder by 5 is 0.
TEST(HomeGuestChoiceTest, ChoosesAllOfFewGuestsOrFourDifferentOnesInDrawOrder) {
    struct Case {
        const char* what;
        int32_t count;
        std::vector<uint32_t> draws;
        std::vector<int32_t> expected;
    } cases[] = {
        {"no guests", 0, {}, {}},
        {"one guest", 1, {}, {0}},
        {"three guests", 3, {}, {0, 1, 2}},
        {"exactly four", 4, {7, 2, 4, 1}, {3, 2, 0, 1}},
        {"a clash draws again", 6, {4, 4, 1, 2, 3}, {4, 1, 2, 3}},
        // 1 clashes with the second; its redraw 4 must still be compared with the first.
        {"a redraw is compared from the first again", 6, {4, 1, 1, 4, 2, 3}, {4, 1, 2, 3}},
        {"draws are unsigned", 5, {4294967295u, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::deque<uint32_t> draws(c.draws.begin(), c.draws.end());
        auto draw = [&draws]() -> uint32_t {
            if (draws.empty()) {
                ADD_FAILURE() << "more draws than scripted";
                return 0;
            }
            const uint32_t value = draws.front();
            draws.pop_front();
            return value;
        };
        EXPECT_EQ(HomeGuestChoice::choose(c.count, draw), c.expected) << c.what;
        // Leftover draws fail as well, so a case fixes the exact number of draws and not just the
        // guests chosen.
        EXPECT_TRUE(draws.empty()) << c.what;
    }
}

}  // namespace
