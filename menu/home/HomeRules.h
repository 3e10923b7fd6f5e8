#pragma once

#include "engine/Types.h"
#include "json/Json.h"

#include <cstdint>
#include <string>

class GiftData;

// The rules of the gift box and the mission screens that do not need a screen: which buttons a
// gift's details offer, the character-box check, the texts of a reward, the look of list cells
// and the request bodies. Main thread only (texts come from the text table, gifts from UserData).
namespace home_rules {

// Gift types with a meaning of their own; any other type is an item without an icon.
constexpr int32_t kGiftMessage = 0;
constexpr int32_t kGiftChara = 1;
constexpr int32_t kGiftGem = 2;
constexpr int32_t kGiftCoin = 3;
constexpr int32_t kGiftNotice = 5;

// Reward kinds of a mission (item_type).
constexpr int32_t kRewardChara = 1;
constexpr int32_t kRewardGem = 2;
constexpr int32_t kRewardCoin = 3;

// Mission states (type): in progress, achieved with the reward waiting, received.
constexpr int32_t kMissionOpen = 1;
constexpr int32_t kMissionAchieved = 2;

// The colour of an expired gift's cell; the tap refuses a cell of exactly this colour.
constexpr engine::Color3B kExpiredCellColour(127, 127, 127);

// Messages (types 0 and 5) are only read; every other type is received.
bool isMessageGift(int32_t type);

// What the details screen of a gift offers, decided from the gift as it is when the screen is
// built.
struct GiftDetailsLayout {
    // Only a read, unprotected gift may be deleted.
    bool deleteEnabled;
    // An item gift still to be received.
    bool receiveButton;
    // The "received already" note of a received item gift.
    bool receivedNote;
    // A message is marked read (in memory) by being opened.
    bool marksReadOnOpen;
    // The protect button offers to unprotect.
    bool offersUnprotect;
};
GiftDetailsLayout giftDetailsLayout(int32_t type, bool read, bool protect);

// Whether a character may join a box of boxSize that holds ownCount of the player's characters.
bool hasRoomForCharacter(int32_t ownCount, int32_t boxSize);

// The text of the confirmation after receiving a gift of that type and count.
std::string receivedGiftText(int32_t type, int32_t count);

// Whether the gift's receiving time has run out (less than one second left).
bool isExpired(const GiftData& gift);
// The colour of a gift's cell frame: white (the frame's own) while unread, grey once read,
// darker once expired.
engine::Color3B giftCellColour(bool read, bool expired);

// The list icon of a gift type or a mission reward kind (the same numbers); "" for none.
std::string rewardIconFrame(int32_t kind);
// The reward picture of a mission's details for gems and coins; "" for the other kinds.
std::string missionRewardPicture(int32_t itemType);
// The amount of a mission's reward as its list cell shows it: the gem or coin text of the text
// table formatted with the count, else "".
std::string missionRewardAmount(int32_t itemType, int32_t itemCount);
// The achieved stamp: on an open mission once it is achieved, on every received one but type 0.
bool showsAchievedStamp(int32_t type, bool receivedList);

// The position of a gift or open mission in UserData's list by its ID; -1 when it is not there.
int findGiftPosition(int32_t giftID);
int findOpenMissionPosition(int32_t entryID);

// Request bodies; IDs are JSON integers.
json11::Json removeGiftRequest(const json11::Json::array& giftIDs);
json11::Json receiveGiftRequest(int32_t giftID);
json11::Json protectGiftRequest(int32_t giftID, bool protect);
json11::Json missionListRequest();
json11::Json receiveMissionRequest(int32_t entryID);

}  // namespace home_rules
