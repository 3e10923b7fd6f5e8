/*
 * Requests go out as static calls on the Java class, and answers come back through exported
 * functions on a billing thread. An answer's strings are converted there, then a function posted
 * to the main thread passes them to deliverProducts or deliverPurchase, which runs the stored
 * handler. A handler must be set before its answer is delivered, or that answer is dropped. The
 * other exports serve the billing class directly: they send a server request, refresh the player's
 * data or look up a product in the gem shop, without using the handlers.
 */
#include "platform/Purchase.h"

#include <jni.h>

#include "app/GameManager.h"
#include "data/GemInfo.h"
#include "engine/MainThreadQueue.h"
#include "json/Json.h"
#include "platform/JniBridge.h"

using json11::Json;

namespace {

// The exported function names below spell out the same class and package, so a move of the Java
// class must change both.
constexpr const char* kClassPath = "jp/co/velta/hollowick/purchase/GooglePlayPurchase";

}  // namespace

Purchase::RequestProductsCallback Purchase::getRequestProductsCallback() const {
    return mRequestProductsCallback;
}

// The handler is read when an answer is delivered, not when the request is made, so a handler set
// in between receives the answer to the earlier request. An empty function makes deliverProducts
// drop the answer.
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
    // Billing counts as unavailable unless the Java method reports otherwise.
    bool available = false;
    JniBridge::callStaticBooleanMethod(kClassPath, "isAvailable_s", "()Z", {}, available);
    return available;
}

void Purchase::requestProducts(const std::vector<std::string>& productIDs) {
    // The key is singular but holds an array: the IDs a and b are sent as {"productID": ["a",
    // "b"]}. An empty list is still sent, as an empty array.
    const Json::array ids(productIDs.begin(), productIDs.end());
    const std::string query = Json(Json::object{{"productID", ids}}).dump();
    JniBridge::callStaticVoidMethod(kClassPath, "requestProducts_s", "(Ljava/lang/String;)V",
                                    {query});
}

void Purchase::purchaseProduct(const std::string& productID) {
    JniBridge::callStaticVoidMethod(kClassPath, "purchaseProduct_s", "(Ljava/lang/String;)V",
                                    {productID});
}

void Purchase::deliverProducts(ResultCode code, const std::string& answerText) {
    if (!mRequestProductsCallback)
        return;
    std::vector<ProductData> storeProducts;
    // A failure leaves the answer text unread, and the handler gets the code with an empty list.
    if (code == SUCCESS) {
        std::string error;
        const Json answer = Json::parse(answerText, error);
        // Text that does not parse, or has no "data" array, gives no entries here, so the handler
        // then sees SUCCESS with an empty list. A missing field in an entry becomes an empty
        // string.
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
    GemInfo& gems = GemInfo::getInstance();
    // With a, b, c from the store and c, a in the gem shop, the handler gets c, a. With only x in
    // the gem shop this stays empty, and a, b, c goes out unchanged.
    std::vector<ProductData> ordered;
    for (int i = 0; i < gems.getDataCount(); ++i) {
        const std::string gemProductID = gems.getData(i)->getProductID();
        for (const ProductData& product : storeProducts) {
            if (product.getProductID() == gemProductID)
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
    const GemData* gem = GemInfo::getInstance().getData(productID);
    // The handler gets the ID only if the gem shop carries it. For an unknown product it gets an
    // empty string, with the result code unchanged.
    const std::string known = gem != nullptr ? gem->getProductID() : std::string();
    const PurchaseProductCallback callback = mPurchaseProductCallback;
    callback(code, known);
}

// The billing class calls these on its own threads: the answers touch game objects only in the
// function posted to the main thread; the look-ups read the gem-shop list, which guards itself,
// and answer 0 for a product it does not carry.
extern "C" {

JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_requestProductsCallback(JNIEnv* env, jclass,
                                                                               jint code,
                                                                               jstring answer) {
    // The conversion happens before posting because env belongs to this thread and the jstring
    // reference ends when this call returns. The posted function therefore holds its own copies.
    const std::string text = JniBridge::toUTF8(env, answer);
    engine::MainThreadQueue::getInstance().post([code, text] {
        // ResultCode has int as its underlying type, so a failure code without an enumerator keeps
        // its value through the cast.
        Purchase::getInstance().deliverProducts(static_cast<Purchase::ResultCode>(code), text);
    });
}

JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_purchaseProductCallback(JNIEnv* env, jclass,
                                                                               jint code,
                                                                               jstring productID) {
    const std::string id = JniBridge::toUTF8(env, productID);
    engine::MainThreadQueue::getInstance().post([code, id] {
        Purchase::getInstance().deliverPurchase(static_cast<Purchase::ResultCode>(code), id);
    });
}

// Blocks the billing thread for one game-server request; failures come back as
// {"result_code": 10000}.
JNIEXPORT jstring JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_syncHttpRequest(
    JNIEnv* env, jclass, jstring apiName, jstring requestJson) {
    const std::string name = JniBridge::toUTF8(env, apiName);
    std::string error;
    const Json request = Json::parse(JniBridge::toUTF8(env, requestJson), error);
    Json answer;
    GameManager::getInstance().getAPIClient().SyncHttpRequest(name, request, answer);
    // The Java caller waits for this return value, so the answer is handed back directly instead
    // of being posted to the main thread.
    return JniBridge::toJava(env, answer.dump());
}

// A server answer in the response envelope form, whose blocks refresh the player's data.
JNIEXPORT void JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_updateData(
    JNIEnv* env, jclass, jstring responseJson) {
    std::string error;
    const Json response = Json::parse(JniBridge::toUTF8(env, responseJson), error);
    // The parsing is done on the calling thread; only the update of the player's data waits for
    // the main thread. The function returns without waiting for it.
    engine::MainThreadQueue::getInstance().post(
        [response] { GameManager::getInstance().updateData(response); });
}

JNIEXPORT jint JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getShopID(
    JNIEnv* env, jclass, jstring productID) {
    const std::string id = JniBridge::toUTF8(env, productID);
    return GemInfo::getInstance().getShopID(id);
}

JNIEXPORT jint JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getGem(
    JNIEnv* env, jclass, jstring productID) {
    const std::string id = JniBridge::toUTF8(env, productID);
    return GemInfo::getInstance().getGem(id);
}

JNIEXPORT jint JNICALL Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getPrice(
    JNIEnv* env, jclass, jstring productID) {
    const std::string id = JniBridge::toUTF8(env, productID);
    return GemInfo::getInstance().getPrice(id);
}

}  // extern "C"
