#include "platform/Purchase.h"

#include <jni.h>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "json/Json.h"
#include "platform/JniBridge.h"

using json11::Json;

namespace {

constexpr const char* kClassPath = "jp/co/velta/hollowick/purchase/GooglePlayPurchase";

}  // namespace

Purchase::RequestProductsCallback Purchase::getRequestProductsCallback() const {
    return mRequestProductsCallback;
}

void Purchase::setRequestProductsCallback(const RequestProductsCallback& callback) {
    mRequestProductsCallback = callback;
}

Purchase::PurchaseProductCallback Purchase::getPurchaseProductCallback() const {
    return mPurchaseProductCallback;
}

void Purchase::setPurchaseProductCallback(const PurchaseProductCallback& callback) {
    mPurchaseProductCallback = callback;
}

void Purchase::start() {
    JniBridge::callStaticVoidMethod(kClassPath, "start_s", "()V");
}

bool Purchase::isAvailable() {
    bool available = false;
    JniBridge::callStaticBooleanMethod(kClassPath, "isAvailable_s", "()Z", {}, available);
    return available;
}

void Purchase::requestProducts(const std::vector<std::string>& productIDs) {
    const Json::array ids(productIDs.begin(), productIDs.end());
    const std::string query = Json(Json::object{{"productID", ids}}).dump();
    JniBridge::callStaticVoidMethod(kClassPath, "requestProducts_s", "(Ljava/lang/String;)V",
                                    {query});
}

void Purchase::purchaseProduct(const std::string& productID) {
    JniBridge::callStaticVoidMethod(kClassPath, "purchaseProduct_s", "(Ljava/lang/String;)V",
                                    {productID});
}

void Purchase::setGemCatalogue(const std::vector<GemProduct>& products) {
    std::lock_guard<std::mutex> lock(mCatalogueMutex);
    mCatalogue = products;
}

bool Purchase::findGemProduct(const std::string& productID, GemProduct& found) const {
    std::lock_guard<std::mutex> lock(mCatalogueMutex);
    for (const GemProduct& product : mCatalogue) {
        if (product.productID == productID) {
            found = product;
            return true;
        }
    }
    return false;
}

void Purchase::deliverProducts(ResultCode code, const std::string& answerText) {
    if (!mRequestProductsCallback)
        return;
    std::vector<ProductData> storeProducts;
    if (code == SUCCESS) {
        std::string error;
        const Json answer = Json::parse(answerText, error);
        for (const Json& entry : answer["data"].array_items()) {
            ProductData product;
            product.setProductID(entry["productID"].string_value());
            product.setProductName(entry["productName"].string_value());
            product.setPriceString(entry["priceString"].string_value());
            storeProducts.push_back(product);
        }
    }
    // The gem shop's order; products it does not name are dropped. When it names none of
    // them the store's order stands.
    std::vector<GemProduct> catalogue;
    {
        std::lock_guard<std::mutex> lock(mCatalogueMutex);
        catalogue = mCatalogue;
    }
    std::vector<ProductData> ordered;
    for (const GemProduct& gem : catalogue) {
        for (const ProductData& product : storeProducts) {
            if (product.getProductID() == gem.productID)
                ordered.push_back(product);
        }
    }
    if (!ordered.empty())
        storeProducts = ordered;
    // A copy: the handler may replace itself.
    const RequestProductsCallback callback = mRequestProductsCallback;
    callback(code, storeProducts);
}

void Purchase::deliverPurchase(ResultCode code, const std::string& productID) {
    if (!mPurchaseProductCallback)
        return;
    GemProduct gem;
    const std::string known = findGemProduct(productID, gem) ? gem.productID : std::string();
    const PurchaseProductCallback callback = mPurchaseProductCallback;
    callback(code, known);
}

namespace {

// The gem product the billing class asks about; logged when the catalogue has none, which
// answers 0.
template <typename Read>
jint lookUpGemProduct(JNIEnv* env, jstring productID, const char* what, Read read) {
    const std::string id = JniBridge::toUTF8(env, productID);
    Purchase::GemProduct product;
    if (!Purchase::getInstance().findGemProduct(id, product)) {
        engine::log("Purchase: %s of an unknown product \"%s\"", what, id.c_str());
        return 0;
    }
    return static_cast<jint>(read(product));
}

}  // namespace

// The billing class calls these on its own threads: the answers touch game objects only in the
// function posted to the main thread.
extern "C" {

JNIEXPORT void JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_requestProductsCallback(
    JNIEnv* env, jclass, jint code, jstring answer) {
    const std::string text = JniBridge::toUTF8(env, answer);
    engine::MainThreadQueue::getInstance().post([code, text] {
        Purchase::getInstance().deliverProducts(static_cast<Purchase::ResultCode>(code), text);
    });
}

JNIEXPORT void JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_purchaseProductCallback(
    JNIEnv* env, jclass, jint code, jstring productID) {
    const std::string id = JniBridge::toUTF8(env, productID);
    engine::MainThreadQueue::getInstance().post([code, id] {
        Purchase::getInstance().deliverPurchase(static_cast<Purchase::ResultCode>(code), id);
    });
}

JNIEXPORT jint JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getShopID(
    JNIEnv* env, jclass, jstring productID) {
    return lookUpGemProduct(env, productID, "shop ID",
                            [](const Purchase::GemProduct& product) { return product.shopID; });
}

JNIEXPORT jint JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getGem(
    JNIEnv* env, jclass, jstring productID) {
    return lookUpGemProduct(env, productID, "gems",
                            [](const Purchase::GemProduct& product) { return product.gem; });
}

JNIEXPORT jint JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getPrice(
    JNIEnv* env, jclass, jstring productID) {
    return lookUpGemProduct(env, productID, "price",
                            [](const Purchase::GemProduct& product) { return product.price; });
}

}  // extern "C"
