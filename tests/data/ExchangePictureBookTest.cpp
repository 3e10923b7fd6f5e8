/*
 * Feeds server answers as JSON text to the exchange and picture book parts of UserData, then
 * checks both the maps in memory and the stored text. Persistence is tested by calling restart,
 * init and load in that order, so that the values must come back from the store. Both parts store
 * a bare array, and both treat stored text that cannot be parsed as no entries.
 */
#include "data/UserData.h"

#include "support/PlayerDataTest.h"

#include <map>
#include <string>

namespace {

class ExchangePictureBookTest : public PlayerDataTest {
protected:
    // The server time stands beside the result, not in the offers, and comes back as
    // timestamp_first of each offer in the answer.
    void receiveExchanges(int serverTime, const std::string& data) {
        user.updateExchangeData(parse("{\"server_time\": " + std::to_string(serverTime) +
                                      ", \"result\": {\"exchange_info\": {\"data\": [" + data + "]}}}"));
    }
    void receiveLibrary(const std::string& data) {
        user.updatePictureBookData(parse("{\"result\": {\"library_info\": {\"data\": [" + data + "]}}}"));
    }

    // The instance outlives each fixture object, so a new fixture alone does not mean empty maps.
    UserData& user = UserData::getInstance();
};

// The end time 200 lies before the server time 1000 used with it, and the offer is still kept:
// receiving does not filter ended offers.
constexpr const char* kOffer =
    R"({"title": "交換", "message": "説明", "exchange_id": 12, "start_time": 100, "end_time": 200,
        "exchange_now_count": 1, "exchange_max_count": 5, "reset_type": 2})";

TEST_F(ExchangePictureBookTest, ExchangeStoredAsABareArrayAndLoadedWhole) {
    receiveExchanges(1000, kOffer);
    // The text is compared exactly. Its keys are in alphabetical order because json11 keeps
    // objects in a sorted map.
    EXPECT_EQ(stored("exchange_info"),
              R"([{"end_time": 200, "exchange_id": 12, "exchange_max_count": 5, )"
              R"("exchange_now_count": 1, "message": "説明", "reset_type": 2, "start_time": 100, )"
              R"("timestamp_first": 1000, "title": "交換"}])");
    restart();
    user.initExchangeData();
    user.loadExchangeData();
    const auto offers = user.getExchangeData();
    ASSERT_EQ(offers.size(), 1u);
    const UserData::ExchangeData& offer = offers.at(12);
    EXPECT_EQ(offer.title, "交換");
    EXPECT_EQ(offer.message, "説明");
    EXPECT_EQ(offer.exchange_id, 12);
    EXPECT_EQ(offer.start_time, 100);
    EXPECT_EQ(offer.end_time, 200);
    EXPECT_EQ(offer.exchange_now_count, 1);
    EXPECT_EQ(offer.exchange_max_count, 5);
    EXPECT_EQ(offer.reset_type, 2);
    EXPECT_EQ(offer.timestamp_first, 1000);
}

// A received offer replaces the held one completely. The second answer for 12 names no message or
// count, so these fall back to empty and 0, and the local count of 3 is lost. Offer 13 is not
// named and keeps its title and its time of 1000.
TEST_F(ExchangePictureBookTest, ExchangeReplacedWholeByIDAndUnnamedOffersStay) {
    receiveExchanges(1000, std::string(kOffer) + R"(, {"exchange_id": 13, "title": "other"})");
    user.mExchangeMap[12].exchange_now_count = 3;
    receiveExchanges(2000, R"({"exchange_id": 12, "title": "新", "end_time": 300})");
    const auto offers = user.getExchangeData();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers.at(12).title, "新");
    EXPECT_EQ(offers.at(12).message, "");
    EXPECT_EQ(offers.at(12).exchange_now_count, 0);
    EXPECT_EQ(offers.at(12).end_time, 300);
    EXPECT_EQ(offers.at(12).timestamp_first, 2000);
    EXPECT_EQ(offers.at(13).title, "other");
    EXPECT_EQ(offers.at(13).timestamp_first, 1000);
}

// Both maps are filled before the stored texts are broken, so the loads must clear what is in
// memory and not merely fail to add to it.
TEST_F(ExchangePictureBookTest, UnreadableStoredTextsLoadEmpty) {
    receiveExchanges(1000, kOffer);
    receiveLibrary(R"({"id": 7, "flag": 2})");
    store("exchange_info", "[{");
    store("library_info", "[{\"id\"");
    user.loadExchangeData();
    user.loadPictureBookData();
    EXPECT_TRUE(user.getExchangeData().empty());
    EXPECT_TRUE(user.getPictureBookData().empty());
}

// The latest flag wins even when it is lower: 8 goes from 2 to 1. ID 10 comes twice in one answer
// and ends with 2, and 9, missing from the second answer, keeps its flag.
TEST_F(ExchangePictureBookTest, PictureBookFlagsFollowTheLatestElement) {
    receiveLibrary(R"({"id": 7, "flag": 1}, {"id": 8, "flag": 2}, {"id": 9, "flag": 2})");
    receiveLibrary(R"({"id": 7, "flag": 2}, {"id": 8, "flag": 1}, {"id": 10, "flag": 1}, {"id": 10, "flag": 2})");
    EXPECT_EQ(user.getPictureBookData(),
              (std::map<int32_t, int32_t>{{7, 2}, {8, 1}, {9, 2}, {10, 2}}));
}

// ID 9 is received before 3 but stored after it, since the entries are written in ID order.
TEST_F(ExchangePictureBookTest, PictureBookStoredBareAndLoadedBack) {
    receiveLibrary(R"({"id": 9, "flag": 2}, {"id": 3, "flag": 1})");
    EXPECT_EQ(stored("library_info"), R"([{"flag": 1, "id": 3}, {"flag": 2, "id": 9}])");
    restart();
    user.initPictureBookData();
    user.loadPictureBookData();
    EXPECT_EQ(user.getPictureBookData(), (std::map<int32_t, int32_t>{{3, 1}, {9, 2}}));
}

}  // namespace
