/*
 * Checks how GemInfo turns a server block into a product list, stores and reloads it, and answers
 * look-ups by store ID. Each block replaces the whole list and the money limit, and the result is
 * stored at once. The last test runs look-ups on a second thread during such replacements, since
 * readers must never meet a partly built list.
 */
#include "data/GemData.h"
#include "data/GemInfo.h"

#include "support/PlayerDataTest.h"

#include <atomic>
#include <string>
#include <thread>

namespace {

class GemInfoTest : public PlayerDataTest {
protected:
    // The block is inserted as it stands, so each test can leave out the limit or the products.
    void receive(const std::string& block) {
        gems.updateData(parse("{\"result\": {\"gem_info\": " + block + "}}"));
    }

    GemInfo& gems = GemInfo::getInstance();
};

// Any bonus_info other than null counts as a bonus, even an empty object or the number 0; a
// missing key reads as null. The bonus fields themselves then stay at 0, empty and false.
TEST_F(GemInfoTest, BonusInfoDecidesWhetherAProductHasABonus) {
    const struct {
        const char* product;
        bool hasBonus;
    } cases[] = {
        {R"({"id": 1})", false},
        {R"({"id": 1, "bonus_info": null})", false},
        {R"({"id": 1, "bonus_info": {}})", true},
        {R"({"id": 1, "bonus_info": 0})", true},
    };
    for (const auto& c : cases) {
        const GemData product(parse(c.product));
        EXPECT_EQ(product.getHasBonus(), c.hasBonus) << c.product;
        EXPECT_EQ(product.getStartDate(), 0) << c.product;
        EXPECT_EQ(product.getText(), "") << c.product;
        EXPECT_FALSE(product.getOnceFlag()) << c.product;
        EXPECT_FALSE(product.getReceived()) << c.product;
    }
}

// The gems add up to 100 + 20 = 120, but the price is the paid part alone, 100.
TEST_F(GemInfoTest, ProductGivesPaidPlusFreeGemsForItsPrice) {
    const GemData product(parse(R"({"id": 3, "product_key": "gem_100", "payment_gem": 100, "free_gem": 20})"));
    EXPECT_EQ(product.getGem(), 120);
    EXPECT_EQ(product.getPrice(), 100);
}

// A product without a bonus is stored with an explicit null. This matters because an empty object
// would be read back as having a bonus.
TEST_F(GemInfoTest, StoredFormRoundTripsWithAndWithoutABonus) {
    receive(R"({"limit_money": 5000, "data": [
        {"id": 1, "product_key": "gem_a", "payment_gem": 100, "free_gem": 0},
        {"id": 2, "product_key": "gem_b", "payment_gem": 500, "free_gem": 50,
         "bonus_info": {"start_date": 10, "end_date": 20, "text": "初回", "end_text": "終了",
                        "once_flag": true, "received": false}}]})");
    EXPECT_EQ(stored("gem_info"),
              R"({"data": [{"bonus_info": null, "free_gem": 0, "id": 1, "payment_gem": 100, )"
              R"("product_key": "gem_a"}, {"bonus_info": {"end_date": 20, "end_text": "終了", )"
              R"("once_flag": true, "received": false, "start_date": 10, "text": "初回"}, )"
              R"("free_gem": 50, "id": 2, "payment_gem": 500, "product_key": "gem_b"}], "limit_money": 5000})");
    restart();
    gems.initData();
    gems.loadData();
    ASSERT_EQ(gems.getDataCount(), 2);
    EXPECT_EQ(gems.getLimitMoney(), 5000);
    EXPECT_FALSE(gems.getData(0)->getHasBonus());
    const GemData* bonus = gems.getData(1);
    EXPECT_TRUE(bonus->getHasBonus());
    EXPECT_EQ(bonus->getEndDate(), 20);
    EXPECT_EQ(bonus->getEndText(), "終了");
    EXPECT_TRUE(bonus->getOnceFlag());
}

