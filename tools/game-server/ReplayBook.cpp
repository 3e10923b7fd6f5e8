/*
 * Holds one request per API name, with its session and result, to answer a repeat. The static
 * checks tell which APIs are kept and which requests name what they use up.
 */
#include "tools/game-server/ReplayBook.h"

#include <set>

namespace game_server {

bool ReplayBook::keepsRequestsOf(const std::string& apiName) {
    static const std::set<std::string> names = {"strengthen_character", "evolve_character",
                                                "sell_character", "exchange_character",
                                                "accept_friend_request", "draw_gacha"};
    return names.count(apiName) != 0;
}

bool ReplayBook::namesWhatItUsesUp(const std::string& apiName, const json11::Json& data) {
    if (apiName == "draw_gacha")
        return false;
    if (apiName == "exchange_character")
        return !data["exchange_item"]["material"].array_items().empty();
    return keepsRequestsOf(apiName);
}

void ReplayBook::remember(const std::string& sessionID, const std::string& apiName,
                          const json11::Json& data, const json11::Json& result) {
    // Overwrites the API's earlier entry, even with a null result, so only the newest request can
    // be answered again.
    mLastRequests[apiName] = Request{sessionID, data, result};
}

json11::Json ReplayBook::lostResult(const std::string& sessionID, const std::string& apiName,
                                    const json11::Json& data) const {
    // Session and data must both match; json11 compares data by value, so the order of an object's
    // members makes no difference.
    const auto found = mLastRequests.find(apiName);
    if (found == mLastRequests.end() || found->second.sessionID != sessionID ||
        found->second.data != data)
        return json11::Json();
    return found->second.result;
}

}  // namespace game_server
