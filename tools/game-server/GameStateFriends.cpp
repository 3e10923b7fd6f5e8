/*
 * Answers the app's friend calls from mFriends, where requests and accepted friends share one list
 * and "accepted" tells them apart. Calls that act on an entry find it by its "id" through
 * findFriend, while searching and sending a request match the player's "user_id". Records are
 * replaced whole through overlay rather than edited in place. A refusal sets the code and returns
 * null; otherwise the answer is the player's result, in most calls with a "friend_info" block
 * holding the records touched.
 */
#include "tools/game-server/GameState.h"

#include <algorithm>

#include "tools/game-server/JsonHelpers.h"

namespace game_server {

using json11::Json;

// Turns an age in seconds into a moment: with at = 1000 and "played_ago" = 300, "last_update_date"
// becomes 700. A player without a numeric "played_ago" comes back as it is.
Json GameState::lastPlayedRelative(const Json& player, int64_t at) {
    if (!player["played_ago"].is_number())
        return player;
    Json::object dated = player.object_items();
    dated.erase("played_ago");
    dated["last_update_date"] = static_cast<double>(at - player["played_ago"].int_value());
    return dated;
}

// The dates are worked out on each call, so a guest's last play stays equally long ago however far
// the clock has moved.
Json GameState::guestInfo() const {
    Json::array guests;
    for (const Json& guest : mTemplates.get("login")["guest_info"]["data"].array_items())
        guests.push_back(lastPlayedRelative(guest, mClock()));
    return Json::object{{"data", guests}};
}

// The position holds only until mFriends next loses an entry; callers must check for -1 before
// indexing.
int GameState::findFriend(int uniqueID) const {
    for (size_t i = 0; i < mFriends.size(); ++i) {
        if (mFriends[i]["id"].int_value() == uniqueID)
            return static_cast<int>(i);
    }
    return -1;
}

Json GameState::searchFriend(const Json& data, ResultCode&) {
    const int userID = data["user_id"].int_value();
    // Friends, requests and the helpers of the quests are the players there are.
    Json found;
    // No early exit: if two entries shared a user ID, the later one would win. Among the guests
    // below the first wins, and only when no friend matched.
    for (const Json& other : mFriends) {
        if (other["user_id"].int_value() == userID)
            found = other;
    }
    const Json guests = guestInfo();
    for (const Json& other : guests["data"].array_items()) {
        if (found.is_null() && other["user_id"].int_value() == userID)
            found = other;
    }
    Json::object result = resultWithPlayer("search_friend_id").object_items();
    // Finding nobody is no error: the code stays untouched and the block says count 0 without
    // "data".
    result["friend_info"] = found.is_null() ? Json(Json::object{{"count", 0}})
                                            : Json(Json::object{{"count", 1}, {"data", found}});
    return result;
}

Json GameState::sendFriendRequest(const Json& data, ResultCode& code) {
    const int userID = data["user_id"].int_value();
    for (const Json& other : mFriends) {
        if (other["user_id"].int_value() == userID) {
            code = other["accepted"].bool_value() ? ResultCode::AlreadyFriends
                                                  : ResultCode::RequestAlreadyReceived;
            return Json();
        }
    }
    // Refuses the player's own ID and anything below 100000000, which includes the 0 that
    // int_value() gives for a missing or non-numeric "user_id".
    if (userID == mUserID || userID <= 99999999) {
        code = ResultCode::Rejected;
        return Json();
    }
    // insert() both tests and records the ID, so this stays after the other checks: a refused ID
    // must not count as already requested.
    if (!mRequestedUserIDs.insert(userID).second) {
        code = ResultCode::RequestAlreadySent;
        return Json();
    }
    return resultWithPlayer("send_friend_request");
}

Json GameState::acceptFriendRequest(const Json& data, ResultCode& code) {
    const int position = findFriend(data["friend_info"]["id"].int_value());
    // Accepting twice is refused, as an entry can go from request to friend only once.
    if (position < 0 || mFriends[position]["accepted"].bool_value()) {
        code = ResultCode::Rejected;
        return Json();
    }
    mFriends[position] = overlay(mFriends[position], {{"accepted", true}});
    Json::object result = resultWithPlayer("accept_friend_request").object_items();
    result["friend_info"] = Json::object{{"data", Json::array{mFriends[position]}}};
    return result;
}

Json GameState::removeFriendEntry(const Json& data, ResultCode& code) {
    // A rejected request and a removed friend both leave the list.
    const int position = findFriend(data["friend_info"]["id"].int_value());
    if (position < 0) {
        code = ResultCode::Rejected;
        return Json();
    }
    // Copied before the erase, after which the position would name the next entry or none.
    const Json removed = overlay(mFriends[position], {{"deleted", true}});
    mFriends.erase(mFriends.begin() + position);
    Json::object result = resultWithPlayer("remove_friend").object_items();
    result["friend_info"] = Json::object{{"data", Json::array{removed}}};
    return result;
}

// Splits the list in two, keeping the order of the accepted friends. With no open requests it
// still succeeds, with an empty "data".
Json GameState::removeAllFriendRequests(const Json&, ResultCode&) {
    Json::array removed;
    Json::array kept;
    for (const Json& other : mFriends) {
        if (other["accepted"].bool_value())
            kept.push_back(other);
        else
            removed.push_back(overlay(other, {{"deleted", true}}));
    }
    mFriends = kept;
    Json::object result = resultWithPlayer("remove_all_friend_request").object_items();
    result["friend_info"] = Json::object{{"data", removed}};
    return result;
}

Json GameState::changeFavoriteFriend(const Json& data, ResultCode& code) {
    // The favourite mark is the friend record's lock.
    const int position = findFriend(data["friend_info"]["id"].int_value());
    if (position < 0) {
        code = ResultCode::Rejected;
        return Json();
    }
    mFriends[position] =
        overlay(mFriends[position], {{"is_protect", data["favorite"].bool_value()}});
    Json::object result = resultWithPlayer("change_favorite_friend").object_items();
    result["friend_info"] = Json::object{{"data", Json::array{mFriends[position]}}};
    return result;
}

}  // namespace game_server
