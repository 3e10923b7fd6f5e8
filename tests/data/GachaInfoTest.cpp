/*
 * Drives GachaInfo with server answers put together from short JSON pieces and checks how offers
 * are merged, sorted, removed, stored and loaded. An update places the offers in one list per
 * category and stores the lists, and the ids helper reads a list back in its order. The removal
 * pass changes only the lists in memory, so a later load can bring a removed offer back. The last
 * test covers two text lists that are filled from master files.
 */
#include "data/GachaBonusTextList.h"
#include "data/GachaData.h"
#include "data/GachaInfo.h"
#include "data/GachaKakuteiTextList.h"

#include "support/PlayerDataTest.h"

#include <string>
#include <vector>

namespace {

using Category = GachaData::Category;

class GachaInfoTest : public PlayerDataTest {
protected:
    // The server time becomes the last modify time of the offers received, so a test that checks
    // that value can pass its own time instead of kNow.
    void receive(const std::string& offers, int serverTime = static_cast<int>(kNow)) {
        gachas.updateData(parse("{\"server_time\": " + std::to_string(serverTime) +
                                ", \"result\": {\"gacha_info\": [" + offers + "]}}"));
    }
    // Reads by index up to getCount, so the result shows the list order as well as its content.
    std::vector<int32_t> ids(Category category) const {
        std::vector<int32_t> result;
        for (int index = 0; index < gachas.getCount(category); ++index)
            result.push_back(gachas.getData(category, index)->getID());
        return result;
    }
    // A running offer unless the extra keys say otherwise.
    static std::string offer(int id, int category, const std::string& extra = "") {
        // The extra keys come last on purpose: when a key stands twice in an object, json11 keeps
        // the later value, so extra can replace the end date or the playlimit given here.
        return "{\"id\": " + std::to_string(id) + ", \"category\": " + std::to_string(category) +
               ", \"start_date_time\": \"2016-01-01 00:00:00\", \"end_date_time\": \"2030-01-01 00:00:00\"" +
               ", \"playlimit\": -1" + (extra.empty() ? "" : ", " + extra) + "}";
    }

