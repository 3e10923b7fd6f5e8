/*
 * Calls the purchase class through its static Java methods and collects what it answers through
 * two native callbacks. The callbacks run on another thread and append to one process-wide list
 * under a mutex. A test makes its requests, waits until enough answers are in and compares them by
 * position, so it relies on requests being answered in the order they were made. The products and
 * the scripted outcome come from the settings that the fixture adjusts.
 */
#include "host/GooglePlayPurchaseClass.h"

#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "json/Json.h"

namespace {

using hosttest::Bridge;

constexpr const char* kPurchase = "jp/co/velta/hollowick/purchase/GooglePlayPurchase";

struct StoreAnswer {
    std::string callback;
    int code = -1;
    std::string text;
    std::thread::id thread;
};

std::mutex answersMutex;
std::vector<StoreAnswer> answers;

void recordAnswer(const char* callback, JNIEnv* env, jint code, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The text is copied into the struct while chars is still valid, as the release below ends its
    // life. The mutex is taken afterwards, for the append alone.
    StoreAnswer answer{callback, code, chars, std::this_thread::get_id()};
    env->ReleaseStringUTFChars(text, chars);
    std::lock_guard<std::mutex> lock(answersMutex);
    answers.push_back(answer);
}

// Returns a copy of the whole list, which may hold more than count, so that tests can assert the
// exact number and read the answers without the lock. After a timeout it returns what has come in
// so far.
std::vector<StoreAnswer> waitForAnswers(size_t count) {
    EXPECT_TRUE(hosttest::waitUntil([count] {
        std::lock_guard<std::mutex> lock(answersMutex);
        return answers.size() >= count;
    }));
    std::lock_guard<std::mutex> lock(answersMutex);
    return answers;
}

}  // namespace

extern "C" JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_requestProductsCallback(JNIEnv* env, jclass,
                                                                               jint code,
                                                                               jstring text) {
    recordAnswer("requestProductsCallback", env, code, text);
}

extern "C" JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_purchaseProductCallback(JNIEnv* env, jclass,
                                                                               jint code,
                                                                               jstring productId) {
    recordAnswer("purchaseProductCallback", env, code, productId);
}

namespace {

class GooglePlayPurchaseClassTest : public hosttest::AndroidAppTest {
protected:
    // Only this test's answers: the callbacks record into the process's list.
    void SetUp() override {
        {
            std::lock_guard<std::mutex> lock(answersMutex);
            answers.clear();
        }
        hosttest::AndroidAppTest::SetUp();
    }
    void adjustSettings(host::HostSettings& s) override {
        s.store.products = {
            {"gem_a", "Gems A", "¥120"}, {"gem_b", "Gems B", "¥480"}, {"gem_c", "Gems C", "¥960"}};
        // Of the three products gem_c alone has a scripted outcome; a purchase of gem_a, which has
        // none, is answered with Ok.
        s.store.outcomes["gem_c"] = host::GooglePlayPurchaseClass::UserCanceled;
    }
    void start() { Bridge::callVoid(kPurchase, "start_s", "()V"); }
    bool isAvailable() { return Bridge::callBoolean(kPurchase, "isAvailable_s", "()Z"); }
    void requestProducts(const std::string& json) {
        Bridge::callVoid(kPurchase, "requestProducts_s", "(Ljava/lang/String;)V", {json});
    }
    void purchase(const std::string& id) {
        Bridge::callVoid(kPurchase, "purchaseProduct_s", "(Ljava/lang/String;)V", {id});
    }
};

TEST_F(GooglePlayPurchaseClassTest, AvailableOnceStarted) {
    EXPECT_FALSE(isAvailable());
    start();
    EXPECT_TRUE(isAvailable());
    // Having been started is not enough: availability also depends on billing being supported, and
    // that can change afterwards.
    app->purchase().setBillingSupported(false);
    EXPECT_FALSE(isAvailable());
}

TEST_F(GooglePlayPurchaseClassTest, ProductsArriveOnTheBillingThreadInRequestOrder) {
    start();
    // The request names gem_b before gem_a, the reverse of the settings, and the answer keeps that
    // order. The unknown ID is left out without turning the code into a failure.
    requestProducts("{\"productID\": [\"gem_b\", \"unknown\", \"gem_a\"]}");
    const std::vector<StoreAnswer> got = waitForAnswers(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].callback, "requestProductsCallback");
    EXPECT_EQ(got[0].code, 0);
    EXPECT_NE(got[0].thread, std::this_thread::get_id());
    EXPECT_EQ(got[0].text,
              "{\"data\": [{\"priceString\": \"¥480\", \"productID\": \"gem_b\", \"productName\": "
              "\"Gems B\"}, {\"priceString\": \"¥120\", \"productID\": \"gem_a\", "
              "\"productName\": \"Gems A\"}]}");
}

TEST_F(GooglePlayPurchaseClassTest, ProductRequestFailuresAnswerACodeAndNoProducts) {
    requestProducts("{\"productID\": [\"gem_a\"]}");  // not started
    start();
    requestProducts("not json");
    const std::vector<StoreAnswer> got = waitForAnswers(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].code, host::GooglePlayPurchaseClass::BillingUnavailable);
    EXPECT_EQ(got[1].code, host::GooglePlayPurchaseClass::DeveloperError);
    // A failure still carries a well-formed, empty list, so a receiver can parse the text whatever
    // the code is.
    for (const StoreAnswer& answer : got)
        EXPECT_EQ(answer.text, "{\"data\": []}");
}

TEST_F(GooglePlayPurchaseClassTest, PurchasesAnswerTheScriptedOutcome) {
    // Refused for want of a start, yet answered through the callback like the others, so it takes
    // the first place in the order.
    purchase("gem_a");  // before start
    start();
    purchase("gem_a");
    purchase("gem_c");
    // On no product list, so it is answered with ItemUnavailable and not with the default Ok.
    purchase("gem_z");
    const std::vector<StoreAnswer> got = waitForAnswers(4);
    ASSERT_EQ(got.size(), 4u);
    const std::pair<int, const char*> expected[] = {
        {host::GooglePlayPurchaseClass::BillingUnavailable, "gem_a"},
        {host::GooglePlayPurchaseClass::Ok, "gem_a"},
        {host::GooglePlayPurchaseClass::UserCanceled, "gem_c"},
        {host::GooglePlayPurchaseClass::ItemUnavailable, "gem_z"},
    };
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].callback, "purchaseProductCallback");
        EXPECT_EQ(got[i].code, expected[i].first) << i;
        EXPECT_EQ(got[i].text, expected[i].second) << i;
        EXPECT_NE(got[i].thread, std::this_thread::get_id());
    }
    // The purchase asked for before the start is recorded too, which is why gem_a stands here
    // twice.
    EXPECT_EQ(app->purchase().purchaseRequests(),
              (std::vector<std::string>{"gem_a", "gem_a", "gem_c", "gem_z"}));
}

}  // namespace
