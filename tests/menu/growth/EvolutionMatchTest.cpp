/*
 * These tests call the matching rules directly, without opening a screen. One group gives a box,
 * teams and a recipe and checks what each slot counts and which copies are chosen; another adds up
 * team costs with the evolved character in place of the base; the last feeds plain numbers to the
 * button's gate. Box and teams live in the shared user data, so each case sets the parts it
 * depends on before it calls a rule.
 */
#include <gtest/gtest.h>

#include "EvolutionTest.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "menu/growth/EvolutionMatch.h"

#include <vector>

namespace menu_scene_test {
namespace {

constexpr int A = 203;
constexpr int B = 202;

class EvolutionMatchTest : public EvolutionTest {
protected:
    // The base: unique ID 1, chara 201.
    const CharaData* base() const {
        // The base is found by its unique ID, so it may stand anywhere in the box. It is looked up
        // on each call and follows the box given last; tests that dereference the result need ID 1
        // in that box.
        UserData& user = UserData::getInstance();
        for (int i = 0; i < user.getCharaCount(CharaOwnerType::Player); ++i) {
            if (user.getChara(i, CharaOwnerType::Player)->getUniqueID() == 1)
                return user.getChara(i, CharaOwnerType::Player);
        }
        return nullptr;
    }
};

TEST_F(EvolutionMatchTest, SlotsCountWhatTheBoxAndTheTeamsHold) {
    // Equal neighbours form a run in which the need counts up: A, A, B needs 1, 2, 1, but A, B, A
    // needs 1 each time. A slot is filled when its candidates, the copies neither locked nor in a
    // team, reach the need. In the first case there is one candidate, so the slot needing 1 is
    // filled and the one needing 2 is not. Locked copies still count as owned, which is why
    // ownedEnough is true for both.
    struct Case {
        const char* what;
        std::vector<int> recipe;
        std::vector<EvolutionTest::Owned> box;
        std::vector<std::vector<int>> teams;
        bool enough;
        std::vector<int> need;
        std::vector<int> candidates;
        std::vector<bool> ownedEnough;
        std::vector<int> lock;
        std::vector<bool> locked;
        std::vector<int> inUse;
        std::vector<bool> used;
        std::vector<int> chosen;
    };
    // clang-format off
    const Case cases[] = {
        {"a pair with one free and one locked copy",
         {A, A}, {{1, 201, false, 10}, {2, A, false, 1}, {3, A, true, 1}}, {{1}},
         false, {1, 2}, {1, 1}, {true, true}, {1, 2}, {false, true}, {0, 0}, {false, false},
         {2}},
        {"the same ID apart needs one each",
         {A, B, A}, {{1, 201, false, 10}, {2, A, false, 1}, {3, B, false, 1}}, {{1}},
         true, {1, 1, 1}, {1, 1, 1}, {true, true, true}, {0, 0, 0}, {false, false, false},
         {0, 0, 0}, {false, false, false}, {2, 3}},
        {"a run counts on",
         {A, A, B}, {{1, 201, false, 10}, {2, A, false, 1}, {3, A, false, 1}, {4, B, false, 1}},
         {{1}}, true, {1, 2, 1}, {2, 2, 1}, {true, true, true}, {0, 0, 0},
         {false, false, false}, {0, 0, 0}, {false, false, false}, {2, 3, 4}},
        {"a copy in three teams counts three times",
         {A}, {{1, 201, false, 10}, {2, A, false, 1}}, {{1, 2}, {2}, {2}},
         false, {1}, {0}, {true}, {0}, {false}, {3}, {true}, {}},
        {"a locked copy in a team is counted for both",
         {A}, {{1, 201, false, 10}, {2, A, true, 1}}, {{1, 2}},
         false, {1}, {0}, {true}, {1}, {true}, {1}, {true}, {}},
        {"nothing owned",
         {B}, {{1, 201, false, 10}}, {{1}},
         false, {1}, {0}, {false}, {0}, {false}, {0}, {false}, {}},
        {"the base is no material of its own kind",
         {201}, {{1, 201, false, 10}, {2, 201, false, 1}}, {{1}},
         true, {1}, {1}, {true}, {0}, {false}, {0}, {false}, {2}},
        {"no materials", {}, {{1, 201, false, 10}}, {{1}},
         true, {}, {}, {}, {}, {}, {}, {}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Box and teams are given anew for each case, since the counts depend on both.
        giveBox(c.box);
        giveTeams(c.teams);
        const EvolutionMatch::Result result =
            EvolutionMatch::match(c.recipe, UserData::getInstance(), base());
        // One slot per recipe entry is expected, filled or not, including none for an empty
        // recipe.
        ASSERT_EQ(result.slots.size(), c.recipe.size()) << c.what;
        EXPECT_EQ(result.enough, c.enough) << c.what;
        // Collecting each member over all slots lets a failure print the whole row beside the
        // expected one.
        std::vector<int> need, candidates, lock, inUse;
        std::vector<bool> ownedEnough, locked, used;
        for (const EvolutionMatch::Slot& slot : result.slots) {
            need.push_back(slot.need);
            candidates.push_back(static_cast<int>(slot.candidates.size()));
            ownedEnough.push_back(slot.ownedEnough);
            lock.push_back(slot.lock);
            locked.push_back(slot.locked);
            inUse.push_back(slot.inUse);
            used.push_back(slot.used);
        }
        EXPECT_EQ(need, c.need) << c.what;
        EXPECT_EQ(candidates, c.candidates) << c.what;
        EXPECT_EQ(ownedEnough, c.ownedEnough) << c.what;
        EXPECT_EQ(lock, c.lock) << c.what;
        EXPECT_EQ(locked, c.locked) << c.what;
        EXPECT_EQ(inUse, c.inUse) << c.what;
        EXPECT_EQ(used, c.used) << c.what;
        // No copy is chosen twice, and a slot that cannot be filled adds nothing: A, B, A with one
        // A gives {2, 3}, and a pair with one copy locked gives {2}.
        EXPECT_EQ(EvolutionMatch::chooseMaterials(result), c.chosen) << c.what;
    }
}

TEST_F(EvolutionMatchTest, WithoutABaseEveryCopyCounts) {
    giveBox({{1, 201, false, 10}, {2, 201, false, 1}});
    giveTeams({{}});
    const EvolutionMatch::Result result =
        EvolutionMatch::match({201}, UserData::getInstance(), nullptr);
    // The two lists hold different things: owned copies are positions in the box, candidates are
    // unique IDs. With no base to leave out, ID 1 is among them.
    EXPECT_EQ(result.slots[0].ownedCopies, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(result.slots[0].candidates, (std::vector<int32_t>{1, 2}));
}

TEST_F(EvolutionMatchTest, TeamsHoldingTheBaseGoOverCostWithTheEvolvedOne) {
    // Maximum cost 50; 201 and 203 cost 5, the evolved 204 costs 30: the base's team may hold
    // four more.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> teams;
        int evolvedCost;
        bool over;
    };
    // The evolved cost replaces the base's own. Five others give 25 + 30 = 55, which is over 50.
    // Two others with an evolved cost of 40 give exactly 50, which is still allowed. A team
    // without the base is left out of the check, however full it is.
    const Case cases[] = {
        {"the base alone", {{1}}, 30, false},
        {"five more members", {{1, 2, 3, 4, 5, 6}}, 30, true},
        {"just at the maximum", {{1, 2, 3}}, 40, false},
        {"one team of two goes over", {{1}, {1, 2, 3, 4, 5, 6}}, 30, true},
        {"a full team without the base", {{1}, {2, 3, 4, 5, 6, 7}}, 30, false},
    };
    giveBox({{1, 201, false, 10},
             {2, A, false, 1},
             {3, A, false, 1},
             {4, A, false, 1},
             {5, A, false, 1},
             {6, A, false, 1},
             {7, A, false, 1}});
    for (const Case& c : cases) {
        giveTeams(c.teams);
        EXPECT_EQ(EvolutionMatch::isOverCost(UserData::getInstance(), *base(), c.evolvedCost),
                  c.over)
            << c.what;
    }
}

TEST_F(EvolutionMatchTest, TheLastOfTeamsNumberedFromOneCounts) {
    giveBox({{1, 201, false, 10},
             {2, A, false, 1},
             {3, A, false, 1},
             {4, A, false, 1},
             {5, A, false, 1},
             {6, A, false, 1}});
    UserData::getInstance().initTeamList();
    // The second argument makes the numbering start at 1, so the team holding the base is number
    // 3. A walk over the numbers 0 to 2 would miss it, and both checks below would fail.
    giveTeams({{}, {}, {1, 2, 3, 4, 5, 6}}, 1);
    EXPECT_TRUE(EvolutionMatch::isInTeam(UserData::getInstance(), 1));
    EXPECT_TRUE(EvolutionMatch::isOverCost(UserData::getInstance(), *base(), 30));
}

TEST_F(EvolutionMatchTest, ButtonGateAndItsNotice) {
    using Notice = EvolutionMatch::Notice;
    // Exact amounts pass, such as 2000 coins for a price of 2000. A recipe with 0 materials passes
    // even though enough is false. The level is checked ahead of the cost, so with both wrong the
    // notice names the level; too few materials or coins disable the button without a notice.
    struct Case {
        const char* what;
        EvolutionMatch::GateInput input;
        bool enabled;
        Notice notice;
    };
    // enough, materials, level, max level, over cost, coins, required.
    const Case cases[] = {
        {"all met", {true, 2, 10, 10, false, 2000, 2000}, true, Notice::None},
        {"too few materials", {false, 2, 10, 10, false, 2000, 2000}, false, Notice::None},
        {"a recipe without materials", {false, 0, 10, 10, false, 0, 0}, true, Notice::None},
        {"level below the maximum", {true, 1, 9, 10, true, 2000, 1000}, false, Notice::LevelNotMax},
        {"over cost", {true, 1, 10, 10, true, 2000, 1000}, false, Notice::OverCost},
        {"one coin short", {true, 1, 10, 10, false, 999, 1000}, false, Notice::None},
    };
    for (const Case& c : cases) {
        const EvolutionMatch::Gate gate = EvolutionMatch::gate(c.input);
        EXPECT_EQ(gate.enabled, c.enabled) << c.what;
        EXPECT_EQ(gate.notice, c.notice) << c.what;
    }
}

}  // namespace
}  // namespace menu_scene_test
