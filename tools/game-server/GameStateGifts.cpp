#include "tools/game-server/GameState.h"

#include <algorithm>

#include "tools/game-server/JsonHelpers.h"

namespace game_server {

using json11::Json;

namespace {

std::set<int> idSet(const Json& list) {
    const std::vector<int> ids = integers(list);
    return std::set<int>(ids.begin(), ids.end());
}

}  // namespace

void GameState::addGift(Json::object gift, int64_t seconds) {
    int id = 0;
    for (const Json& held : mGifts)
        id = std::max(id, held["id"].int_value());
    gift["id"] = id + 1;
    gift["time"] = static_cast<double>(mClock() + seconds);
    mGifts.push_back(gift);
}

Json GameState::receiveGifts(const Json& data, ResultCode&) {
    const std::set<int> wanted = idSet(data["gift_ids"]);
    Json::array kept;
    Json::array changed;
    for (const Json& gift : mGifts) {
        if (wanted.count(gift["id"].int_value()) == 0 || gift["read"].bool_value()) {
            kept.push_back(gift);
            continue;
        }
        const int type = gift["type"].int_value();
        if (type == kGiftMessage || type == kGiftNotice) {
            // A message is read, not used up: it stays to be read again or removed.
            const Json read = overlay(gift, {{"read", true}});
            kept.push_back(read);
            changed.push_back(read);
            continue;
        }
        if (type == kGiftGem)
            mFreeGem += gift["count"].int_value();
        else if (type == kGiftCoin)
            mCoin += gift["count"].int_value();
        changed.push_back(overlay(gift, {{"deleted", true}}));
    }
    mGifts = kept;
    Json::object result = resultWithPlayer("receive_gift").object_items();
    // The received gifts go out marked deleted, so that the client drops them from its box.
    result["gift_info"] = Json::object{{"data", changed}};
    return result;
}

Json GameState::removeGifts(const Json& data, ResultCode&) {
    const std::set<int> wanted = idSet(data["gift_ids"]);
    Json::array kept;
    Json::array removed;
    for (const Json& gift : mGifts) {
        // Only what the box offers to remove goes: read and not protected.
        if (wanted.count(gift["id"].int_value()) != 0 && gift["read"].bool_value() &&
            !gift["protect"].bool_value()) {
            removed.push_back(overlay(gift, {{"deleted", true}}));
        } else {
            kept.push_back(gift);
        }
    }
    mGifts = kept;
    Json::object result = resultWithPlayer("remove_gift").object_items();
    result["gift_info"] = Json::object{{"data", removed}};
    return result;
}

Json GameState::protectGifts(const Json& data, ResultCode&) {
    std::map<int, bool> protect;
    for (const Json& item : data["gift_info"].array_items())
        protect[item["id"].int_value()] = item["protect"].bool_value();
    for (Json& gift : mGifts) {
        auto found = protect.find(gift["id"].int_value());
        if (found != protect.end())
            gift = overlay(gift, {{"protect", found->second}});
    }
    return resultWithPlayer("send_protect_gift");
}

}  // namespace game_server
