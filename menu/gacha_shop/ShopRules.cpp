/*
 * Settles the gem shop's choices from the arguments alone and keeps no state, so the functions can
 * be called in any order. The caller brings the data, the shop ID lookup and the parsed server
 * answer, and acts on the returned value itself.
 */
#include "menu/gacha_shop/ShopRules.h"

std::vector<std::string> ShopRules::offeredProductIDs(const std::vector<GemOffer>& gems,
                                                      int32_t limitMoney) {
    std::vector<std::string> ids;
    for (const GemOffer& gem : gems) {
        // With limitMoney 500 a product of 500 stays and one of 501 is dropped.
        if (limitMoney == -1 || gem.paymentGem <= limitMoney)
            ids.push_back(gem.productID);
    }
    return ids;
}

std::optional<ShopRules::PurchaseTarget> ShopRules::purchaseTarget(
    bool purchasing, const std::vector<std::string>& productIDs, int touchedIndex,
    const std::function<std::optional<int32_t>(const std::string&)>& shopIDOf) {
    if (purchasing || touchedIndex < 0 || touchedIndex >= static_cast<int>(productIDs.size()))
        return std::nullopt;
    const std::string& productID = productIDs[static_cast<size_t>(touchedIndex)];
    const std::optional<int32_t> shopID = shopIDOf(productID);
    if (!shopID)
        return std::nullopt;
    return PurchaseTarget{productID, *shopID};
}

ShopRules::PaymentLimit ShopRules::paymentLimit(const json11::Json& answer) {
    if (answer["result_code"].int_value() != 0)
        return PaymentLimit::Retry;
    const json11::Json& over = answer["result"]["is_limit_over"];
    // json11 reads a missing key as a null value whose bool_value is false, so without the is_bool
    // test an answer lacking the field would allow the purchase.
    return over.is_bool() && !over.bool_value() ? PaymentLimit::Purchase : PaymentLimit::LimitOver;
}

ShopRules::StaminaOffer ShopRules::staminaOffer(int32_t currentStamina, int32_t maxStamina,
                                                int32_t gems) {
    if (currentStamina >= maxStamina)
        return StaminaOffer::Full;
    return canPay(gems) ? StaminaOffer::Send : StaminaOffer::NoGem;
}
