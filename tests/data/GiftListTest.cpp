/*
 * Checks single gifts and the gift list in UserData: deadline texts, merging of server answers,
 * the read and protect flags, and removal. A server update merges by ID, drops deleted gifts,
 * sorts and stores, whereas a load takes the stored array as it is. Positions and IDs are both
 * plain integers here, so it matters which of the two a call expects.
 */
#include "data/GiftData.h"
#include "data/UserData.h"

#include "engine/Log.h"
#include "support/PlayerDataTest.h"

#include <string>
#include <vector>

namespace {

class GiftListTest : public PlayerDataTest {
protected:
    void receive(const std::string& data) {
        user.updateGiftList(parse("{\"result\": {\"gift_info\": {\"data\": [" + data + "]}}}"));
    }
    // Walks the positions from 0, so the result shows the order of the list too.
    std::vector<int32_t> giftIDs() const {
        std::vector<int32_t> ids;
        for (int position = 0; position < user.getGiftCount(); ++position)
            ids.push_back(user.getGift(position)->getID());
        return ids;
    }
    static std::vector<int32_t> integers(const json11::Json::array& array) {
        std::vector<int32_t> ids;
        for (const json11::Json& id : array)
            ids.push_back(id.int_value());
        return ids;
    }

    UserData& user = UserData::getInstance();
};

// The largest unit that fits is used and the rest is cut off. 2592000 seconds make a month of 30
// days, so 7776005 gives 3 months, while 2591999 gives 29 days. From 0 downwards the expired text
// appears. Most cases stand in pairs on both sides of a limit.
TEST_F(GiftListTest, DeadlineTextByTimeLeft) {
    const struct {
        int32_t secondsLeft;
        const char* text;
    } cases[] = {
        {2592000 * 3 + 5, "3ヶ月後まで"},
        {2592000, "1ヶ月後まで"},
        {2591999, "29日後まで"},
        {86400, "1日後まで"},
        {86399, "23時間後まで"},
        {3600, "1時間後まで"},
        {3599, "59分後まで"},
        {60, "1分後まで"},
        {59, "59秒後まで"},
        {1, "1秒後まで"},
        {0, "受け取り及び表示期限を過ぎました"},
        {-86400, "受け取り及び表示期限を過ぎました"},
    };
    for (const auto& c : cases) {
        // Counted from kNow, so the texts hold only while the gift takes the same moment as the
        // present.
        const int32_t deadline = static_cast<int32_t>(kNow) + c.secondsLeft;
        GiftData* gift = GiftData::create(parse("{\"time\": " + std::to_string(deadline) + "}"));
        EXPECT_EQ(gift->getTimeString(), c.text) << c.secondsLeft;
    }
}

// The keys of the form are in alphabetical order, as json11 writes them, so the same text serves
// as input and as expected output.
TEST_F(GiftListTest, AGiftReadsEveryFieldAndWritesItsForm) {
    const std::string form = R"({"count": 500, "id": 41, "message": "本文", "protect": true, )"
                             R"("read": false, "time": 1480600000, "title": "お詫び", "type": 2})";
    GiftData* gift = GiftData::create(parse(form));
    EXPECT_EQ(gift->getID(), 41);
    EXPECT_EQ(gift->getType(), 2);
    EXPECT_FALSE(gift->getIsRead());
    EXPECT_TRUE(gift->getIsProtect());
    EXPECT_EQ(gift->getTime(), 1480600000);
    EXPECT_EQ(gift->getTitle(), "お詫び");
    EXPECT_EQ(gift->getMessage(), "本文");
    EXPECT_EQ(gift->getCount(), 500);
    EXPECT_EQ(gift->getJsonData().dump(), form);
    // An update keeps the ID; flags must be booleans.
    gift->upadateInfo(parse(R"({"id": 99, "type": 3, "read": 1, "protect": false})"));
    EXPECT_EQ(gift->getID(), 41);
    EXPECT_EQ(gift->getType(), 3);
    EXPECT_FALSE(gift->getIsRead());
    // The update names no title, so the old one is cleared and not kept.
    EXPECT_EQ(gift->getTitle(), "");
}

// Gift 2 is removed, gift 1 gets its new title in place and 5 is added, which leaves 5, 4, 3, 1.
// Gift 9 arrives already deleted and must not be added. A deleted key with false has no effect.
TEST_F(GiftListTest, UpdateMergesByIDDropsDeletedAndSortsHighestFirst) {
    receive(R"({"id": 1, "title": "a"}, {"id": 2}, {"id": 3}, {"id": 4, "deleted": false})");
    EXPECT_EQ(giftIDs(), (std::vector<int32_t>{4, 3, 2, 1}));
    receive(R"({"id": 2, "deleted": true}, {"id": 9, "deleted": true}, {"id": 1, "title": "b"}, {"id": 5})");
    EXPECT_EQ(giftIDs(), (std::vector<int32_t>{5, 4, 3, 1}));
    EXPECT_EQ(user.getGift(3)->getTitle(), "b");
    std::vector<int32_t> storedIDs;
    const json11::Json storedGifts = parse(stored("gift_info"));
    for (const json11::Json& gift : storedGifts["data"].array_items())
        storedIDs.push_back(gift["id"].int_value());
    EXPECT_EQ(storedIDs, (std::vector<int32_t>{5, 4, 3, 1}));
}

// Unlike an update, a load neither sorts nor looks at the deleted key, so 2, 7, 5 stays as stored.
// Text that breaks off gives an empty list.
TEST_F(GiftListTest, LoadKeepsTheStoredOrder) {
    store("gift_info", R"({"data": [{"id": 2}, {"id": 7, "deleted": true}, {"id": 5}]})");
    user.loadGiftList();
    EXPECT_EQ(giftIDs(), (std::vector<int32_t>{2, 7, 5}));
    store("gift_info", R"({"data": [{"id": 2})");
    user.loadGiftList();
    EXPECT_EQ(user.getGiftCount(), 0);
}

// A gift can be received while it is unread, protected or not, which gives 4 and 1. It can be
// removed only when it is read and not protected, which leaves 3.
TEST_F(GiftListTest, ReceivableAndRemovableGiftsByFlags) {
    receive(R"({"id": 4, "read": false, "protect": false}, {"id": 3, "read": true, "protect": false},
               {"id": 2, "read": true, "protect": true}, {"id": 1, "read": false, "protect": true})");
    EXPECT_EQ(user.getNotReadCount(), 2);
    EXPECT_EQ(integers(user.getCanReceiveGiftId()), (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(integers(user.getCanRemoveGiftId()), (std::vector<int32_t>{3}));
    EXPECT_EQ(user.getCanRemoveGiftCount(), 1);

    // Both calls take a position in the list, not an ID. Protecting gift 3 and reading gift 4
    // moves the right to be removed from one to the other.
    user.updateProtect(1, true);  // gift 3
    user.updateRead(0);           // gift 4
    EXPECT_EQ(integers(user.getCanRemoveGiftId()), (std::vector<int32_t>{4}));
    // Marks all gifts as read. Gift 1 becomes read as well but is protected, so 4 is still the
    // only removable one.
    user.readGift();
    EXPECT_EQ(user.getNotReadCount(), 0);
    EXPECT_EQ(integers(user.getCanRemoveGiftId()), (std::vector<int32_t>{4}));
    EXPECT_EQ(user.getCanRemoveGiftCount(), 1);
    // Local flag changes are not saved by themselves.
    EXPECT_FALSE(parse(stored("gift_info"))["data"][0]["read"].bool_value());
}

// Each entry of the ID list erases one gift at most. With 8, 3, 8 the two gifts with ID 8 both go
// and the unknown 3 is passed over, so the size falls from 4 to 2.
TEST_F(GiftListTest, RemovalErasesOneGiftPerListedIDAndLogsTheSizes) {
    user.addGift(GiftData::create(parse(R"({"id": 8})")));
    user.addGift(GiftData::create(parse(R"({"id": 6})")));
    user.addGift(GiftData::create(parse(R"({"id": 8})")));
    user.addGift(GiftData::create(parse(R"({"id": 5})")));
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    user.removeGift(json11::Json::array{8, 3, 8});
    // The sink holds a reference to the local vector, so it has to be unset before the test ends.
    engine::setLogSink(nullptr);
    EXPECT_EQ(giftIDs(), (std::vector<int32_t>{6, 5}));
    EXPECT_EQ(lines, (std::vector<std::string>{"削除前:4", "削除後:2"}));

    // The form for a single ID also ignores one that is not in the list.
    user.removeGift(77);
    user.removeGift(5);
    EXPECT_EQ(giftIDs(), (std::vector<int32_t>{6}));
}

}  // namespace
