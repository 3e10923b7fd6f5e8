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

bool GameState::isMessage(const Json& gift) {
    const int type = gift["type"].int_value();
    return type == kGiftMessage || type == kGiftNotice;
}

bool GameState::isPastDeadline(const Json& gift) const {
    // The box counts a gift as ended when less than a second is left.
    return gift["time"].is_number() &&
           gift["time"].number_value() < static_cast<double>(mClock() + 1);
}

void GameState::addGift(Json::object gift, int64_t seconds) {
    gift["id"] = mNextGiftID++;
    gift["time"] = static_cast<double>(mClock() + seconds);
    mGifts.push_back(gift);
}

Json GameState::receiveGifts(const Json& data, ResultCode& code) {
    const std::set<int> wanted = idSet(data["gift_ids"]);
    // A gift past its deadline is no longer given; the box offers to retry or go back.
    for (const Json& gift : mGifts) {
        if (wanted.count(gift["id"].int_value()) != 0 && isPastDeadline(gift)) {
            code = ResultCode::Rejected;
            return Json();
        }
    }
    Json::array kept;
    Json::array changed;
    for (const Json& gift : mGifts) {
        if (wanted.count(gift["id"].int_value()) == 0 || gift["read"].bool_value()) {
            kept.push_back(gift);
            continue;
        }
        const int type = gift["type"].int_value();
        if (isMessage(gift)) {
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
        // Only what the box offers to remove goes: read and not protected. The box reads a
        // message by opening it, which it does not send.
        if (wanted.count(gift["id"].int_value()) != 0 && !gift["protect"].bool_value() &&
            (gift["read"].bool_value() || isMessage(gift))) {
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
