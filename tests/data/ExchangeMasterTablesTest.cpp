/*
 * Writes small tab-separated master files, loads them through ExchangeMasterTables and compares
 * the resulting maps and lists, then checks the passes that work on a player's offers. The offer
 * tests share one path: writeOffers creates three files, loadOfferTables joins nothing yet but
 * reads them into separate maps, and the pass under test takes those maps together with a
 * hand-built Offers map. The ExchangeRules tests need no files and use plain numbers, so counts
 * and times can sit exactly on their limits.
 */
#include "data/ExchangeMasterTables.h"
#include "data/ExchangeRules.h"

#include "MasterTableTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Offers = std::map<int32_t, UserData::ExchangeData>;

// The numbering and reward tests pass 0 as the end time and still expect their offers back. Those
// passes therefore do not drop ended offers themselves; that is left to eraseEndedOffers.
UserData::ExchangeData offer(int32_t id, int32_t endTime) {
    UserData::ExchangeData record;
    record.exchange_id = id;
    record.end_time = endTime;
    return record;
}

// Writes the three offer files in one call, so that a test can leave an ID out of one list and see
// how the later passes treat an incomplete offer.
class ExchangeMasterTablesTest : public MasterTableTest {
protected:
    // Payment rows "exchange_id type item_id" and the other two files from id lists.
    void writeOffers(std::initializer_list<std::string> payment,
                     std::initializer_list<std::string> acceptance,
                     std::initializer_list<std::string> exchange) {
        // Every file starts with its header row and every row ends in a newline. An empty list
        // still gives a file with its header.
        std::string text = "exchange_id\ttype\titem_id\n";
        for (const std::string& line : payment)
            text += line + "\n";
        writeFile("exchange_payment.tsv", text);
        // The text is assigned anew, not appended to, so no payment rows run over into the next
        // file.
        text = "exchange_id\tcount\tlevel\n";
        for (const std::string& line : acceptance)
            text += line + "\n";
        writeFile("exchange_acceptance.tsv", text);
        text = "exchange_id\tcategory\n";
        for (const std::string& line : exchange)
            text += line + "\n";
        writeFile("exchange.tsv", text);
    }
};

// The returned count, the ID list and the path map follow different rules. For the two rows of ID
// 4 the list holds 4 twice, while the map keeps only new.png and the count is 1. For an empty path
// the ID is listed and mapped but not counted, so two IDs give a count of 1. A row without a
// second column, such as the lone 5, leaves no trace in any of them.
TEST_F(ExchangeMasterTablesTest, CategoriesKeepFileOrderAndCountTheirPictures) {
    const struct {
        const char* what;
        std::string text;
        int count;
        std::vector<int32_t> ids;
        std::map<int32_t, std::string> paths;
    } cases[] = {
        {"file order, not id order",
         "id\tfile_path\n7\tb.png\n3\ta.png\n",
         2,
         {7, 3},
         {{3, "a.png"}, {7, "b.png"}}},
        {"an empty path is not counted",
         "id\tfile_path\n1\t\textra\n2\tc.png\n",
         1,
         {1, 2},
         {{1, ""}, {2, "c.png"}}},
        {"a repeated id overwrites",
         "id\tfile_path\n4\told.png\n4\tnew.png\n",
         1,
         {4, 4},
         {{4, "new.png"}}},
        {"short rows are skipped", "id\tfile_path\n5\n6\td.png\n", 1, {6}, {{6, "d.png"}}},
        {"empty file", "", 0, {}, {}},
    };
    // Each case overwrites the same file and starts with new containers, so rows of the case
    // before cannot slip into the comparison.
    for (const auto& c : cases) {
        writeFile("exchange_category.tsv", c.text);
        std::map<int32_t, std::string> paths;
        std::vector<int32_t> ids;
        EXPECT_EQ(ExchangeMasterTables::loadCategories(paths, ids), c.count) << c.what;
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(paths, c.paths) << c.what;
    }
}

// A file that does not exist reads like an empty one, with a count of 0 and no IDs. The test
// depends on nothing having written exchange_category.tsv before the load.
TEST_F(ExchangeMasterTablesTest, MissingCategoryFileGivesNoCategories) {
    std::map<int32_t, std::string> paths;
    std::vector<int32_t> ids;
    EXPECT_EQ(ExchangeMasterTables::loadCategories(paths, ids), 0);
    EXPECT_TRUE(ids.empty());
}

// Offer 1 has two payment rows, first type 1 with item 201, then type 3 with item 202. Both maps
// must take the later row, or the type of one row would be paired with the item of the other.
TEST_F(ExchangeMasterTablesTest, OfferTablesReadEveryRowAndLaterRowsOverwrite) {
    writeOffers({"1\t1\t201", "2\t2\t0", "1\t3\t202"}, {"1\t0\t10", "2\t500\t1"}, {"1\t7", "2\t3"});
    const ExchangeMasterTables::OfferTables tables = ExchangeMasterTables::loadOfferTables();
    EXPECT_EQ(tables.typeMap, (std::map<int32_t, int32_t>{{1, 3}, {2, 2}}));
    EXPECT_EQ(tables.itemIDMap, (std::map<int32_t, int32_t>{{1, 202}, {2, 0}}));
    EXPECT_EQ(tables.levelMap, (std::map<int32_t, int32_t>{{1, 10}, {2, 1}}));
    EXPECT_EQ(tables.categoryMap, (std::map<int32_t, int32_t>{{1, 7}, {2, 3}}));
}

