/*
 * Checks the shop's decisions with plain values in and a result out: which gem products fit a
 * money limit, which touched cell leads to a purchase, what an answer about the payment limit
 * means, and when a stamina refill or a box extension is possible. No scene, server or store is
 * set up here. The tests share just the constant gem list, so they can run in any order. Where a
 * test walks a table of cases, each expectation prints its case, so a failure points at the row.
 */
#include <gtest/gtest.h>

#include "menu/gacha_shop/ShopRules.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using json11::Json;
using Strings = std::vector<std::string>;

// The amounts rise down the list, so a limit of 0 or more cuts it at one point: 199 keeps 0 and
// 100, while 200 also keeps 200.
const std::vector<ShopRules::GemOffer> kGems = {
    {"free", 0}, {"small", 100}, {"middle", 200}, {"large", 500}};

TEST(ShopRulesTest, ProductRequestKeepsTheProductsWithinTheLimitInListOrder) {
    const struct {
        int limitMoney;
        Strings expected;
    } cases[] = {
        {-1, {"free", "small", "middle", "large"}},
        {0, {"free"}},
        // A product whose paid gems equal the limit is offered.
        {200, {"free", "small", "middle"}},
        {199, {"free", "small"}},
        // Any other negative limit is a limit like any other.
        {-2, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopRules::offeredProductIDs(kGems, c.limitMoney), c.expected) << c.limitMoney;
    // No limit on an empty list still gives an empty list.
    EXPECT_EQ(ShopRules::offeredProductIDs({}, -1), Strings{});
}

TEST(ShopRulesTest, PurchaseTargetNeedsAFreeRoadAProductInTheListAndItsShopID) {
    // "stranger" is in the product list but has no shop ID, so index 1 must fail on the lookup and
    // not on the range.
    const Strings products = {"small", "stranger"};
    const std::map<std::string, int32_t> shopIDs = {{"small", 2}};
    const auto shopIDOf = [&](const std::string& id) -> std::optional<int32_t> {
        const auto found = shopIDs.find(id);
        return found != shopIDs.end() ? std::optional<int32_t>(found->second) : std::nullopt;
    };
    const struct {
        const char* name;
        bool purchasing;
        int index;
        std::optional<std::string> expected;
    } cases[] = {
        {"first product", false, 0, "small"},
        {"while a purchase runs", true, 0, std::nullopt},
        {"no cell touched", false, -1, std::nullopt},
        {"past the list", false, 2, std::nullopt},
        {"not in the gem-shop list", false, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto target = ShopRules::purchaseTarget(c.purchasing, products, c.index, shopIDOf);
        // Stops the test on a mismatch, because the lines below read *c.expected, which is
        // undefined when it holds nothing.
        ASSERT_EQ(target.has_value(), c.expected.has_value()) << c.name;
        if (target) {
            EXPECT_EQ(target->productID, *c.expected) << c.name;
            EXPECT_EQ(target->shopID, 2) << c.name;
        }
    }
}

TEST(ShopRulesTest, OnlyAnExplicitFalseLimitFlagAllowsThePurchase) {
    using Outcome = ShopRules::PaymentLimit;
    // Wraps a result block the way the server's answers carry it; the case without a result block
    // builds its object by hand.
    const auto answer = [](int code, const Json& result) {
        return Json(Json::object{{"result_code", code}, {"result", result}});
    };
    const struct {
        const char* name;
        Json answer;
        Outcome expected;
    } cases[] = {
        {"within the limit", answer(0, Json::object{{"is_limit_over", false}}), Outcome::Purchase},
        {"over the limit", answer(0, Json::object{{"is_limit_over", true}}), Outcome::LimitOver},
        {"flag missing", answer(0, Json::object{}), Outcome::LimitOver},
        {"no result block", Json::object{{"result_code", 0}}, Outcome::LimitOver},
        {"flag as a number", answer(0, Json::object{{"is_limit_over", 0}}), Outcome::LimitOver},
        {"flag as a text", answer(0, Json::object{{"is_limit_over", "false"}}), Outcome::LimitOver},
        {"failed request", answer(7001, Json::object{{"is_limit_over", false}}), Outcome::Retry},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopRules::paymentLimit(c.answer), c.expected) << c.name;
}

TEST(ShopRulesTest, StaminaIsFullAtItsMaximumAndAHundredGemsPay) {
    using Offer = ShopRules::StaminaOffer;
    // The row 31/30 with 0 gems shows that a full bar wins over a lack of gems. The rows with 100
    // and 99 gems sit on both sides of the price.
    const struct {
        int current, maximum, gems;
        Offer expected;
    } cases[] = {
        {29, 30, 100, Offer::Send}, {30, 30, 100, Offer::Full}, {31, 30, 0, Offer::Full},
        {29, 30, 99, Offer::NoGem}, {0, 30, 5000, Offer::Send},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopRules::staminaOffer(c.current, c.maximum, c.gems), c.expected)
            << c.current << "/" << c.maximum << " with " << c.gems;
}

TEST(ShopRulesTest, TheBoxExtendsOnlyBelowItsLimit) {
    EXPECT_TRUE(ShopRules::canExtendBox(99, 100));
    EXPECT_FALSE(ShopRules::canExtendBox(100, 100));
    // A box already past its limit, 103 of 100, is refused just like one exactly at it.
    EXPECT_FALSE(ShopRules::canExtendBox(103, 100));
}

}  // namespace
