/*
 * Checks which shade, markers and badges MenuCharaCellMarkers::decide gives a cell for a set of
 * facts. The table cases start from one base record, change a few fields and compare the complete
 * result, so a marker that appears unasked fails just like one that is missing. The team cost is
 * an argument that decide also writes to: the over-cost test passes one TeamCost through several
 * calls to follow that state, while the table helper builds a new one per case.
 */
#include "menu/chara_view/MenuCharaCellMarkers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Marker = MenuCharaCellMarkers::Marker;
using Facts = MenuCharaCellMarkers::Facts;
using TeamCost = MenuCharaCellMarkers::TeamCost;

constexpr int32_t kPlain = MenuCharaCellMarkers::kPlain;
constexpr int32_t kGrey = MenuCharaCellMarkers::kGrey;
constexpr int32_t kDimmed = MenuCharaCellMarkers::kDimmed;

// A record at level 10 of 50 with cost 10, its stock skill at 1 of 5.
Facts facts(int32_t mode) {
    // Fields not set here keep the defaults of Facts. The cases rely on the flags being false and
    // the selection counts being zero there, since a case names only what it changes.
    Facts f;
    f.mode = mode;
    f.cost = 10;
    f.lv = 10;
    f.maxLv = 50;
    f.stockSkillLv = 1;
    f.stockSkillMaxLv = 5;
    return f;
}

struct Case {
    const char* name;
    Facts facts;
    int32_t shade;
    std::vector<Marker> markers;
    // A case that leaves out the last two fields still asserts them: it expects no new badge and
    // no order badge.
    bool newBadge = false;
    int32_t orderBadge = 0;
};

void expectMarkers(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A team-edit pick far below the maximum cost.
        TeamCost cost{0, 1000, false, false, 0};
        // The cost is built anew for each case because decide may change it. With 0 spent of 1000,
        // the base record's cost of 10 cannot bring in OverCost.
        const MenuCharaCellMarkers result = MenuCharaCellMarkers::decide(c.facts, cost);
        EXPECT_EQ(result.shade, c.shade) << c.name;
        EXPECT_EQ(result.markers, c.markers) << c.name;
        EXPECT_EQ(result.newBadge, c.newBadge) << c.name;
        EXPECT_EQ(result.orderBadge, c.orderBadge) << c.name;
    }
}

// Works on a copy, so the caller's facts stay as they were. The change is a plain function
// pointer, so a lambda passed here must not capture anything.
Facts with(Facts f, void (*change)(Facts&)) {
    change(f);
    return f;
}

TEST(MenuCharaCellMarkersTest, TeamEditPickTakesTheEditedCellsCostOffOncePerGeneration) {
    // A team cost of 40 with the edited cell's cost-12 character, and a maximum of 50.
    TeamCost cost{40, 50, false, true, 12};
    struct Step {
        int32_t cost;
        bool inUse;
        std::vector<Marker> markers;
    };
    // The order matters, because the steps share one cost. The first call takes 12 off 40 and sets
    // adjusted, and the later calls must respect that flag. A second subtraction would leave 16,
    // and 16 + 23 = 39 would no longer be over the maximum.
    const Step steps[] = {
        {22, false, {}},  // 28 + 22 = 50
        {23, false, {Marker::OverCost}},
        // A member of the edited team is never over cost.
        {23, true, {Marker::NowUsing}},
        {22, false, {}},  // the cost came off only once
    };
    for (const Step& step : steps) {
        Facts f = facts(0x14);
        f.cost = step.cost;
        f.inUse = step.inUse;
        const MenuCharaCellMarkers result = MenuCharaCellMarkers::decide(f, cost);
        // In this table a marker goes with grey, so the shade can be derived from the markers.
        // That is no general rule: a power-up base in use carries a marker and stays plain.
        EXPECT_EQ(result.shade, step.markers.empty() ? kPlain : kGrey) << step.cost;
        EXPECT_EQ(result.markers, step.markers) << step.cost;
        EXPECT_EQ(cost.teamCost, 28);
        EXPECT_TRUE(cost.adjusted);
    }
}

TEST(MenuCharaCellMarkersTest, TeamEditPickOfAnEmptyCellKeepsTheWholeTeamCost) {
    TeamCost cost{40, 50, false, false, 0};
    Facts f = facts(0x14);
    // 40 + 11 = 51 is just one over the maximum, so taking even 1 off the team cost would lose the
    // marker.
    f.cost = 11;
    const MenuCharaCellMarkers result = MenuCharaCellMarkers::decide(f, cost);
    EXPECT_EQ(result.markers, std::vector<Marker>{Marker::OverCost});
    EXPECT_EQ(cost.teamCost, 40);
    // With no character in the edited cell there is nothing to subtract, and the flag stays clear.
    EXPECT_FALSE(cost.adjusted);
}

