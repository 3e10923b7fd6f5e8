/*
 * Checks the rules of the result screens without any screen: where obtained characters are placed,
 * which limits a rank-up raises, which screen follows the last one and what a friend request's
 * answer code means. The rank cases run as a parameterised suite, each under its own name; the
 * others are tables inside one test. Missing data is part of the tables, since the rules answer it
 * with an empty list, home or no value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/quest/ResultRules.h"

namespace {

using GainLines = std::vector<std::pair<std::string, int32_t>>;

// Turns the lines into pairs of key and gain, which can be compared as whole lists, so that order
// and count are checked along with the values.
GainLines linesOf(const std::vector<ResultRules::GainLine>& lines) {
    GainLines plain;
    for (const ResultRules::GainLine& line : lines)
        plain.emplace_back(line.key, line.gain);
    return plain;
}

// Columns are 120 apart and rows 121: x = 124 + 120 × (index mod 4) and y = 412 - 121 × (index /
// 4). Index 13 is column 1 of row 3, so x = 244 and y = 412 - 363 = 49. Further rows simply go on
// downwards.
TEST(ResultRulesTest, ObtainedEntriesFillRowsOfFourDownwardsWithoutLimit) {
    const engine::Size frame(608, 800);
    const struct {
        int index;
        engine::Vec2 expected;
    } cases[] = {
        {0, engine::Vec2(124, 412)}, {3, engine::Vec2(484, 412)}, {4, engine::Vec2(124, 291)},
        {6, engine::Vec2(364, 291)}, {8, engine::Vec2(124, 170)}, {13, engine::Vec2(244, 49)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultRules::obtainedPosition(c.index, frame), c.expected) << c.index;
}

// The text in what becomes part of the test's name, so it must be unique and made of letters and
// digits, without spaces. A row holds rank, cost, stamina and friend limit in that order.
struct RankCase {
    const char* what;
    std::vector<ResultRules::RankRow> rows;
    int32_t before;
    int32_t after;
    GainLines expected;
};

class ResultRulesRankTest : public testing::TestWithParam<RankCase> {};

// Runs both steps together: findRanks picks the rows of the two ranks and gainLines subtracts
// them, so a case covers the search as well as the difference.
TEST_P(ResultRulesRankTest, GainsCompareTheRowsOfTheTwoRanks) {
    const RankCase& c = GetParam();
    EXPECT_EQ(linesOf(ResultRules::gainLines(ResultRules::findRanks(c.rows, c.before, c.after))),
              c.expected);
}

const char* const kCost = "battle/result/rank_up/max_cost_up";
const char* const kStamina = "battle/result/rank_up/max_stamina_up";
const char* const kFriend = "battle/result/rank_up/max_friend_up";

// A limit that does not grow gets no line, and the lines keep the order cost, stamina, friends.
// Rows may come in any order. From rank 10 to 12 the cost gain is 50 - 40 = 10, with the row of
// rank 11 left out. Of two rows for rank 13 the first counts, so the gain is 60 - 50 and not 70 -
// 50. If either rank has no row, there are no lines at all.
INSTANTIATE_TEST_SUITE_P(
    Ranks, ResultRulesRankTest,
    testing::Values(
        RankCase{"OnlyStaminaGrows", {{12, 50, 30, 20}, {13, 50, 32, 20}}, 12, 13, {{kStamina, 2}}},
        RankCase{"NothingGrows", {{12, 50, 30, 20}, {13, 50, 30, 20}}, 12, 13, {}},
        RankCase{"EveryLimitInOrder",
                 {{13, 55, 31, 22}, {12, 50, 30, 20}},
                 12,
                 13,
                 {{kCost, 5}, {kStamina, 1}, {kFriend, 2}}},
        RankCase{"SeveralRanksAtOnceSkipTheRowsBetween",
                 {{10, 40, 26, 18}, {11, 45, 28, 18}, {12, 50, 30, 20}},
                 10,
                 12,
                 {{kCost, 10}, {kStamina, 4}, {kFriend, 2}}},
        RankCase{"ReadingStopsOnceBothAreFound",
                 {{12, 50, 30, 20}, {13, 60, 30, 20}, {13, 70, 40, 30}},
                 12,
                 13,
                 {{kCost, 10}}},
        RankCase{
            "RankAfterWithoutARowShowsNoGains", {{12, 50, 30, 20}, {14, 70, 40, 30}}, 12, 13, {}},
        RankCase{"RankBeforeWithoutARowShowsNoGains", {{13, 55, 31, 22}}, 12, 13, {}}),
    [](const testing::TestParamInfo<RankCase>& info) { return std::string(info.param.what); });

// The tutorial stage is checked before the owner, so it leads home even with a friend or guest as
// helper. On other stages the owner picks the friend or guest screen.
TEST(ResultRulesTest, ExitFollowsTheTutorialThenTheHelpersOwner) {
    const struct {
        int32_t stageID;
        std::optional<CharaOwnerType> owner;
        MenuState expected;
    } cases[] = {
        {ResultRules::kTutorialStageID, CharaOwnerType::Friend, MenuState::Home},
        {ResultRules::kTutorialStageID, CharaOwnerType::Guest, MenuState::Home},
        {301, CharaOwnerType::Friend, MenuState::Result_Friend},
        {301, CharaOwnerType::Guest, MenuState::Result_Guest},
        // An empty record or no friend cell at all must still lead somewhere.
        {301, CharaOwnerType::Player, MenuState::Home},
        {301, std::nullopt, MenuState::Home},
    };
    for (const auto& c : cases) {
        // A missing owner is printed as -1 to tell it from the real owner types.
        EXPECT_EQ(ResultRules::exitTarget(c.stageID, c.owner), c.expected)
            << c.stageID << " " << (c.owner ? static_cast<int>(*c.owner) : -1);
    }
}

// Codes 0 and 38 share one message, but only 0 applies the request, so the text alone cannot tell
// success. Codes without a message, such as 30 between two known ones, give no value.
TEST(ResultRulesTest, FriendRequestCodesNameTheirMessageAndOnlyZeroApplies) {
    const struct {
        int32_t code;
        std::optional<ResultRules::FriendRequestAnswer> expected;
    } cases[] = {
        {0, ResultRules::FriendRequestAnswer{"menu/friend/friend_search/send_request", true}},
        {29, ResultRules::FriendRequestAnswer{"menu/friend/friend_accept/already_friend", false}},
        {37, ResultRules::FriendRequestAnswer{"menu/friend/friend_accept/request_already_received",
                                              false}},
        {38, ResultRules::FriendRequestAnswer{"menu/friend/friend_search/send_request", false}},
        {39,
         ResultRules::FriendRequestAnswer{"menu/friend/friend_accept/receiver_count_limit", false}},
        {40, ResultRules::FriendRequestAnswer{"menu/friend/friend_accept/count_limit", false}},
        {1, std::nullopt},
        {30, std::nullopt},
        {41, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto answer = ResultRules::friendRequestAnswer(c.code);
        // Once both sides agree on having a value, the expected one can be read below whenever the
        // answer has one.
        ASSERT_EQ(answer.has_value(), c.expected.has_value()) << c.code;
        if (answer) {
            EXPECT_EQ(answer->messageKey, c.expected->messageKey) << c.code;
            EXPECT_EQ(answer->applies, c.expected->applies) << c.code;
        }
    }
}

}  // namespace
