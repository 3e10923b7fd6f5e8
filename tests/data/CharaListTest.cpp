/*
 * Drives the character lists in UserData with server-shaped replies and checks records, unique-ID
 * map and stored text together. An update merges a reply into the box or friend list and stores
 * the result; restart() followed by a load method brings it back. A known box record is changed in
 * place, a known friend is replaced by a new record, and the guest list is replaced as a whole.
 * Master columns are not stored, so loadCharaData() has to run after the lists are loaded.
 */
#include "data/UserData.h"

#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/GuestData.h"
#include "support/PlayerDataTest.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Wraps comma-separated objects as a reply does, under result and the block's name. The stored
// text is shallower, with data at the top level.
std::string block(const char* name, const std::string& data) {
    return std::string("{\"result\": {\"") + name + "\": {\"data\": [" + data + "]}}}";
}

std::string boxChara(int uniqueID, int charaID, int lv, int exp) {
    return "{\"id\": " + std::to_string(uniqueID) + ", \"chara_id\": " + std::to_string(charaID) +
           ", \"chara_lv\": " + std::to_string(lv) + ", \"exp\": " + std::to_string(exp) +
           ", \"s_skill_lv\": 1, \"is_protect\": false}";
}

// Gives no experience unless extra adds it. extra goes in just before the closing brace, so it
// must be empty or start with a comma.
std::string friendChara(int uniqueID, int userID, int lastUpdate, bool accepted = true,
                        const std::string& extra = "") {
    return "{\"id\": " + std::to_string(uniqueID) + ", \"chara_id\": 3, \"chara_lv\": 30, " +
           "\"s_skill_lv\": 2, \"user_id\": " + std::to_string(userID) +
           ", \"user_name\": \"U" + std::to_string(userID) + "\", \"user_rank\": 40, " +
           "\"last_update_date\": " + std::to_string(lastUpdate) +
           ", \"accepted\": " + (accepted ? "true" : "false") + extra + "}";
}

class CharaListTest : public PlayerDataTest {
protected:
    void updateBox(const std::string& data) {
        user.updatePlayerCharaList(parse(block("chara_info", data)));
    }
    void updateFriends(const std::string& data) {
        user.updateFriendCharaList(parse(block("friend_info", data)));
    }
    // The list hands out CharaData, so the cast is needed to reach the friend-only fields; it
    // gives null for a record of another type.
    FriendData* friendAt(int position) const {
        return dynamic_cast<FriendData*>(user.getChara(position, CharaOwnerType::Friend));
    }
    // Unique IDs of the list in order, with every record's index checked against its position.
    std::vector<int32_t> uniqueIDs(CharaOwnerType owner) const {
        std::vector<int32_t> ids;
        for (int position = 0; position < user.getCharaCount(owner); ++position) {
            const CharaData* chara = user.getChara(position, owner);
            // EXPECT rather than ASSERT, since gtest's fatal macros need a function that returns
            // void.
            EXPECT_EQ(chara->getIndex(), position);
            ids.push_back(chara->getUniqueID());
        }
        return ids;
    }
    // The unique-ID map that the list's order implies.
    std::map<int32_t, int32_t> mapOfList(CharaOwnerType owner) const {
        // Built from the list alone, so comparing it with getUniqueIDMap() shows whether the map
        // was renumbered along with the list.
        std::map<int32_t, int32_t> map;
        const std::vector<int32_t> ids = uniqueIDs(owner);
        for (size_t position = 0; position < ids.size(); ++position)
            map[ids[position]] = static_cast<int32_t>(position);
        return map;
    }

    UserData& user = UserData::getInstance();
};

TEST_F(CharaListTest, FriendRecordReadsItsFields) {
    FriendData* friendData = FriendData::create(parse(friendChara(500, 7, 1480000000, false)));
    ASSERT_NE(friendData, nullptr);
    EXPECT_EQ(friendData->getUniqueID(), 500);
    EXPECT_EQ(friendData->getCharaID(), 3);
    EXPECT_EQ(friendData->getLv(), 30);
    EXPECT_EQ(friendData->getUserID(), 7);
    EXPECT_EQ(friendData->getUserName(), "U7");
    EXPECT_EQ(friendData->getUserRank(), 40);
    EXPECT_EQ(friendData->getLastPlayTimestamp(), 1480000000);
    EXPECT_FALSE(friendData->getAccepted());
    // The user ID is padded to nine digits and split in threes.
    EXPECT_EQ(friendData->getUserIDString(), "000.000.007");
    EXPECT_EQ(friendData->getOwnerType(), CharaOwnerType::Friend);
}

