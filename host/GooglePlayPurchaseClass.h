#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class JavaRuntime;
class JniEnvironment;
class WorkerThread;

// jp/co/velta/hollowick/purchase/GooglePlayPurchase: a scripted store. It sells the products it
// is given, answers each purchase with the outcome scripted for its product (success unless
// told otherwise), and delivers every answer from its own billing thread through the native
// methods requestProductsCallback(int, String) and purchaseProductCallback(int, String), as the
// phone's billing client does.
class GooglePlayPurchaseClass {
public:
    static constexpr const char* kClassPath = "jp/co/velta/hollowick/purchase/GooglePlayPurchase";

    // The store's response codes that the script uses.
    enum Response {
        Ok = 0,
        UserCanceled = 1,
        BillingUnavailable = 3,
        ItemUnavailable = 4,
        DeveloperError = 5,
        Error = 6,
        ItemAlreadyOwned = 7,
    };

    struct Product {
        std::string productId;
        std::string name;
        std::string price;
    };

    explicit GooglePlayPurchaseClass(JavaRuntime& runtime);
    ~GooglePlayPurchaseClass();

    void registerMethods(JavaRuntime& runtime);

    // The script.
    void setBillingSupported(bool supported);
    void addProduct(const Product& product);
    void setPurchaseOutcome(const std::string& productId, int response);
    // The response every well-formed product request gets while billing is available (Ok by
    // default); any other value answers with no product.
    void setProductsOutcome(int response);
    // While held, the store keeps its answers; releasing hands them to the billing thread in
    // the order they were made, so that a test can look at the game while an answer is due.
    void holdAnswers();
    void releaseAnswers();

    // What the game asked for.
    bool isStarted() const;
    // The product requests' JSON texts, oldest first.
    std::vector<std::string> productRequests() const;
    std::vector<std::string> purchaseRequests() const;
    // Whether the billing thread has handed the answer of every product and purchase request so
    // far to the native side (which queues it for the main thread).
    bool allAnswered() const;

    // The Android methods. Billing is available once started and when the script supports it.
    void start();
    bool isAvailable() const;
    void requestProducts(const std::string& requestJson);
    void purchaseProduct(const std::string& productId);

private:
    void countDelivery();
    // Hands an answer to the billing thread, or keeps it while answers are held.
    void sendAnswer(std::function<void(JniEnvironment&)> task);
    int productsOutcome() const;

    mutable std::mutex mMutex;
    bool mSupported = true;
    bool mStarted = false;
    std::vector<Product> mProducts;
    std::map<std::string, int> mOutcomes;
    int mProductsOutcome = Ok;
    std::vector<std::string> mProductRequests;
    std::vector<std::string> mPurchaseRequests;
    size_t mAnswersDelivered = 0;
    bool mHeld = false;
    std::vector<std::function<void(JniEnvironment&)>> mHeldAnswers;
    // Last, so that the thread stops before the script it reads goes.
    std::unique_ptr<WorkerThread> mThread;
};

}  // namespace host
