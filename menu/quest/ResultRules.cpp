/*
 * Works out numbers and choices for the result screens from the arguments alone, without scene or
 * stored state. For a rank up the calls build on each other: findRanks picks the limits out of the
 * table, and gainLines turns them into the lines to show, with -1 as the shared sign for an
 * unknown limit. The other functions stand alone.
 */
#include "menu/quest/ResultRules.h"

namespace {

constexpr int kPerRow = 4;
constexpr float kFirstColumnFromCentre = 180;
constexpr float kColumnPitch = 120;
constexpr float kFirstRowFromTop = 388;
constexpr float kRowPitch = 121;

}  // namespace

// Index 5 in a frame of 608 by 768 gives column 1 and row 1, so x = 304 - 180 + 120 = 244 and y =
// 768 - 388 - 121 = 259. The index must not be negative.
engine::Vec2 ResultRules::obtainedPosition(int index, const engine::Size& frame) {
    const int column = index % kPerRow;
    const int row = index / kPerRow;
    return engine::Vec2(frame.width / 2 - kFirstColumnFromCentre + kColumnPitch * column,
                        frame.height - kFirstRowFromTop - kRowPitch * row);
}

ResultRules::RankChange ResultRules::findRanks(const std::vector<RankRow>& rows, int32_t rankBefore,
                                               int32_t rankAfter) {
    RankChange change;
    for (const RankRow& row : rows) {
        // The rank before is tested first. If both ranks are equal, the limits after stay at -1
        // and gainLines yields nothing.
        RankLimits* limits = row.rank == rankBefore  ? &change.before
                             : row.rank == rankAfter ? &change.after
                                                     : nullptr;
        if (limits != nullptr)
            *limits = RankLimits{row.cost, row.stamina, row.friends};
        // Only the cost tells whether a side is found, so a real cost of -1 would count as missing
        // and the reading would go on to the end of the table.
        if (change.before.cost != -1 && change.after.cost != -1)
            break;
    }
    return change;
}

// Limits of 20, 15 and 30 before and 22, 15 and 31 after give two lines, cost with 2 and friends
// with 1. A limit that falls gives a line with a negative gain.
std::vector<ResultRules::GainLine> ResultRules::gainLines(const RankChange& change) {
    std::vector<GainLine> lines;
    const auto add = [&lines](const char* key, int32_t before, int32_t after) {
        // A rank without a row knows no limit: a gain against it would be made up.
        if (before != after && before != -1 && after != -1)
            lines.push_back(GainLine{key, after - before});
    };
    add("battle/result/rank_up/max_cost_up", change.before.cost, change.after.cost);
    add("battle/result/rank_up/max_stamina_up", change.before.stamina, change.after.stamina);
    add("battle/result/rank_up/max_friend_up", change.before.friends, change.after.friends);
    return lines;
}

MenuState ResultRules::exitTarget(int32_t stageID, std::optional<CharaOwnerType> helperOwner) {
    if (stageID == kTutorialStageID)
        return MenuState::Home;
    // An empty helperOwner compares unequal to both types, so it needs no test of its own and ends
    // at home.
    if (helperOwner == CharaOwnerType::Friend)
        return MenuState::Result_Friend;
    if (helperOwner == CharaOwnerType::Guest)
        return MenuState::Result_Guest;
    return MenuState::Home;
}

std::optional<ResultRules::FriendRequestAnswer> ResultRules::friendRequestAnswer(
    int32_t resultCode) {
    switch (resultCode) {
        case 0:
            return FriendRequestAnswer{"menu/friend/friend_search/send_request", true};
        case 29:
            return FriendRequestAnswer{"menu/friend/friend_accept/already_friend", false};
        case 37:
            return FriendRequestAnswer{"menu/friend/friend_accept/request_already_received", false};
        case 38:
            // Shares its message with code 0, but applies is false: the player reads the same text
            // while the data stays as it is.
            return FriendRequestAnswer{"menu/friend/friend_search/send_request", false};
        case 39:
            return FriendRequestAnswer{"menu/friend/friend_accept/receiver_count_limit", false};
        case 40:
            return FriendRequestAnswer{"menu/friend/friend_accept/count_limit", false};
        default:
            return std::nullopt;
    }
}