// The number 1 and the string "true" count as not accompanied, just like a missing key; other
// types are not converted.
TEST_F(CharaListTest, AccompaniedMustBeAJsonBoolean) {
    const struct {
        const char* extra;
        bool accompanied;
    } cases[] = {
        {"", false},
        {", \"accompanied\": 1", false},
        {", \"accompanied\": \"true\"", false},
        {", \"accompanied\": true", true},
    };
    for (const auto& c : cases) {
        FriendData* friendData = FriendData::create(parse(friendChara(1, 2, 3, true, c.extra)));
        EXPECT_EQ(friendData->getAccompanied(), c.accompanied) << c.extra;
    }
}

TEST_F(CharaListTest, FriendJsonFormRoundTripsWithoutExp) {
    FriendData* original = FriendData::create(
        parse(friendChara(500, 7, 1480000000, true, ", \"exp\": 9000, \"accompanied\": true")));
    // exp is left out although the source object had 9000, and is_protect is written although it
    // was not sent. The copy therefore has level 30 with experience 0, the state a stored friend
    // is in after loading.
    EXPECT_EQ(original->getJsonData().dump(),
              R"({"accepted": true, "accompanied": true, "chara_id": 3, "chara_lv": 30, "id": 500, )"
              R"("is_protect": false, "last_update_date": 1480000000, "s_skill_lv": 2, )"
              R"("user_id": 7, "user_name": "U7", "user_rank": 40})");
    FriendData* copy = FriendData::create(original->getJsonData());
    EXPECT_EQ(copy->getJsonData(), original->getJsonData());
    EXPECT_EQ(copy->getExp(), 0);
}

TEST_F(CharaListTest, GuestIsAFriendRecordOfAnotherOwner) {
    GuestData* guest = GuestData::create(parse(friendChara(500, 7, 1480000000)));
    EXPECT_EQ(guest->getOwnerType(), CharaOwnerType::Guest);
    EXPECT_EQ(guest->getUserID(), 7);
    EXPECT_EQ(guest->getJsonData(), FriendData::create(parse(friendChara(500, 7, 1480000000)))
                                        ->getJsonData());
    EXPECT_EQ(GuestData::create(4)->getIndex(), -1);
    EXPECT_EQ(GuestData::create(4)->getStockSkillLv(), 1);
}

TEST_F(CharaListTest, NewBoxCharacterIsAppendedMarkedNewAndStoredWithoutTheMark) {
    updateBox(boxChara(10, 1, 5, 95) + ", " + boxChara(11, 2, 1, 0));
    EXPECT_EQ(user.getNewCharaCount(), 2);
    user.getChara(0, CharaOwnerType::Player)->setIsNew(false);
    user.getChara(1, CharaOwnerType::Player)->setIsNew(false);

    // The reply names 12 alone, yet 10 and 11 stay at positions 0 and 1. Their marks were cleared
    // above, so the new count of 1 can only come from 12.
    updateBox(boxChara(12, 4, 1, 0));
    ASSERT_EQ(user.getCharaCount(CharaOwnerType::Player), 3);
    const CharaData* added = user.getChara(2, CharaOwnerType::Player);
    EXPECT_EQ(added->getUniqueID(), 12);
    EXPECT_EQ(added->getIndex(), 2);
    EXPECT_TRUE(added->getIsNew());
    EXPECT_EQ(user.getNewCharaCount(), 1);
    EXPECT_EQ(user.getUniqueIDMap(CharaOwnerType::Player), (std::map<int32_t, int32_t>{
                                                               {10, 0}, {11, 1}, {12, 2}}));
    // The text has no key for the new mark, so the mark does not survive a restart.
    EXPECT_EQ(stored("chara_info"),
              R"({"data": [{"chara_id": 1, "chara_lv": 5, "exp": 95, "id": 10, "is_protect": false, "s_skill_lv": 1}, )"
              R"({"chara_id": 2, "chara_lv": 1, "exp": 0, "id": 11, "is_protect": false, "s_skill_lv": 1}, )"
              R"({"chara_id": 4, "chara_lv": 1, "exp": 0, "id": 12, "is_protect": false, "s_skill_lv": 1}]})");
}

TEST_F(CharaListTest, KnownBoxCharacterChangesInPlace) {
    updateBox(boxChara(10, 1, 5, 95));
    CharaData* record = user.getChara(0, CharaOwnerType::Player);
    record->setIsNew(false);
    updateBox(boxChara(10, 1, 9, 700));
    ASSERT_EQ(user.getCharaCount(CharaOwnerType::Player), 1);
    // The pointer is the same as before, so code holding the record sees level 9 without fetching
    // it again.
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Player), record);
    EXPECT_EQ(record->getLv(), 9);
    EXPECT_EQ(record->getExp(), 700);
    EXPECT_FALSE(record->getIsNew());
}

