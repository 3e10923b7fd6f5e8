/*
 * Checks the pure rules behind the home screen's gifts and missions as tables of inputs and
 * expected results, with no scene or server. The rules choose buttons, texts, colours, picture
 * names and request bodies. Pictures and texts are compared as literals, so renaming an asset or
 * rewording a message has to be done here as well.
 */
#include <gtest/gtest.h>

#include "menu/home/HomeRules.h"

#include <string>

namespace {

using namespace home_rules;

TEST(HomeRulesTest, GiftDetailsOfferTheButtonsOfTypeReadAndProtect) {
    // The first three fields are the input, the other four the expected layout. The booleans are
    // filled by position, so a field added in the middle shifts the rows below.
    struct Case {
        int type;
        bool read;
        bool protect;
        bool deleteEnabled;
        bool receiveButton;
        bool receivedNote;
        bool marksRead;
    };
    const Case cases[] = {
        // Items: received while unread, deleted once received and unprotected.
        {kGiftGem, false, false, false, true, false, false},
        {kGiftChara, true, false, true, false, true, false},
        {kGiftCoin, true, true, false, false, true, false},
        {kGiftCoin, false, true, false, true, false, false},
        {4, false, false, false, true, false, false},
        // Messages: read by opening, never received.
        {kGiftMessage, false, false, false, false, false, true},
        {kGiftNotice, false, false, false, false, false, true},
        {kGiftMessage, true, false, true, false, false, true},
        {kGiftNotice, true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the expectations in the loop share their lines.
        SCOPED_TRACE("type " + std::to_string(c.type) + " read " + std::to_string(c.read) +
                     " protect " + std::to_string(c.protect));
        const GiftDetailsLayout layout = giftDetailsLayout(c.type, c.read, c.protect);
        EXPECT_EQ(layout.deleteEnabled, c.deleteEnabled);
        EXPECT_EQ(layout.receiveButton, c.receiveButton);
        EXPECT_EQ(layout.receivedNote, c.receivedNote);
        EXPECT_EQ(layout.marksReadOnOpen, c.marksRead);
        // Needs no column of its own: the offer to unprotect equals the protect input in each row.
        EXPECT_EQ(layout.offersUnprotect, c.protect);
    }
}

TEST(HomeRulesTest, CharacterNeedsAFreePlaceInTheBox) {
    // Room means strictly fewer than the limit: 99 of 100 passes, 100 is full, and an overfull 104
    // is refused too.
    EXPECT_TRUE(hasRoomForCharacter(99, 100));
    EXPECT_FALSE(hasRoomForCharacter(100, 100));
    EXPECT_FALSE(hasRoomForCharacter(104, 100));
}

TEST(HomeRulesTest, ReceivedTextTellsTheKindAndAmount) {
    EXPECT_EQ(receivedGiftText(kGiftChara, 3), "キャラを受け取りました。");
    EXPECT_EQ(receivedGiftText(kGiftGem, 300), "300ジェムを受け取りました。");
    EXPECT_EQ(receivedGiftText(kGiftCoin, 1500), "1500コインを受け取りました。");
    // Type 4 and messages give an empty text, whatever the amount.
    EXPECT_EQ(receivedGiftText(4, 10), "");
    EXPECT_EQ(receivedGiftText(kGiftMessage, 0), "");
}

TEST(HomeRulesTest, CellLooksAndPictures) {
    // The second argument wins: with it set the result is 127 grey whether the first is set or
    // not, and the first alone gives 140.
    EXPECT_EQ(giftCellColour(false, false), engine::Color3B::WHITE);
    EXPECT_EQ(giftCellColour(true, false), engine::Color3B(140, 140, 140));
    EXPECT_EQ(giftCellColour(true, true), engine::Color3B(127, 127, 127));
    EXPECT_EQ(giftCellColour(false, true), engine::Color3B(127, 127, 127));

    EXPECT_EQ(rewardIconFrame(1), "mui010402_03.png");
    EXPECT_EQ(rewardIconFrame(2), "mui000201_03.png");
    EXPECT_EQ(rewardIconFrame(3), "mui000201_02.png");
    for (int kind : {0, 4, 5, -1})
        EXPECT_EQ(rewardIconFrame(kind), "") << kind;
    // Kind 1 has an icon frame above but no mission picture, so the two lookups are not
    // interchangeable.
    EXPECT_EQ(missionRewardPicture(2), "mui010404_03.png");
    EXPECT_EQ(missionRewardPicture(3), "mui010404_04.png");
    EXPECT_EQ(missionRewardPicture(1), "");
}

TEST(HomeRulesTest, AchievedStampByListAndType) {
    struct Case {
        int type;
        bool receivedList;
        bool stamp;
    };
    // Type 3 is stamped in both lists, type 1 only in the received one, and type 0 only in the
    // open one.
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, true}, {0, false, true},
                          {3, true, true},   {1, true, true},  {0, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(showsAchievedStamp(c.type, c.receivedList), c.stamp)
            << "type " << c.type << (c.receivedList ? " received" : " open");
}

TEST(HomeRulesTest, RequestBodiesCarryIntegerIdsAndABooleanProtect) {
    // Comparing the dumped text also pins the JSON types: 15 rather than "15", true rather than 1,
    // and the IDs in the order given.
    EXPECT_EQ(removeGiftRequest({json11::Json(15), json11::Json(12)}).dump(),
              R"({"gift_ids": [15, 12]})");
    EXPECT_EQ(receiveGiftRequest(21).dump(), R"({"gift_ids": [21]})");
    EXPECT_EQ(protectGiftRequest(22, true).dump(),
              R"({"gift_info": [{"id": 22, "protect": true}]})");
    EXPECT_EQ(protectGiftRequest(22, false).dump(),
              R"({"gift_info": [{"id": 22, "protect": false}]})");
    EXPECT_EQ(missionListRequest().dump(), "{}");
    // A single mission still travels as an array.
    EXPECT_EQ(receiveMissionRequest(71).dump(), R"({"mission_info": {"id": [71]}})");
}

}  // namespace
