/*
 * Checks the quest entry conditions as a pure function of up to four kinds, nine values and a view
 * of the team, with no menu or player data involved. A table of cases starts from one base team,
 * changes at most one thing and compares the result of isMatch. A second test covers placeholder
 * cells.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "menu/quest/ChallengeConditions.h"

namespace {

using Kind = AreaData::PlayConditionType;
using Team = ChallengeConditions::TeamView;

// The owner is the first field of a cell; 0 marks the player's own character, as in the base team.
constexpr int32_t kFriend = 1;
constexpr int32_t kGuest = 2;

// Nine own cells of rarity 3, attack 100, cost 5, element 1 and chara ID 10 + cell; the leader
// is cell 4, the box holds chara IDs 10 to 18, 20 stages are cleared.
Team baseTeam() {
    // The limits in the cases follow from this team: total attack 9 × 100 = 900, total cost 9 × 5
    // = 45 and highest rarity 3.
    Team team;
    for (int i = 0; i < 9; ++i)
        team.cells[static_cast<size_t>(i)] = {0, 3, 100, 5, 1, 10 + i};
    team.leaderCharaID = 14;
    for (int i = 0; i < 9; ++i)
        team.boxCharaIDs.push_back(10 + i);
    team.clearedStage = 20;
    return team;
}

// Fills the list up to four entries with None, so {2} becomes one condition and three empty ones.
// The cast lets numbers outside the known kinds through, which the cases for 13 and -1 rely on.
std::vector<Kind> kinds(std::vector<int32_t> numbers) {
    std::vector<Kind> result;
    for (int32_t number : numbers)
        result.push_back(static_cast<Kind>(number));
    while (result.size() < 4)
        result.push_back(Kind::None);
    return result;
}

// Pads with zeros to exactly nine values; a longer list would be cut.
std::vector<int32_t> values(std::vector<int32_t> given) {
    given.resize(9, 0);
    return given;
}

struct Case {
    const char* what;
    std::vector<int32_t> kinds;
    std::vector<int32_t> values;
    std::function<void(Team&)> change;
    bool expected;
};

TEST(ChallengeConditionsTest, TestsEveryKindAgainstTheTeam) {
    const auto helper = [](int32_t owner, int32_t rarity, int32_t cost, int32_t element,
                           int32_t charaID) {
        // Captures by value because the returned function runs after helper's parameters are gone.
        // It replaces cell 8, so eight own characters remain and chara ID 18 leaves the cells but
        // not the box.
        return [=](Team& team) { team.cells[8] = {owner, rarity, 100, cost, element, charaID}; };
    };
    // A condition reads values from its own position on, and the list kinds 10 and 12 read past
    // it. With kinds {12, 2} and values {10, 19}, kind 12 needs both 10 and 19 in the team; 19 is
    // missing, so the test fails although 20 cleared stages would satisfy kind 2. A helper counts
    // for rarity but not for cost: with one in cell 8 the cost is 8 × 5 = 40, whatever the helper
    // costs.
    const Case cases[] = {
        {"no conditions", {}, {}, nullptr, true},
        {"coming soon never passes", {1}, {}, nullptr, false},
        {"chara group never passes", {0, 5}, {}, nullptr, false},
        {"item use never passes", {0, 0, 0, 6}, {}, nullptr, false},
        {"stage clear at the number", {2}, {20}, nullptr, true},
        {"stage clear one short", {2}, {21}, nullptr, false},
        {"leader chara", {3}, {14}, nullptr, true},
        {"other leader chara", {3}, {15}, nullptr, false},
        {"own chara in the box", {4}, {18}, nullptr, true},
        {"own chara not in the box", {4}, {19}, nullptr, false},
        {"own chara with an empty box", {4}, {10}, [](Team& t) { t.boxCharaIDs.clear(); }, false},
        {"max rarity equal passes", {7}, {3}, nullptr, true},
        {"max rarity: the helper counts", {7}, {4}, helper(kFriend, 5, 5, 1, 99), false},
        {"total attack equal passes", {8}, {900}, nullptr, true},
        {"total attack above", {8}, {899}, nullptr, false},
        {"specified rarity of the guest helper", {9}, {6}, helper(kGuest, 6, 5, 1, 99), true},
        {"specified rarity absent", {9}, {6}, nullptr, false},
        {"max cost equal passes", {11}, {45}, nullptr, true},
        {"max cost above", {11}, {44}, nullptr, false},
        {"max cost leaves the helper out", {11}, {40}, helper(kFriend, 3, 30, 1, 99), true},
        {"element set met", {0, 10}, {0, 1, 3}, [](Team& t) { t.cells[0].element = 3; }, true},
        {"element set missing one", {0, 10}, {0, 1, 3}, nullptr, false},
        {"element set: a helper's element does not count", {0, 10}, {0, 1, 3},
         helper(kFriend, 3, 5, 3, 99), false},
        {"chara set of zeros", {12}, {}, nullptr, true},
        {"chara set met, repeats are one key", {12}, {10, 11, 10}, nullptr, true},
        {"chara set: the guest helper does not count", {12}, {99}, helper(kGuest, 3, 5, 1, 99),
         false},
        {"a list kind takes the next kind's value too", {12, 2}, {10, 19}, nullptr, false},
        {"a list kind from position 1 skips value 0", {2, 12}, {5, 10}, nullptr, true},
        {"kind above 12 passes", {13}, {}, nullptr, true},
        {"kind below 0 passes", {-1}, {}, nullptr, true},
        {"the first failure ends the test", {2, 1}, {30}, nullptr, false},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh team, so a change made by one cannot reach the next.
        Team team = baseTeam();
        if (c.change)
            c.change(team);
        EXPECT_EQ(ChallengeConditions::isMatch(kinds(c.kinds), values(c.values), team), c.expected)
            << c.what;
    }
}

TEST(ChallengeConditionsTest, PlaceholderCellsCountLikeMembers) {
    // A placeholder (chara ID 36, own) in an empty cell adds its cost and rarity.
    Team team = baseTeam();
    // The placeholder replaces a cell of cost 5, giving 45 - 5 + 20 = 60, above the limit of 45.
    // Its rarity 5 is above 4, and its chara ID 36 satisfies a chara set like that of a real
    // member.
    team.cells[2] = {0, 5, 100, 20, 2, 36};
    EXPECT_FALSE(ChallengeConditions::isMatch(kinds({11}), values({45}), team));
    EXPECT_FALSE(ChallengeConditions::isMatch(kinds({7}), values({4}), team));
    EXPECT_TRUE(ChallengeConditions::isMatch(kinds({12}), values({36}), team));
}

}  // namespace