    GachaInfo& gachas = GachaInfo::getInstance();
};

// A higher show value comes first, so the values 1, 5 and 3 of offers 1, 2 and 4 give the order 2,
// 4, 1. Offer 3 has the highest value, 9, but its end has passed, so it is not taken in at all.
TEST_F(GachaInfoTest, EndedElementsAreSkippedAndTheRestSortedByShow) {
    receive(offer(1, 2, "\"show\": 1") + ", " + offer(2, 2, "\"show\": 5") + ", " +
            offer(3, 2, "\"show\": 9, \"end_date_time\": \"2016-01-02 00:00:00\"") + ", " +
            offer(4, 2, "\"show\": 3"));
    EXPECT_EQ(ids(Category::Rare), (std::vector<int32_t>{2, 4, 1}));
    EXPECT_EQ(gachas.getData(Category::Rare, 0)->getLastModify(), static_cast<int32_t>(kNow));
    // The stored form follows the sorted lists.
    const json11::Json storedOffers = parse(stored("gacha_info"));
    std::vector<int32_t> storedIDs;
    for (const json11::Json& element : storedOffers["data"].array_items())
        storedIDs.push_back(element["id"].int_value());
    EXPECT_EQ(storedIDs, (std::vector<int32_t>{2, 4, 1}));
}

// The same ID in two categories means two separate offers. The second answer must change the price
// of the Friend offer from 200 to 300 in place, giving one entry and not two, and must leave the
// Event offer at 50.
TEST_F(GachaInfoTest, TheSearchForAnIDStaysWithinTheCategory) {
    receive(offer(7, 1, "\"one_price\": 200"));
    receive(offer(7, 3, "\"one_price\": 50") + ", " + offer(7, 1, "\"one_price\": 300"));
    ASSERT_EQ(gachas.getCount(Category::Friend), 1);
    ASSERT_EQ(gachas.getCount(Category::Event), 1);
    EXPECT_EQ(gachas.getData(Category::Friend, 0)->getOnePrice(), 300);
    EXPECT_EQ(gachas.getData(Category::Event, 0)->getOnePrice(), 50);
}

// Once the received flag is true, a later element with false neither lowers it nor changes the
// values kept with it: the count stays 3 although 9 is sent. An update that copied every key would
// lose the bonus already shown as received.
TEST_F(GachaInfoTest, AReceivedBonusIsSticky) {
    receive(offer(1, 2, "\"has_receved_bonus\": true, \"receved_bonus_count\": 3, \"receved_bonus_type\": 2, "
                        "\"receved_bonus_value\": 1001, \"receved_bonus_text_id\": 4, \"receved_bonus_time_left\": 60"));
    receive(offer(1, 2, "\"has_receved_bonus\": false, \"receved_bonus_count\": 9, \"has_next_bonus\": true"));
    const GachaData* gacha = gachas.getData(Category::Rare, 0);
    EXPECT_TRUE(gacha->getHasRecevedBonus());
    EXPECT_EQ(gacha->getReceveedBonusCount(), 3);
    EXPECT_EQ(gacha->getReceveedBonusValue(), 1001);
    EXPECT_EQ(gacha->getReceveedBonusTimeLeft(), 60);
    EXPECT_TRUE(gacha->getHasNextBonus());
    // The next bonus flag is read anew from every element.
    receive(offer(1, 2));
    EXPECT_FALSE(gachas.getData(Category::Rare, 0)->getHasNextBonus());
}

// The five values of the current bonus are copied into the received ones and the flag is raised,
// with no server answer needed. The values differ from one another so that a swapped pair would
// show.
TEST_F(GachaInfoTest, SetRecevedBonusDataKeepsTheBonusOfNow) {
    GachaData* gacha = GachaData::create(
        parse(offer(1, 2, "\"bonus_count\": 2, \"bonus_type\": 1, \"bonus_value\": 5, "
                          "\"bonus_text_id\": 6, \"bonus_time_left\": 7")),
        100);
    gacha->setRecevedBonusData();
    EXPECT_TRUE(gacha->getHasRecevedBonus());
    EXPECT_EQ(gacha->getReceveedBonusCount(), 2);
    EXPECT_EQ(gacha->getReceveedBonusType(), 1);
    EXPECT_EQ(gacha->getReceveedBonusValue(), 5);
    EXPECT_EQ(gacha->getReceveedBonusTextID(), 6);
    EXPECT_EQ(gacha->getReceveedBonusTimeLeft(), 7);
}

// An offer is dropped when its playlimit is 0, when it is deletable and its limit count is 0, or
// when its end has passed. A playlimit of -1 or above 0 keeps it, and a limit count of 0 does
// nothing without the delete flag.
TEST_F(GachaInfoTest, RemovalPassDropsFinishedOffersWithoutSaving) {
    const struct {
        const char* name;
        std::string extra;
        bool removed;
    } cases[] = {
        {"running", "\"playlimit\": -1", false},
        {"used up", "\"playlimit\": 0", true},
        {"time left", "\"playlimit\": 3600", false},
        {"deletable without draws", "\"is_delete\": true, \"limit_cnt\": 0", true},
        {"deletable with a draw", "\"is_delete\": true, \"limit_cnt\": 1", false},
        {"kept without draws", "\"is_delete\": false, \"limit_cnt\": 0", false},
    };
    for (const auto& c : cases) {
        // All cases use ID 1 in the same category, so the lists are emptied first; otherwise the
        // case before would be updated instead of a new offer being added.
        gachas.initData();
        receive(offer(1, 3, c.extra));
        // The stored text is taken before the pass, because the test needs to show that removal
        // leaves it unchanged.
        const std::string before = stored("gacha_info");
        gachas.checkFinishedAndRemove(static_cast<int32_t>(kNow));
        EXPECT_EQ(gachas.hasData(Category::Event), !c.removed) << c.name;
        EXPECT_EQ(stored("gacha_info"), before) << c.name;
    }
    // An offer whose end passes before the next pass is removed by it.
    gachas.initData();
    // The offer must still be running at kNow, or it would be skipped on receipt and the removal
    // would prove nothing. The pass then gets a time 172800 seconds later, beyond the end.
    receive(offer(1, 3, "\"end_date_time\": \"2016-12-02 00:00:00\""));
    gachas.checkFinishedAndRemove(static_cast<int32_t>(kNow) + 2 * 86400);
    EXPECT_FALSE(gachas.hasData(Category::Event));
    // The stored form keeps it: a load brings it back.
    gachas.loadData();
    EXPECT_EQ(gachas.getCount(Category::Event), 1);
}

// Nearly every key gets a value that differs from an empty default, so a member forgotten in
// writing or reading shows up when the two dumps are compared.
TEST_F(GachaInfoTest, SaveAndLoadGiveBackEveryMember) {
    const std::string element = offer(
        42, 2,
        "\"name_id\": 3, \"money_type\": 2, \"one_price\": 50, \"ren_price\": 500, \"ren_chara\": 11, "
        "\"ren_bonus_group_text\": 8, \"bonus_count\": 4, \"bonus_type\": 1, \"bonus_value\": 1002, "
        "\"bonus_text_id\": 5, \"bonus_time_left\": 3600, \"limit_max_cnt\": 10, \"limit_cnt\": 6, "
        "\"limit_cnt_type\": 2, \"is_delete\": true, \"pickup\": [1001, 1003], \"show\": 7, "
        "\"has_next_bonus\": true, \"has_receved_bonus\": true, \"receved_bonus_count\": 1, "
        "\"receved_bonus_type\": 2, \"receved_bonus_value\": 3, \"receved_bonus_text_id\": 4, "
        "\"receved_bonus_time_left\": 5");
    // The server time is ten seconds before kNow, so a load that stamped the current time instead
    // of reading the stored one would fail.
    receive(element, static_cast<int>(kNow) - 10);
    const std::string first = gachas.getData(Category::Rare, 0)->getJsonData().dump();
    restart();
    gachas.initData();
    gachas.loadData();
    ASSERT_EQ(gachas.getCount(Category::Rare), 1);
    const GachaData* gacha = gachas.getData(Category::Rare, 0);
    EXPECT_EQ(gacha->getJsonData().dump(), first);
    EXPECT_EQ(gacha->getLastModify(), static_cast<int32_t>(kNow) - 10);
    EXPECT_EQ(gacha->getBonusCount(), 4);
    EXPECT_TRUE(gacha->getIsDelete());
    EXPECT_EQ(gacha->getMoneyType(), GachaData::MoneyType::Gem);
    EXPECT_EQ(gacha->getPickUpIDList(), (std::vector<int32_t>{1001, 1003}));
    EXPECT_EQ(gacha->getReceveedBonusTextID(), 4);
}

// The stored count of 9 has no received flag beside it and is therefore read as 0. The received
// values have a meaning only together with the flag.
TEST_F(GachaInfoTest, ReceivedValuesComeBackOnlyWithTheirFlag) {
    store("gacha_info", R"({"data": [{"id": 1, "category": 1, "last_modify": 5, "receved_bonus_count": 9}]})");
    gachas.loadData();
    const GachaData* gacha = gachas.getData(Category::Friend, 0);
    EXPECT_FALSE(gacha->getHasRecevedBonus());
    EXPECT_EQ(gacha->getReceveedBonusCount(), 0);
    EXPECT_EQ(gacha->getLastModify(), 5);
    // A load rewrites the stored form.
    EXPECT_EQ(parse(stored("gacha_info"))["data"][0]["receved_bonus_count"].int_value(), 0);
}

// Asking for a category that has no list gives a null pointer, 0 or false, so callers must check
// the pointer before they use it. Stored text that breaks off leaves the categories just as empty.
TEST_F(GachaInfoTest, CategoriesWithoutAListAnswerEmpty) {
    EXPECT_EQ(gachas.getData(Category::Event, 0), nullptr);
    EXPECT_EQ(gachas.getCount(Category::Event), 0);
    EXPECT_FALSE(gachas.hasData(Category::Event));
    EXPECT_FALSE(gachas.isExist(Category::Event));
    store("gacha_info", R"({"data": [{"id": 1)");
    gachas.loadData();
    EXPECT_FALSE(gachas.hasData(Category::Friend));
}

// Holding an offer is not enough for a category to exist. The first offer starts in 2029 and does
// not count yet; the second is within its period and makes the answer true, for its own category
// only.
TEST_F(GachaInfoTest, ACategoryExistsWhileOneOfItsOffersIsInItsPeriod) {
    gachas.addData(GachaData::create(parse(offer(1, 3, "\"start_date_time\": \"2029-01-01 00:00:00\"")), 0));
    EXPECT_FALSE(gachas.isExist(Category::Event));
    gachas.addData(GachaData::create(parse(offer(2, 3)), 0));
    EXPECT_TRUE(gachas.isExist(Category::Event));
    EXPECT_FALSE(gachas.isExist(Category::Rare));
}

// The two files have their columns in opposite order, and the lookup still goes from ID to text.
// For the repeated ID 1 the later row wins, and an unknown ID gives an empty text. Both files must
// be written before load is called.
TEST_F(GachaInfoTest, TextListsGiveTheTextOfAnIDAndEmptyForOthers) {
    writeMaster("gacha_bonus.tsv", "id\ttext\n1\t初回限定\n2\tおまけ\n1\t2回目\n");
    writeMaster("gacha_kakutei.tsv", "text\tid\n★5確定\t9\n");
    GachaBonusTextList::getInstance().load();
    GachaKakuteiTextList::getInstance().load();
    EXPECT_EQ(GachaBonusTextList::getInstance().getBonusText(1), "2回目");
    EXPECT_EQ(GachaBonusTextList::getInstance().getBonusText(2), "おまけ");
    EXPECT_EQ(GachaBonusTextList::getInstance().getBonusText(3), "");
    EXPECT_EQ(GachaKakuteiTextList::getInstance().getKakuteiText(9), "★5確定");
    EXPECT_EQ(GachaKakuteiTextList::getInstance().getKakuteiText(1), "");
}

}  // namespace