// Only values above zero reach the material list, in column order and with repeats kept. For offer
// 12 the columns 5, 0, 7, 0, -3 and five zeros become {5, 7}, while offer 13 fills all ten places.
// An ID without rows, such as 99, gives zeros and an empty list.
TEST_F(ExchangeMasterTablesTest, DetailsTakeTheChosenOffersRowsAndItsMaterialsAboveZero) {
    writeFile("exchange_payment.tsv",
              "exchange_id\ttype\titem_id\tmaterial1\tmaterial2\tmaterial3\tmaterial4\t"
              "material5\tmaterial6\tmaterial7\tmaterial8\tmaterial9\tmaterial10\n"
              "11\t2\t0\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n"
              "12\t1\t301\t5\t0\t7\t0\t-3\t0\t0\t0\t0\t0\n"
              "13\t1\t302\t9\t9\t4\t9\t9\t9\t9\t9\t9\t8\n");
    writeFile("exchange_acceptance.tsv",
              "exchange_id\tcount\tlevel\n11\t500\t0\n12\t0\t20\n13\t0\t5\n");
    // The offers asked for stand in the middle, at the end and at the start of the files, so a
    // loader that took a fixed row or mixed in a neighbour's materials would fail at least one
    // case.
    const struct {
        int32_t exchangeID;
        int32_t type;
        int32_t itemID;
        int32_t count;
        int32_t level;
        std::vector<int32_t> materials;
    } cases[] = {
        {12, 1, 301, 0, 20, {5, 7}},
        {13, 1, 302, 0, 5, {9, 9, 4, 9, 9, 9, 9, 9, 9, 8}},
        {11, 2, 0, 500, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {99, 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const ExchangeMasterTables::OfferDetails details =
            ExchangeMasterTables::loadOfferDetails(c.exchangeID);
        EXPECT_EQ(details.type, c.type) << c.exchangeID;
        EXPECT_EQ(details.itemID, c.itemID) << c.exchangeID;
        EXPECT_EQ(details.count, c.count) << c.exchangeID;
        EXPECT_EQ(details.level, c.level) << c.exchangeID;
        EXPECT_EQ(details.materialList, c.materials) << c.exchangeID;
    }
}

// The end time itself already counts as ended. With now at 1000000, offer 1 ending at 1000000 and
// offer 3 ending at 999950 go, and offer 2 ending at 1000001 stays.
TEST_F(ExchangeMasterTablesTest, EndedOffersAreErasedAtTheirEndTime) {
    const time_t now = 1000000;
    Offers offers{{1, offer(1, now)}, {2, offer(2, now + 1)}, {3, offer(3, now - 50)}};
    EXPECT_TRUE(ExchangeMasterTables::eraseEndedOffers(offers, now));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers.count(2), 1u);
    // The result tells whether anything was erased, so a second pass at the same time returns
    // false and leaves the map as it is.
    EXPECT_FALSE(ExchangeMasterTables::eraseEndedOffers(offers, now));
    EXPECT_EQ(offers.size(), 1u);
}

// Numbers start at 1 in each category and rise with the exchange ID, whatever the file order.
// Category 7 lists 9 before 2 in the file, yet offer 2 gets number 1 and offer 9 gets number 2.
// Category 3 starts again at 1 with offer 5, and an unused category gives an empty map.
TEST_F(ExchangeMasterTablesTest, OffersOfTheCategoryAreNumberedByExchangeID) {
    // 4 lacks its acceptance row and 6 its category row: neither is listed.
    writeOffers({"9\t1\t201", "2\t1\t202", "5\t2\t0", "4\t1\t203", "6\t1\t203"},
                {"9\t0\t1", "2\t0\t1", "5\t0\t1", "6\t0\t1"}, {"9\t7", "2\t7", "5\t3", "4\t7"});
    const ExchangeMasterTables::OfferTables tables = ExchangeMasterTables::loadOfferTables();
    // Offer 10 is held by the player but has no row in any of the three files, so it must be left
    // out as well.
    const Offers offers{{2, offer(2, 0)}, {4, offer(4, 0)}, {5, offer(5, 0)},
                        {6, offer(6, 0)}, {9, offer(9, 0)}, {10, offer(10, 0)}};
    EXPECT_EQ(ExchangeMasterTables::numberOffers(offers, tables, 7),
              (std::map<int, int32_t>{{1, 2}, {2, 9}}));
    EXPECT_EQ(ExchangeMasterTables::numberOffers(offers, tables, 3),
              (std::map<int, int32_t>{{1, 5}}));
    EXPECT_TRUE(ExchangeMasterTables::numberOffers(offers, tables, 8).empty());
}

// Offers are taken in ID order and each one overwrites the level of its reward. Offer 3 sets 201
// to 20, then offer 8 sets it to 10, so the result is neither the highest level nor the last file
// row. Only offers in the map passed in count, even when the tables hold more rows.
TEST_F(ExchangeMasterTablesTest, SharedRewardTakesTheLevelOfTheLastOffer) {
    // Offers 3 and 8 give character 201 (levels 20 and 10); 5 gives 202 in another category.
    writeOffers({"8\t1\t201", "3\t1\t201", "5\t1\t202"}, {"8\t0\t10", "3\t0\t20", "5\t0\t4"},
                {"8\t1", "3\t1", "5\t2"});
    const ExchangeMasterTables::OfferTables tables = ExchangeMasterTables::loadOfferTables();
    const Offers offers{{3, offer(3, 0)}, {5, offer(5, 0)}, {8, offer(8, 0)}};
    EXPECT_EQ(ExchangeMasterTables::rewardLevels(offers, tables),
              (std::map<int32_t, int32_t>{{201, 10}, {202, 4}}));
    // Without offer 8 the level of offer 3 stands.
    EXPECT_EQ(ExchangeMasterTables::rewardLevels({{3, offer(3, 0)}}, tables),
              (std::map<int32_t, int32_t>{{201, 20}}));
}

// A maximum of 0 means no limit, so even 99 exchanges do not exhaust the offer. Otherwise the line
// shows maximum minus done, as in 3 - 2 = 1, and the offer is exhausted once done reaches or
// exceeds the maximum, as with 5 of 5 or 4 of 3.
TEST(ExchangeRulesTest, CountLineAndExhaustion) {
    const struct {
        int32_t max;
        int32_t now;
        bool exhausted;
        const char* text;
        ExchangeRules::CountLook look;
    } cases[] = {
        {0, 0, false, "交換回数:無制限", ExchangeRules::CountLook::Unlimited},
        {0, 99, false, "交換回数:無制限", ExchangeRules::CountLook::Unlimited},
        {3, 2, false, "交換回数:あと1回まで", ExchangeRules::CountLook::Remaining},
        {5, 0, false, "交換回数:あと5回まで", ExchangeRules::CountLook::Remaining},
        {5, 5, true, "交換できません", ExchangeRules::CountLook::Exhausted},
        {3, 4, true, "交換できません", ExchangeRules::CountLook::Exhausted},
    };
    for (const auto& c : cases) {
        UserData::ExchangeData record;
        record.exchange_max_count = c.max;
        record.exchange_now_count = c.now;
        EXPECT_EQ(ExchangeRules::isExhausted(record), c.exhausted) << c.max << "/" << c.now;
        const ExchangeRules::CountLine line = ExchangeRules::countLine(record);
        EXPECT_EQ(line.text, c.text) << c.max << "/" << c.now;
        EXPECT_EQ(line.look, c.look) << c.max << "/" << c.now;
    }
}

// The three tests have different limits. The countdown starts below 86400 seconds, so 86399 shows
// it and 86400 does not. At exactly 0 seconds left the offer has ended for the list, but its
// deadline counts as passed only from -1 on. Changing one comparison to match another would break
// this.
TEST(ExchangeRulesTest, DeadlineTestsAtTheirEdges) {
    const time_t now = 2000000;
    const struct {
        int64_t left;
        bool endedForList;
        bool deadlinePassed;
        bool countdown;
    } cases[] = {
        {86400, false, false, false}, {86399, false, false, true}, {1, false, false, true},
        {0, true, false, true},       {-1, true, true, true},
    };
    for (const auto& c : cases) {
        // The sum is formed in 64 bits and then narrowed to the 32-bit end time the rules take;
        // the values here are small enough to fit.
        const auto end = static_cast<int32_t>(now + c.left);
        EXPECT_EQ(ExchangeRules::hasEndedForList(end, now), c.endedForList) << c.left;
        EXPECT_EQ(ExchangeRules::hasDeadlinePassed(end, now), c.deadlinePassed) << c.left;
        EXPECT_EQ(ExchangeRules::showsCountdown(end, now), c.countdown) << c.left;
    }
}

// Types 1 to 3 stand for a day, a week and a month. A type outside these, tried here with 4, gives
// an empty note and not an error.
TEST(ExchangeRulesTest, ResetNoteNamesThePeriod) {
    EXPECT_EQ(ExchangeRules::resetNote(1), "※1日ごとに回数がリセット");
    EXPECT_EQ(ExchangeRules::resetNote(2), "※1週間ごとに回数がリセット");
    EXPECT_EQ(ExchangeRules::resetNote(3), "※1ヶ月ごとに回数がリセット");
    EXPECT_EQ(ExchangeRules::resetNote(4), "");
}

}  // namespace