TEST(MenuCharaCellMarkersTest, PowerUpBaseAndEvolutionMarkByLevel) {
    expectMarkers({
        {"base below max level", facts(0x402), kPlain, {}},
        {"base at max level, stock skill can grow",
         with(facts(0x402), [](Facts& f) { f.lv = 50; }),
         kPlain,
         {}},
        {"base at max level, stock skill at its max",
         with(facts(0x402),
              [](Facts& f) {
                  // Both limits must be reached before the base turns grey: level 50 of 50 and
                  // stock skill 5 of 5.
                  f.lv = 50;
                  f.stockSkillLv = 5;
              }),
         kGrey,
         {Marker::LevelMax}},
        {"base at max level without stock skill",
         with(facts(0x402),
              [](Facts& f) {
                  f.lv = 50;
                  // A skill at 0 of 0 has nothing left to grow, so the cell turns grey, but
                  // LevelMax is not shown.
                  f.stockSkillLv = 0;
                  f.stockSkillMaxLv = 0;
              }),
         kGrey,
         {}},
        {"base in use",
         with(facts(0x402), [](Facts& f) { f.inUse = true; }),
         kPlain,
         {Marker::NowUsing}},
        {"base in use at its max",
         with(facts(0x402),
              [](Facts& f) {
                  // The grey comes from the level, as use alone leaves a base plain. The vectors
                  // are compared in order, so LevelMax has to precede NowUsing.
                  f.lv = 50;
                  f.stockSkillLv = 5;
                  f.inUse = true;
              }),
         kGrey,
         {Marker::LevelMax, Marker::NowUsing}},
        // Marked by level, so not marked as the selected record.
        {"base selected at max level",
         with(facts(0x402),
              [](Facts& f) {
                  f.lv = 50;
                  // The same two flags give NowSelect in a team-edit pick.
                  f.selectedRecord = true;
                  f.selectedCellFilled = true;
              }),
         kPlain,
         {}},
        {"evolution below max level", facts(0x802), kDimmed, {}},
        {"evolution at max level", with(facts(0x802), [](Facts& f) { f.lv = 50; }), kPlain, {}},
        {"evolution in use",
         with(facts(0x802), [](Facts& f) { f.inUse = true; }),
         kDimmed,
         {Marker::NowUsing}},
    });
}

TEST(MenuCharaCellMarkersTest, SelectedInUseLockedAndNewFollowTheirModes) {
    expectMarkers({
        {"box new", with(facts(0x1042), [](Facts& f) { f.isNew = true; }), kPlain, {}, true},
        {"box new in use: never now_using",
         with(facts(0x1042),
              [](Facts& f) {
                  f.isNew = true;
                  // In mode 0x1002 this flag would turn the cell grey and mark it.
                  f.inUse = true;
              }),
         kPlain,
         {},
         true},
        {"new outside the box", with(facts(0x1002), [](Facts& f) { f.isNew = true; }), kPlain, {}},
        {"in use",
         with(facts(0x1002), [](Facts& f) { f.inUse = true; }),
         kGrey,
         {Marker::NowUsing}},
        {"pick, selected record in a filled cell",
         with(facts(0x14),
              [](Facts& f) {
                  f.selectedRecord = true;
                  // A pick needs this flag as well as selectedRecord; the next case drops it and
                  // gets no marker.
                  f.selectedCellFilled = true;
              }),
         kGrey,
         {Marker::NowSelect}},
        {"pick, selected record for an empty cell",
         with(facts(0x14), [](Facts& f) { f.selectedRecord = true; }),
         kPlain,
         {}},
        {"materials, the base whatever the cell",
         with(facts(0x38), [](Facts& f) { f.selectedRecord = true; }),
         kGrey,
         {Marker::NowSelect}},
        {"materials, selected and in use",
         with(facts(0x38),
              [](Facts& f) {
                  // A material shows one marker at most in these cases: selection wins over use,
                  // and use wins over the lock.
                  f.selectedRecord = true;
                  f.inUse = true;
              }),
         kGrey,
         {Marker::NowSelect}},
        {"materials, locked",
         with(facts(0x38), [](Facts& f) { f.locked = true; }),
         kGrey,
         {Marker::Lock}},
        {"materials, in use and locked",
         with(facts(0x38),
              [](Facts& f) {
                  f.locked = true;
                  f.inUse = true;
              }),
         kGrey,
         {Marker::NowUsing}},
        {"locked outside the materials",
         with(facts(0x1002), [](Facts& f) { f.locked = true; }),
         kPlain,
         {}},
    });
}

TEST(MenuCharaCellMarkersTest, SelectionOrderBadgesAndTheFullSelection) {
    expectMarkers({
        {"chosen",
         with(facts(0x38),
              [](Facts& f) {
                  f.selectOrder = 3;
                  f.selectedCount = 3;
              }),
         kGrey,
         {},
         false,
         3},
        {"tenth chosen",
         with(facts(0x38),
              [](Facts& f) {
                  f.selectOrder = 10;
                  f.selectedCount = 10;
              }),
         kGrey,
         {},
         false,
         10},
        {"unchosen with 9 chosen",
         with(facts(0x38), [](Facts& f) { f.selectedCount = 9; }),
         kPlain,
         {}},
        {"unchosen with 10 chosen",
         with(facts(0x38), [](Facts& f) { f.selectedCount = 10; }),
         kGrey,
         {}},
        {"locked with 10 chosen",
         with(facts(0x38),
              [](Facts& f) {
                  // A full selection greys a cell without a marker, but it does not hide the lock.
                  f.locked = true;
                  f.selectedCount = 10;
              }),
         kGrey,
         {Marker::Lock}},
        // A marked icon shows no order badge.
        {"chosen but in use",
         with(facts(0x38),
              [](Facts& f) {
                  // The selected count stays at its default, so the grey comes from the use and
                  // not from a full selection. The order 2 is dropped, and the expected badge is
                  // 0.
                  f.selectOrder = 2;
                  f.inUse = true;
              }),
         kGrey,
         {Marker::NowUsing}},
    });
}

}  // namespace
