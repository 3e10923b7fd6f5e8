/*
 * Maps the result codes of friend requests to text keys and checks typed user IDs, using nothing
 * but the arguments.
 */
#include "menu/social/FriendRules.h"

#include "framework/StringUtils.h"

namespace {

constexpr int kSmallestUserID = 100000000;
constexpr const char* kNotFriendAlready = "menu/friend/friend_accept/not_friend_already/";

}  // namespace

std::optional<FriendRules::Notice> FriendRules::noticeOf(int code) {
    switch (code) {
        case 28:
        case 35:
            // The only notice with a title and with dropsEntry set, which makes
            // MenuState_Friend::error remove the local entry.
            return Notice{std::string(kNotFriendAlready) + "head",
                          std::string(kNotFriendAlready) + "body", true};
        case 29:
            return Notice{"", "menu/friend/friend_accept/already_friend", false};
        case 37:
            return Notice{"", "menu/friend/friend_accept/request_already_received", false};
        case 38:
            // The other player already has this player's request: the text of a sent one.
            return Notice{"", "menu/friend/friend_search/send_request", false};
        case 39:
            return Notice{"", "menu/friend/friend_accept/receiver_count_limit", false};
        case 40:
            return Notice{"", "menu/friend/friend_accept/count_limit", false};
        default:
            // An empty result tells the caller to offer the retry question.
            return std::nullopt;
    }
}

std::optional<int> FriendRules::searchedUserID(const std::string& text) {
    const int value = vlt::StringUtils::toInt(text);
    // 100000000 passes as the smallest ID; 99999999 and the 0 of an empty text give none.
    if (value < kSmallestUserID)
        return std::nullopt;
    return value;
}