TEST_F(CharaListTest, RemovingRenumbersTheLaterRecords) {
    updateBox(boxChara(10, 1, 1, 0) + ", " + boxChara(11, 1, 1, 0) + ", " + boxChara(12, 1, 1, 0) +
              ", " + boxChara(13, 1, 1, 0) + ", " + boxChara(14, 1, 1, 0));
    // Position 2 holds unique ID 12. IDs 13 and 14 move to positions 2 and 3, and their index and
    // the map must follow, or a lookup by ID would reach the wrong record.
    user.removeChara(2, CharaOwnerType::Player);
    EXPECT_EQ(uniqueIDs(CharaOwnerType::Player), (std::vector<int32_t>{10, 11, 13, 14}));
    EXPECT_EQ(user.getUniqueIDMap(CharaOwnerType::Player), mapOfList(CharaOwnerType::Player));

    // The save after a removal stores the shortened box; a restart loads it without new flags.
    user.savePlayerCharaList();
    restart();
    user.loadPlayerCharaList();
    EXPECT_EQ(uniqueIDs(CharaOwnerType::Player), (std::vector<int32_t>{10, 11, 13, 14}));
    EXPECT_EQ(user.getNewCharaCount(), 0);
    EXPECT_EQ(user.getUniqueIDMap(CharaOwnerType::Player), mapOfList(CharaOwnerType::Player));
}

TEST_F(CharaListTest, KnownFriendKeepsTheClientsAccompaniedFlagUntilItsUpdateTimeGrows) {
    // The client's flag is set to true at update time 1000. A reply with time 900 or 1000 keeps it
    // even if the server sends false; time 1001 resets it to false even though the server sends
    // true, so the sent value decides in none of the cases.
    const struct {
        const char* name;
        int lastUpdate;
        const char* sent;
        bool accompanied;
    } cases[] = {
        {"SameTime", 1000, ", \"accompanied\": false", true},
        {"EarlierTime", 900, "", true},
        {"LaterTime", 1001, ", \"accompanied\": true", false},
    };
    for (const auto& c : cases) {
        // Without this, friend 500 of the case before would still be known and the first reply
        // would not start from a fresh record.
        user.initCharaList(CharaOwnerType::Friend);
        updateFriends(friendChara(500, 7, 1000));
        FriendData* old = friendAt(0);
        old->setAccompanied(true);
        updateFriends(friendChara(500, 7, c.lastUpdate, true, c.sent));
        ASSERT_EQ(user.getCharaCount(CharaOwnerType::Friend), 1) << c.name;
        EXPECT_NE(friendAt(0), old) << c.name;  // replaced by a new record
        EXPECT_EQ(friendAt(0)->getIndex(), 0) << c.name;
        EXPECT_EQ(friendAt(0)->getLastPlayTimestamp(), c.lastUpdate) << c.name;
        EXPECT_EQ(friendAt(0)->getAccompanied(), c.accompanied) << c.name;
    }
}

TEST_F(CharaListTest, DeletedFriends) {
    updateFriends(friendChara(500, 7, 1) + ", " + friendChara(501, 8, 1) + ", " +
                  friendChara(502, 9, 1));
    updateFriends(friendChara(501, 8, 2, true, ", \"deleted\": true") + ", " +
                  friendChara(600, 10, 1, true, ", \"deleted\": true") + ", " +
                  friendChara(502, 9, 2, true, ", \"deleted\": true") + ", " +
                  friendChara(502, 9, 3));
    // 501 goes, 600 was never known, and 502 stays gone though named again after its deletion.
    EXPECT_EQ(uniqueIDs(CharaOwnerType::Friend), (std::vector<int32_t>{500}));
    // One update has to carry the deletion through list, map and stored text alike.
    EXPECT_EQ(user.getUniqueIDMap(CharaOwnerType::Friend), (std::map<int32_t, int32_t>{{500, 0}}));
    EXPECT_EQ(parse(stored("friend_info"))["data"].array_items().size(), 1u);
    EXPECT_EQ(parse(stored("friend_info"))["data"][0]["id"].int_value(), 500);
}

TEST_F(CharaListTest, SaveKeepsTheLastFriendOfEachUser) {
    // The unique IDs all differ but users repeat: 7 has 500 and 502, 8 has 501 and 504. The later
    // entry of each user stays, which here also has the larger update time, and the positions are
    // renumbered after 500 and 501 go.
    updateFriends(friendChara(500, 7, 1) + ", " + friendChara(501, 8, 1) + ", " +
                  friendChara(502, 7, 2) + ", " + friendChara(503, 9, 1) + ", " +
                  friendChara(504, 8, 2));
    EXPECT_EQ(uniqueIDs(CharaOwnerType::Friend), (std::vector<int32_t>{502, 503, 504}));
    EXPECT_EQ(user.getUniqueIDMap(CharaOwnerType::Friend), mapOfList(CharaOwnerType::Friend));
    const json11::Json storedList = parse(stored("friend_info"));
    std::vector<int32_t> storedIDs;
    for (const json11::Json& element : storedList["data"].array_items())
        storedIDs.push_back(element["id"].int_value());
    EXPECT_EQ(storedIDs, (std::vector<int32_t>{502, 503, 504}));
}

