#pragma once

#include "data/CharaOwnerType.h"
#include "engine/Types.h"
#include "menu/MenuState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rules of the screens after a quest that need no scene: where an obtained character
// stands, the rank limits and the gain lines of a rank up, where the results lead on, and how
// the answer to a friend request to the helper's owner is reported.
class ResultRules {
public:
    // The limits one rank brings; -1 where the rank has no row.
    struct RankLimits {
        int32_t cost = -1;
        int32_t stamina = -1;
        int32_t friends = -1;
    };
    // One row of the rank table.
    struct RankRow {
        int32_t rank;
        int32_t cost;
        int32_t stamina;
        int32_t friends;
    };
    struct RankChange {
        RankLimits before;
        RankLimits after;
    };
    // One line of the gains of a rank up: the text key and the gain it is formatted with.
    struct GainLine {
        std::string key;
        int32_t gain;
    };
    // How an answer to the friend request is reported: the message key and whether the answer
    // is applied to the player's data.
    struct FriendRequestAnswer {
        std::string messageKey;
        bool applies;
    };

    // The place of obtained entry index in a frame of that size: four to a row from the left,
    // rows downwards without limit.
    static engine::Vec2 obtainedPosition(int index, const engine::Size& frame);

    // The limits of the ranks before and after, read from rows in table order: a row of the
    // rank before gives the values before, else a row of the rank after the values after; the
    // reading stops once both costs are known.
    static RankChange findRanks(const std::vector<RankRow>& rows, int32_t rankBefore,
                                int32_t rankAfter);
    // The cost, stamina and friend lines, in that order, each only where the two values differ
    // and both are known.
    static std::vector<GainLine> gainLines(const RankChange& change);

    // Where a tap leads once the results are shown: home after the tutorial stage, else the
    // follow-up of the helper's owner type; home as well when the helper is neither a friend nor
    // a guest, so that the results always have a way on.
    static MenuState exitTarget(int32_t stageID, std::optional<CharaOwnerType> helperOwner);

    // The report of a friend-request result code; none for codes answered with a retry.
    static std::optional<FriendRequestAnswer> friendRequestAnswer(int32_t resultCode);

    static constexpr int32_t kTutorialStageID = 9999999;
};
