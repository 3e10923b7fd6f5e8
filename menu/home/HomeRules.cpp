/*
 * Turns the type, state and count of gifts and missions into what their screens show and send:
 * button flags, texts, picture names, colours and JSON bodies. The functions keep no state; the
 * expiry check reads the clock, the amount text comes from the text table, and the two position
 * searches read UserData at the moment of the call. An unknown kind yields an empty string, which
 * addPicture takes as nothing to draw.
 */
#include "menu/home/HomeRules.h"

#include "data/GiftData.h"
#include "data/MissionData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"

#include <cstdio>

namespace home_rules {

namespace {

constexpr int32_t kMissionUnknownType = 0;
constexpr engine::Color3B kReadCellColour(140, 140, 140);

}  // namespace

bool isMessageGift(int32_t type) {
    return type == kGiftMessage || type == kGiftNotice;
}

// The flags are independent: an unread, protected item gift gets both the receive button and the
// offer to unprotect, but cannot be deleted.
GiftDetailsLayout giftDetailsLayout(int32_t type, bool read, bool protect) {
    const bool message = isMessageGift(type);
    GiftDetailsLayout layout{};
    layout.deleteEnabled = read && !protect;
    layout.receiveButton = !message && !read;
    layout.receivedNote = !message && read;
    layout.marksReadOnOpen = message;
    layout.offersUnprotect = protect;
    return layout;
}

bool hasRoomForCharacter(int32_t ownCount, int32_t boxSize) {
    // A box of 100 takes a character at 99 owned and refuses one at 100.
    return ownCount < boxSize;
}

std::string receivedGiftText(int32_t type, int32_t count) {
    // In UTF-8 the fixed text takes 36 bytes and the longest int32 takes 11, so with the
    // terminator at most 48 bytes are used.
    char text[64];
    switch (type) {
        case kGiftChara:
            return "キャラを受け取りました。";
        case kGiftGem:
            std::snprintf(text, sizeof text, "%dジェムを受け取りました。", count);
            return text;
        case kGiftCoin:
            std::snprintf(text, sizeof text, "%dコインを受け取りました。", count);
            return text;
        default:
            return "";
    }
}

bool isExpired(const GiftData& gift) {
    // Both times are widened first so that the difference can go below zero; at the exact deadline
    // it is 0 and the gift has expired, one second earlier it is 1 and it has not.
    return static_cast<int64_t>(gift.getTime()) - static_cast<int64_t>(engine::Clock::now()) < 1;
}

engine::Color3B giftCellColour(bool read, bool expired) {
    // Expiry is tested before the read state, so a gift that is both still gets the colour the tap
    // refuses.
    if (expired)
        return kExpiredCellColour;
    return read ? kReadCellColour : engine::Color3B::WHITE;
}

std::string rewardIconFrame(int32_t kind) {
    switch (kind) {
        // Mission cells pass their item type here, so the kGift and kReward values for character,
        // gem and coin must stay equal.
        case kGiftChara:
            return "mui010402_03.png";
        case kGiftGem:
            return "mui000201_03.png";
        case kGiftCoin:
            return "mui000201_02.png";
        default:
            return "";
    }
}

std::string missionRewardPicture(int32_t itemType) {
    switch (itemType) {
        case kRewardGem:
            return "mui010404_03.png";
        case kRewardCoin:
            return "mui010404_04.png";
        // A character reward ends here too; createMissionDetails draws that character's icon
        // instead.
        default:
            return "";
    }
}

std::string missionRewardAmount(int32_t itemType, int32_t itemCount) {
    const char* key = itemType == kRewardGem    ? "menu/home/mission/num_gem"
                      : itemType == kRewardCoin ? "menu/home/mission/num_coin"
                                                : nullptr;
    if (key == nullptr)
        return "";
    // The pattern comes from the text table.
    return vlt::StringUtils::format(vlt::LocalizeString::getInstance()->get(key), {itemCount});
}

bool showsAchievedStamp(int32_t type, bool receivedList) {
    // The lists exclude different values: type 1 has no stamp among open missions but would have
    // one among received ones.
    return receivedList ? type != kMissionUnknownType : type != kMissionOpen;
}

int findGiftPosition(int32_t giftID) {
    const UserData& user = UserData::getInstance();
    for (int position = 0; position < user.getGiftCount(); ++position) {
        // The first match wins, and its position holds only until the list changes.
        if (user.getGift(position)->getID() == giftID)
            return position;
    }
    return -1;
}

int findOpenMissionPosition(int32_t entryID) {
    const UserData& user = UserData::getInstance();
    for (int position = 0; position < user.getMission1Count(); ++position) {
        if (user.getMission1(position)->getID() == entryID)
            return position;
    }
    return -1;
}

json11::Json removeGiftRequest(const json11::Json::array& giftIDs) {
    // For a single ID this body equals that of receiveGiftRequest, so the body alone does not tell
    // the two requests apart.
    return json11::Json::object{{"gift_ids", giftIDs}};
}

json11::Json receiveGiftRequest(int32_t giftID) {
    return json11::Json::object{{"gift_ids", json11::Json::array{giftID}}};
}

json11::Json protectGiftRequest(int32_t giftID, bool protect) {
    return json11::Json::object{{"gift_info", json11::Json::array{json11::Json::object{
                                                  {"id", giftID}, {"protect", protect}}}}};
}

json11::Json missionListRequest() {
    return json11::Json::object{};
}

json11::Json receiveMissionRequest(int32_t entryID) {
    // The nesting is the reverse of protectGiftRequest: an object holding an array of IDs, not an
    // array of objects.
    return json11::Json::object{
        {"mission_info", json11::Json::object{{"id", json11::Json::array{entryID}}}}};
}

}  // namespace home_rules
