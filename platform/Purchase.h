#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Singleton.h"

// One product as the platform store describes it.
class ProductData {
public:
    virtual ~ProductData() = default;

    virtual std::string getProductID() const { return mProductID; }
    virtual void setProductID(const std::string& productID) { mProductID = productID; }
    virtual std::string getProductName() const { return mProductName; }
    virtual void setProductName(const std::string& productName) { mProductName = productName; }
    virtual std::string getPriceString() const { return mPriceString; }
    virtual void setPriceString(const std::string& priceString) { mPriceString = priceString; }

private:
    std::string mProductID;
    std::string mProductName;
    std::string mPriceString;
};

// The game's side of the store billing class jp/co/velta/hollowick/purchase/GooglePlayPurchase:
// starts the service, asks for products and purchases, and hands the store's answers, which
// arrive on a billing thread, to its two handlers on the main thread, ordered and named after
// the gem-shop list.
class Purchase : public vlt::Singleton<Purchase> {
public:
    // A billing answer's result as the billing class reports it: 0 success, anything else
    // failure.
    enum ResultCode : int { SUCCESS = 0 };

    using RequestProductsCallback = std::function<void(ResultCode, std::vector<ProductData>)>;
    using PurchaseProductCallback = std::function<void(ResultCode, std::string)>;

    virtual ~Purchase() = default;

    virtual RequestProductsCallback getRequestProductsCallback() const;
    virtual void setRequestProductsCallback(const RequestProductsCallback& callback);
    virtual PurchaseProductCallback getPurchaseProductCallback() const;
    virtual void setPurchaseProductCallback(const PurchaseProductCallback& callback);

    // Main thread only.
    void start();
    bool isAvailable();
    // The answer comes later through the products handler.
    void requestProducts(const std::vector<std::string>& productIDs);
    // The answer comes later through the purchase handler.
    void purchaseProduct(const std::string& productID);
    void stop() {}

    // The main-thread halves of the billing class's two answers.
    void deliverProducts(ResultCode code, const std::string& answerText);
    void deliverPurchase(ResultCode code, const std::string& productID);

private:
    RequestProductsCallback mRequestProductsCallback;
    PurchaseProductCallback mPurchaseProductCallback;
};
