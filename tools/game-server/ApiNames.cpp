/*
 * Decides whether a string is an API name by an exact lookup in a fixed table that is built once
 * and then only read.
 */
#include "tools/game-server/ApiNames.h"

#include <set>

namespace game_server {

// The comparison is exact and case-sensitive: "login" is known, while "Login", "/login" and the
// empty string are not. Nothing is trimmed or stripped here, so the caller has to pass the bare
// name.
bool ApiNames::isKnown(const std::string& apiName) {
    // Built on the first call and kept until the process ends. The language runs this
    // initialisation once even when several threads arrive together, and the set is const
    // afterwards, so callers need no lock. The set sorts its entries, so their order here has no
    // effect, and a name listed twice would simply merge. A name missing from this list is unknown
    // to every caller.
    static const std::set<std::string> names = {"launch",
                                                "login",
                                                "keep_alive",
                                                "start_quest",
                                                "get_user_info",
                                                "create_user",
                                                "send_tutorial",
                                                "input_takeover",
                                                "takeover",
                                                "get_quest_result",
                                                "continue_quest",
                                                "give_up_quest",
                                                "change_team",
                                                "change_team_name",
                                                "get_library_list",
                                                "send_protect_character",
                                                "strengthen_character",
                                                "evolve_character",
                                                "sell_character",
                                                "exchange_character",
                                                "remove_all_friend_request",
                                                "search_friend_id",
                                                "accept_friend_request",
                                                "reject_friend_request",
                                                "remove_friend",
                                                "change_favorite_friend",
                                                "send_friend_request",
                                                "get_mission_list",
                                                "receive_mission",
                                                "remove_gift",
                                                "receive_gift",
                                                "send_protect_gift",
                                                "draw_gacha",
                                                "get_payment_limit",
                                                "recovery_stamina",
                                                "extension_character_box",
                                                "set_birthday",
                                                "change_user_name"};
    // A set holds a name at most once, so the count is 0 or 1.
    return names.count(apiName) != 0;
}

}  // namespace game_server