// A request is a friend record with accepted false, so both kinds share one list and
// getCharaCount() would not tell them apart. The second reply accepts 501 and moves it from the
// pending count to the friend count.
TEST_F(CharaListTest, FriendAndRequestCounts) {
    EXPECT_FALSE(user.hasFriend());
    updateFriends(friendChara(500, 7, 1, false) + ", " + friendChara(501, 8, 1, false));
    EXPECT_EQ(user.getFriendCount(), 0);
    EXPECT_EQ(user.getPendingCount(), 2);
    EXPECT_FALSE(user.hasFriend());
    updateFriends(friendChara(501, 8, 2, true));
    EXPECT_EQ(user.getFriendCount(), 1);
    EXPECT_EQ(user.getPendingCount(), 1);
    EXPECT_TRUE(user.hasFriend());
}

TEST_F(CharaListTest, GuestListIsReplacedNotMerged) {
    user.setGuestCharaList(parse(block("guest_info", friendChara(1, 7, 1) + ", " +
                                                         friendChara(2, 8, 1))));
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Guest), 2);
    // Nothing of guests 1 and 2 may remain, whereas a box or friend update would have kept them.
    user.setGuestCharaList(parse(block("guest_info", friendChara(3, 9, 1))));
    ASSERT_EQ(user.getCharaCount(CharaOwnerType::Guest), 1);
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Guest)->getUniqueID(), 3);
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Guest)->getOwnerType(), CharaOwnerType::Guest);
    EXPECT_EQ(stored("guest_info"), "");
}

TEST_F(CharaListTest, StoredFriendGetsTheExpOfItsLevelFromTheMasterFile) {
    // Columns are found by name, so these four are enough. Chara 8, used further down, has no row.
    writeMaster("chara_data.tsv",
                "charaID\trank\tmaxLv\telement\n"
                "3\t1\t50\t2\n"
                "4\t1\t50\t1\n");
    updateFriends(friendChara(500, 7, 1));
    restart();
    user.loadFriendCharaList();
    ASSERT_EQ(user.getCharaCount(CharaOwnerType::Friend), 1);
    CharaData* loaded = user.getChara(0, CharaOwnerType::Friend);
    EXPECT_EQ(loaded->getExp(), 0);
    EXPECT_EQ(loaded->getLv(), 30);

    // Box records share rows with each other; a record without a row is left as it is.
    updateBox(boxChara(10, 4, 3, 0) + ", " + boxChara(11, 4, 1, 0) + ", " + boxChara(12, 8, 5, 0));
    // Works on the records already in the lists, friends and box alike. A level above 1 with
    // experience 0 gets the experience that level needs, 14 for level 3 at rank 1, so that
    // deriving the level from it gives 3 again.
    user.loadCharaData();
    EXPECT_EQ(loaded->getElement(), Element::Water);
    EXPECT_EQ(loaded->getExp(), loaded->getRequireExp(30));
    EXPECT_GT(loaded->getExp(), 0);
    EXPECT_EQ(loaded->getLv(), 30);
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Player)->getExp(), 14);  // level 3 of rank 1
    EXPECT_EQ(user.getChara(0, CharaOwnerType::Player)->getLv(), 3);
    EXPECT_EQ(user.getChara(1, CharaOwnerType::Player)->getElement(), Element::Fire);
    EXPECT_EQ(user.getChara(2, CharaOwnerType::Player)->getMaxLv(), 0);
    // With a cap of 0, updateLv() would have made this level 1; the 5 shows that records without a
    // row are passed over.
    EXPECT_EQ(user.getChara(2, CharaOwnerType::Player)->getLv(), 5);
}

TEST_F(CharaListTest, UnreadableStoredListsLoadEmptyAndTheNextUpdateWritesAFreshText) {
    // Cut-off JSON and plain text are treated alike: the load leaves an empty list instead of
    // failing.
    store("chara_info", "{\"data\": [");
    store("friend_info", "not json");
    user.loadPlayerCharaList();
    user.loadFriendCharaList();
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Player), 0);
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Friend), 0);
    // The whole text is written from the list, so the unreadable one is replaced and not appended
    // to.
    updateBox(boxChara(10, 1, 1, 0));
    EXPECT_EQ(parse(stored("chara_info"))["data"].array_items().size(), 1u);
}

}  // namespace