// Two products share the key gem_a, and the first one answers, giving 120 gems and not 990. An
// unknown key gives a null pointer from getData but a plain 0 from the number look-ups.
TEST_F(GemInfoTest, LookUpsFindTheFirstProductOfAStoreIDAndAnswerZeroForOthers) {
    receive(R"({"data": [{"id": 1, "product_key": "gem_a", "payment_gem": 100, "free_gem": 20},
                         {"id": 2, "product_key": "gem_a", "payment_gem": 900, "free_gem": 90}]})");
    EXPECT_EQ(gems.getData("gem_a"), gems.getData(0));
    EXPECT_EQ(gems.getData("gem_z"), nullptr);
    EXPECT_EQ(gems.getShopID("gem_a"), 1);
    EXPECT_EQ(gems.getGem("gem_a"), 120);
    EXPECT_EQ(gems.getPrice("gem_a"), 100);
    EXPECT_EQ(gems.getShopID("gem_z"), 0);
    EXPECT_EQ(gems.getGem("gem_z"), 0);
    EXPECT_EQ(gems.getPrice("gem_z"), 0);
}

// Nothing is merged from the list before. The received mark set on gem_a is gone after the next
// block, even though it had been saved.
TEST_F(GemInfoTest, ANewBlockReplacesEverythingAndAnEmptyOneEmpties) {
    receive(R"({"limit_money": -1, "data": [{"id": 1, "product_key": "gem_a", "bonus_info": {"once_flag": true}}]})");
    gems.getData("gem_a")->setReceived(true);
    gems.saveData();
    receive(R"({"limit_money": 300, "data": [{"id": 1, "product_key": "gem_a", "bonus_info": {"once_flag": true}}]})");
    EXPECT_FALSE(gems.getData("gem_a")->getReceived());
    EXPECT_EQ(gems.getLimitMoney(), 300);

    // An answer without the block is no reason to keep the old list: memory and store both become
    // empty.
    gems.updateData(parse("{}"));
    EXPECT_EQ(gems.getDataCount(), 0);
    EXPECT_EQ(gems.getLimitMoney(), 0);
    EXPECT_EQ(stored("gem_info"), R"({"data": [], "limit_money": 0})");
}

// The list is filled before the store is broken, and the limit of 100 is still readable in the
// broken text, yet both come back as empty and 0.
TEST_F(GemInfoTest, UnreadableStoredTextLoadsEmpty) {
    receive(R"({"limit_money": 100, "data": [{"id": 1}]})");
    store("gem_info", R"({"limit_money": 100, "data": [)");
    gems.loadData();
    EXPECT_EQ(gems.getDataCount(), 0);
    EXPECT_EQ(gems.getLimitMoney(), 0);
}

// The billing thread's look-ups run while the main thread replaces the list: every answer is
// that of a whole list, never of one half rebuilt.
TEST_F(GemInfoTest, LookUpsFromAnotherThreadSeeWholeLists) {
    // This list must be in place before the thread starts, so that 0 is a wrong answer from the
    // first look-up on.
    receive(R"({"data": [{"id": 1, "product_key": "gem_a", "payment_gem": 100, "free_gem": 20}]})");
    std::atomic<bool> stop{false};
    std::atomic<int> lookUps{0};
    std::atomic<int> wrong{0};
    std::thread billing([&] {
        while (!stop.load()) {
            const int32_t gem = gems.getGem("gem_a");
            // The two whole lists give 100 + 20 = 120 or 200 + 40 = 240. A 0 would mean that gem_a
            // was not found.
            if (gem != 120 && gem != 240)
                wrong.fetch_add(1);
            lookUps.fetch_add(1);
        }
    });
    // Here gem_a comes second, so a reader that saw the list after its first product would get 0
    // and be counted as wrong.
    const json11::Json small = parse(R"({"result": {"gem_info": {"data": [
        {"id": 1, "product_key": "gem_x"}, {"id": 1, "product_key": "gem_a", "payment_gem": 100, "free_gem": 20}]}}})");
    const json11::Json large = parse(R"({"result": {"gem_info": {"data": [
        {"id": 1, "product_key": "gem_a", "payment_gem": 200, "free_gem": 40}]}}})");
    // Runs at least 100 rounds and goes on until 100 look-ups have been made, so a thread that
    // starts late still meets replacements.
    for (int round = 0; round < 100 || lookUps.load() < 100; ++round)
        gems.updateData(round % 2 ? small : large);
    // Must come before join, which would otherwise wait for a loop that does not end.
    stop.store(true);
    billing.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
