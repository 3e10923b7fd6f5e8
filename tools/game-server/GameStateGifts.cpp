#include "tools/game-server/GameState.h"

#include <algorithm>

#include "tools/game-server/JsonHelpers.h"
#include "tools/game-server/Period.h"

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
    return gift["time"].is_number() &&
           !Period::until(static_cast<int64_t>(gift["time"].number_value())).isOpenAt(mClock());
}

size_t GameState::giftCount() const {
    return static_cast<size_t>(std::count_if(
        mGifts.begin(), mGifts.end(), [this](const Json& gift) { return !isPastDeadline(gift); }));
}

Json GameState::giftInfo() const {
    // A gift past its deadline stays in the list marked deleted, so that the app drops the copy
    // it may hold, as it does with a received one.
    Json::array sent;
    for (const Json& gift : mGifts)
        sent.push_back(isPastDeadline(gift) ? overlay(gift, {{"deleted", true}}) : gift);
    return Json::object{{"data", sent}};
}

void GameState::addGift(Json::object gift, int64_t seconds) {
    gift["id"] = mNextGiftID++;
    gift["time"] = static_cast<double>(mClock() + seconds);
    mGifts.push_back(gift);
}

Json GameState::receiveGifts(const Json& data, ResultCode& code) {
    const std::set<int> wanted = idSet(data["gift_ids"]);
    Json::array kept;
    Json::array changed;
    bool askedPastDeadline = false;
    bool askedOpen = false;
    for (const Json& gift : mGifts) {
        const bool asked = wanted.count(gift["id"].int_value()) != 0;
        if (asked && isPastDeadline(gift)) {
            // Not given: it stays only as the deleted mark every gift list sends.
            askedPastDeadline = true;
            kept.push_back(gift);
            changed.push_back(overlay(gift, {{"deleted", true}}));
            continue;
        }
        askedOpen = askedOpen || asked;
        if (!asked || gift["read"].bool_value()) {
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
    // Only gifts past their deadline asked for: the app's box holds what this one no longer
    // does, and the code by which the app logs in again gives it the server's box, where the
    // box would otherwise report them received.
    if (askedPastDeadline && !askedOpen) {
        code = ResultCode::OutOfStep;
        return Json();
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
