/*
 * Plays a store from a script: setters fix what is sold and how requests end, and the game's
 * requests are turned into answers sent from a billing thread. Each request is recorded and its
 * response settled on the calling thread; sendAnswer then posts the callback or keeps it while
 * answers are held. The callback task counts itself once the native call returns, and allAnswered
 * compares that count with the recorded requests. One mutex guards the script, the records and the
 * held answers.
 */
#include "host/GooglePlayPurchaseClass.h"

#include "engine/Log.h"
#include "host/JavaRuntime.h"
#include "host/WorkerThread.h"
#include "json/Json.h"

namespace host {

using json11::Json;

GooglePlayPurchaseClass::GooglePlayPurchaseClass(JavaRuntime& runtime)
    : mThread(std::make_unique<WorkerThread>(runtime, "billing")) {}

// Ends the billing thread first, as its tasks use the mutex and the counter. Answers still held
// are dropped unsent.
GooglePlayPurchaseClass::~GooglePlayPurchaseClass() {
    mThread.reset();
}

void GooglePlayPurchaseClass::registerMethods(JavaRuntime& runtime) {
    runtime.registerVoidMethod(kClassPath, "start_s", "()V", [this](const JavaCall&) { start(); });
    runtime.registerBooleanMethod(kClassPath, "isAvailable_s", "()Z",
                                  [this](const JavaCall&) { return isAvailable(); });
    runtime.registerVoidMethod(
        kClassPath, "requestProducts_s", "(Ljava/lang/String;)V",
        [this](const JavaCall& call) { requestProducts(call.stringArgument(0)); });
    runtime.registerVoidMethod(
        kClassPath, "purchaseProduct_s", "(Ljava/lang/String;)V",
        [this](const JavaCall& call) { purchaseProduct(call.stringArgument(0)); });
}

void GooglePlayPurchaseClass::setBillingSupported(bool supported) {
    std::lock_guard<std::mutex> lock(mMutex);
    mSupported = supported;
}

void GooglePlayPurchaseClass::addProduct(const Product& product) {
    std::lock_guard<std::mutex> lock(mMutex);
    mProducts.push_back(product);
}

// A later outcome for the same product replaces the earlier one. It has no effect until the
// product is added, as an unknown product is answered ItemUnavailable.
void GooglePlayPurchaseClass::setPurchaseOutcome(const std::string& productId, int response) {
    std::lock_guard<std::mutex> lock(mMutex);
    mOutcomes[productId] = response;
}

void GooglePlayPurchaseClass::setProductsOutcome(int response) {
    std::lock_guard<std::mutex> lock(mMutex);
    mProductsOutcome = response;
}

int GooglePlayPurchaseClass::productsOutcome() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mProductsOutcome;
}

bool GooglePlayPurchaseClass::isStarted() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mStarted;
}

std::vector<std::string> GooglePlayPurchaseClass::productRequests() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mProductRequests;
}

bool GooglePlayPurchaseClass::allAnswered() const {
    std::lock_guard<std::mutex> lock(mMutex);
    // The count rises after the callback, so a held or queued answer keeps this false. With no
    // request yet it is true, as 0 == 0.
    return mAnswersDelivered == mProductRequests.size() + mPurchaseRequests.size();
}

std::vector<std::string> GooglePlayPurchaseClass::purchaseRequests() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPurchaseRequests;
}

void GooglePlayPurchaseClass::start() {
    std::lock_guard<std::mutex> lock(mMutex);
    mStarted = true;
}

bool GooglePlayPurchaseClass::isAvailable() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mStarted && mSupported;
}

void GooglePlayPurchaseClass::requestProducts(const std::string& requestJson) {
    {
        // This lock is scoped because isAvailable and productsOutcome below take the same mutex,
        // which is not recursive; holding it across them would deadlock.
        std::lock_guard<std::mutex> lock(mMutex);
        mProductRequests.push_back(requestJson);
    }
    std::string error;
    const Json request = Json::parse(requestJson, error);
    int response = Ok;
    Json::array found;
    if (!request["productID"].is_array()) {
        engine::log("GooglePlayPurchase: malformed product request");
        response = DeveloperError;
    } else if (!isAvailable()) {
        response = BillingUnavailable;
    } else if (const int outcome = productsOutcome(); outcome != Ok) {
        response = outcome;
    } else {
        std::lock_guard<std::mutex> lock(mMutex);
        // The store answers the known products among those asked for, in the order asked.
        for (const Json& id : request["productID"].array_items()) {
            for (const Product& product : mProducts) {
                if (product.productId != id.string_value())
                    continue;
                found.push_back(Json::object{{"productID", product.productId},
                                             {"productName", product.name},
                                             {"priceString", product.price}});
            }
        }
    }
    // A refused request still carries the product list, as {"data": []}.
    const std::string answer = Json(Json::object{{"data", found}}).dump();
    sendAnswer([this, response, answer](JniEnvironment& environment) {
        environment.callNativeVoid(kClassPath, "requestProductsCallback", "(ILjava/lang/String;)V",
                                   static_cast<jint>(response), answer);
        countDelivery();
    });
}

void GooglePlayPurchaseClass::purchaseProduct(const std::string& productId) {
    int response = Ok;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mPurchaseRequests.push_back(productId);
        bool known = false;
        for (const Product& product : mProducts)
            known = known || product.productId == productId;
        const auto outcome = mOutcomes.find(productId);
        // The order decides between causes: a product scripted with ItemAlreadyOwned still gets
        // BillingUnavailable, 3, until start has run. Without a scripted outcome the response
        // stays Ok.
        if (!mStarted || !mSupported) {
            response = BillingUnavailable;
        } else if (!known) {
            response = ItemUnavailable;
        } else if (outcome != mOutcomes.end()) {
            response = outcome->second;
        }
    }
    sendAnswer([this, response, productId](JniEnvironment& environment) {
        environment.callNativeVoid(kClassPath, "purchaseProductCallback", "(ILjava/lang/String;)V",
                                   static_cast<jint>(response), productId);
        countDelivery();
    });
}

void GooglePlayPurchaseClass::holdAnswers() {
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld = true;
}

void GooglePlayPurchaseClass::releaseAnswers() {
    std::vector<std::function<void(JniEnvironment&)>> held;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld = false;
        // Taken out under the lock but posted after it, so the mutex is not held while the worker
        // is given tasks that lock it in countDelivery.
        held.swap(mHeldAnswers);
    }
    for (auto& task : held)
        mThread->post(std::move(task));
}

// Only delivery waits while answers are held: the response is already inside the task, so a script
// changed afterwards does not alter it.
void GooglePlayPurchaseClass::sendAnswer(std::function<void(JniEnvironment&)> task) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mHeld) {
            mHeldAnswers.push_back(std::move(task));
            return;
        }
    }
    mThread->post(std::move(task));
}

// Runs on the billing thread while another thread may be reading the count, hence the lock.
void GooglePlayPurchaseClass::countDelivery() {
    std::lock_guard<std::mutex> lock(mMutex);
    ++mAnswersDelivered;
}

}  // namespace host
