#pragma once

#include "json/Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The shop's decisions, apart from its screens: which gem products are asked of the store, which
// product a buy button starts a purchase of, what the payment-limit answer allows, and whether a
// gem-paid service may be offered or bought.
class ShopRules {
public:
    // The price in gems of a stamina refill and of a box extension.
    static constexpr int32_t kServicePrice = 100;
    // The places one box extension adds.
    static constexpr int32_t kBoxExtension = 5;

    // One product of the gem-shop list, as far as the product request needs it.
    struct GemOffer {
        std::string productID;
        int32_t paymentGem = 0;
    };
    // The product a purchase road buys, taken when the road starts.
    struct PurchaseTarget {
        std::string productID;
        int32_t shopID = 0;
    };
    enum class PaymentLimit { Retry, LimitOver, Purchase };
    enum class StaminaOffer { Full, NoGem, Send };

    // The store product IDs, in list order, whose paid gems are at most limitMoney, or all of
    // them when limitMoney is -1. The amount already paid does not count here: the server's
    // payment-limit check decides.
    static std::vector<std::string> offeredProductIDs(const std::vector<GemOffer>& gems,
                                                      int32_t limitMoney);
    // The product at touchedIndex of the store's list, with the shop ID shopIDOf finds for it;
    // nothing while a purchase runs, for an index outside the list, or for a product the
    // gem-shop list does not name.
    static std::optional<PurchaseTarget> purchaseTarget(
        bool purchasing, const std::vector<std::string>& productIDs, int touchedIndex,
        const std::function<std::optional<int32_t>(const std::string&)>& shopIDOf);
    // A "get_payment_limit" answer that the result-code table passed on: a non-zero code asks
    // for a retry; a purchase only when "is_limit_over" is present and false.
    static PaymentLimit paymentLimit(const json11::Json& answer);
    // Full when the stamina is at its maximum or above, else NoGem below the price.
    static StaminaOffer staminaOffer(int32_t currentStamina, int32_t maxStamina, int32_t gems);
    static bool canPay(int32_t gems) { return gems >= kServicePrice; }
    static bool canExtendBox(int32_t boxSize, int32_t boxLimit) { return boxSize < boxLimit; }
};
