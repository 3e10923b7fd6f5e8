/*
 * These tests cover in-app billing between the C++ Purchase singleton and the Java billing class.
 * Requests go down to a scripted store; its answers arrive on a billing thread, are queued, and
 * reach the handlers when the main thread drains the queue. The gem-shop data loaded beforehand
 * decides which products are passed on and in what order. Other tests call the exported native
 * functions directly, as Java would, for look-ups, data updates and the blocking server request
 * made off the main thread.
 */
#include "platform/Purchase.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/GameManager.h"
#include "data/GemInfo.h"
#include "engine/MainThreadQueue.h"
#include "host/JniEnvironment.h"
#include "platform/JniBridge.h"
#include "support/DrainUntil.h"
#include "support/FakeGameServer.h"
#include "support/PlayerDataTest.h"

extern "C" {
// The Java_ names follow JNI's rule of package, class and method. These declarations must be kept
// equal to the definitions by hand: C linkage carries no parameter types, so a mismatch would
// still link.
void Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_purchaseProductCallback(JNIEnv*, jclass,
                                                                                    jint, jstring);
// The returned string is a local reference that the caller has to delete, as the tests below do.
jstring Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_syncHttpRequest(JNIEnv*, jclass,
                                                                               jstring, jstring);
void Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_updateData(JNIEnv*, jclass, jstring);
jint Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getShopID(JNIEnv*, jclass, jstring);
jint Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getGem(JNIEnv*, jclass, jstring);
jint Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getPrice(JNIEnv*, jclass, jstring);
}

namespace {

// Keeps the texts the tests compare instead of the products themselves. The code starts at -1 so
// that an answer that was not filled in stands out.
struct ProductsAnswer {
    int code = -1;
    std::vector<std::string> productIDs;
    std::vector<std::string> names;
};

// The game's billing bridge against the app's scripted store, whose answers come from its
// billing thread.
class PurchaseTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // The queue is shared by all tests, so anything left in it would be run by this test's
        // first drain.
        engine::MainThreadQueue::getInstance().clear();
        Purchase& purchase = Purchase::getInstance();
        purchase.setRequestProductsCallback(
            [this](Purchase::ResultCode code, std::vector<ProductData> products) {
                ProductsAnswer answer;
                answer.code = code;
                for (const ProductData& product : products) {
                    answer.productIDs.push_back(product.getProductID());
                    answer.names.push_back(product.getProductName());
                }
                productAnswers.push_back(answer);
            });
        purchase.setPurchaseProductCallback(
            [this](Purchase::ResultCode code, std::string productID) {
                purchaseAnswers.push_back({code, productID});
            });
    }
    void TearDown() override {
        // Cleared before the base takes down the player data, so that no queued answer can run
        // against it, or against this fixture, afterwards.
        engine::MainThreadQueue::getInstance().clear();
        PlayerDataTest::TearDown();
    }

    // The order of the IDs is the store's own order, which the ordering tests rely on. Name and
    // price are derived from the ID, so "A" is called "name A" and costs "¥A".
    void stock(const std::vector<std::string>& productIDs) {
        for (const std::string& id : productIDs)
            app->purchase().addProduct({id, "name " + id, "¥" + id});
    }
    // The gem-shop list: product n (from 1) has shop ID n, n × 100 paid and n × 20 free gems.
    static void gemShop(const std::vector<std::string>& productIDs) {
        json11::Json::array products;
        int shopID = 1;
        for (const std::string& id : productIDs) {
            products.push_back(json11::Json::object{{"id", shopID},
                                                    {"product_key", id},
                                                    {"payment_gem", shopID * 100},
                                                    {"free_gem", shopID * 20}});
            ++shopID;
        }
        GemInfo::getInstance().updateData(json11::Json::object{
            {"result",
             json11::Json::object{
                 {"gem_info", json11::Json::object{{"limit_money", -1}, {"data", products}}}}}});
    }
    bool waitForProducts() {
        return drainUntil([this] { return !productAnswers.empty(); });
    }
    // A true result guarantees at least one answer, so callers assert it before they index the
    // list.
    bool waitForPurchase() {
        return drainUntil([this] { return !purchaseAnswers.empty(); });
    }

    std::vector<ProductsAnswer> productAnswers;
    std::vector<std::pair<int, std::string>> purchaseAnswers;
};

TEST_F(PurchaseTest, StartMakesBillingAvailable) {
    Purchase& purchase = Purchase::getInstance();
    // Availability depends on start(), which has to come before any request that is meant to
    // succeed.
    EXPECT_FALSE(purchase.isAvailable());
    purchase.start();
    EXPECT_TRUE(app->purchase().isStarted());
    EXPECT_TRUE(purchase.isAvailable());
}

TEST_F(PurchaseTest, UnsupportedBillingIsNotAvailable) {
    // Set before start(), so that starting already meets a store without billing.
    app->purchase().setBillingSupported(false);
    Purchase::getInstance().start();
    EXPECT_FALSE(Purchase::getInstance().isAvailable());
}

// What the store sells, what the gem shop names, and the product IDs the handler should see, each
// in its order.
struct OrderCase {
    const char* name;
    std::vector<std::string> store;
    std::vector<std::string> gemShop;
    std::vector<std::string> expected;
};

class ProductOrderTest : public PurchaseTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(ProductOrderTest, ProductsFollowTheGemShop) {
    const OrderCase& c = GetParam();
    stock(c.store);
    gemShop(c.gemShop);
    Purchase::getInstance().start();
    Purchase::getInstance().requestProducts(c.store);
    // The answer comes from the billing thread through the main thread, never at once.
    EXPECT_TRUE(productAnswers.empty());
    ASSERT_TRUE(waitForProducts());
    // One request gives exactly one answer, with all products together.
    ASSERT_EQ(productAnswers.size(), 1u);
    EXPECT_EQ(productAnswers[0].code, Purchase::SUCCESS);
    EXPECT_EQ(productAnswers[0].productIDs, c.expected);
}

// The gem shop's order wins and store products it does not name are dropped: B, A, C against A, B
// gives A, B. If it names none of them, or is empty, the whole store list is kept in its own
// order. A product named twice is delivered twice.
INSTANTIATE_TEST_SUITE_P(
    Orders, ProductOrderTest,
    testing::Values(
        OrderCase{"GemShopOrderDropsOthers", {"B", "A", "C"}, {"A", "B"}, {"A", "B"}},
        OrderCase{"NoneNamedKeepsStoreOrder", {"B", "A", "C"}, {"X", "Y"}, {"B", "A", "C"}},
        OrderCase{"EmptyGemShopKeepsStoreOrder", {"B", "A"}, {}, {"B", "A"}},
        OrderCase{"NamedTwiceListedTwice", {"A", "B"}, {"B", "A", "B"}, {"B", "A", "B"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(PurchaseTest, ProductQueryCarriesTheIDsAndTheNamesComeBack) {
    stock({"gem_120"});
    Purchase::getInstance().start();
    // The unknown ID is asked for alongside a stocked one; it is left out of the answer without
    // failing the request.
    Purchase::getInstance().requestProducts({"gem_120", "unknown"});
    ASSERT_TRUE(waitForProducts());
    ASSERT_EQ(productAnswers[0].productIDs, std::vector<std::string>{"gem_120"});
    EXPECT_EQ(productAnswers[0].names, std::vector<std::string>{"name gem_120"});
}

TEST_F(PurchaseTest, FailedProductAnswerGivesItsCodeAndNoProducts) {
    stock({"A"});
    // Not started: the store answers "billing unavailable".
    Purchase::getInstance().requestProducts({"A"});
    ASSERT_TRUE(waitForProducts());
    // The store's code reaches the handler as it is, and the stocked product is not delivered with
    // it.
    EXPECT_EQ(productAnswers[0].code, 3);
    EXPECT_TRUE(productAnswers[0].productIDs.empty());
}

TEST_F(PurchaseTest, ProductAnswerThatIsNotJsonGivesSuccessAndNoProducts) {
    // Called directly rather than through the billing thread, so the handler has run by the time
    // this returns and no draining is needed.
    Purchase::getInstance().deliverProducts(Purchase::SUCCESS, "not json");
    ASSERT_EQ(productAnswers.size(), 1u);
    EXPECT_EQ(productAnswers[0].code, Purchase::SUCCESS);
    EXPECT_TRUE(productAnswers[0].productIDs.empty());
}

// An outcome of 0 leaves the store unscripted, so the purchase goes through; another number is the
// code the store answers with.
struct PurchaseCase {
    const char* name;
    std::vector<std::string> gemShop;
    std::string outcomeProduct;
    int outcome;
    int expectedCode;
    std::string expectedProductID;
};

class PurchaseAnswerTest : public PurchaseTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseAnswerTest, HandlerGetsTheCodeAndTheGemProduct) {
    const PurchaseCase& c = GetParam();
    stock({"A"});
    gemShop(c.gemShop);
    if (c.outcome != 0)
        app->purchase().setPurchaseOutcome("A", c.outcome);
    Purchase::getInstance().start();
    Purchase::getInstance().purchaseProduct("A");
    ASSERT_TRUE(waitForPurchase());
    // The product ID reached the store, and the purchase was asked for once.
    EXPECT_EQ(app->purchase().purchaseRequests(), std::vector<std::string>{"A"});
    ASSERT_EQ(purchaseAnswers.size(), 1u);
    EXPECT_EQ(purchaseAnswers[0].first, c.expectedCode);
    EXPECT_EQ(purchaseAnswers[0].second, c.expectedProductID);
}

// A cancelled purchase still names its product. A product missing from the gem shop keeps the
// success code 0 but arrives with an empty ID, so a handler must look at both values.
INSTANTIATE_TEST_SUITE_P(Answers, PurchaseAnswerTest,
                         testing::Values(PurchaseCase{"Bought", {"A"}, "A", 0, 0, "A"},
                                         PurchaseCase{"Cancelled", {"A"}, "A", 1, 1, "A"},
                                         PurchaseCase{"NotInTheGemShop", {"B"}, "A", 0, 0, ""}),
                         [](const testing::TestParamInfo<PurchaseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PurchaseTest, PurchaseAnswerWithoutAHandlerIsDropped) {
    gemShop({"A"});
    // Removes the handler installed by SetUp before the answer is queued.
    Purchase::getInstance().setPurchaseProductCallback(nullptr);
    JNIEnv* env = app->mainEnvironment().jni();
    jstring id = env->NewStringUTF("A");
    Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_purchaseProductCallback(env, nullptr, 0,
                                                                                   id);
    env->DeleteLocalRef(id);
    // The answer is due here, with no handler set. The second drain further down, after a handler
    // has been installed again, shows that it was dropped and not held back.
    engine::MainThreadQueue::getInstance().drain();
    Purchase::getInstance().setPurchaseProductCallback(
        [this](Purchase::ResultCode code, std::string productID) {
            purchaseAnswers.push_back({code, productID});
        });
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(purchaseAnswers.empty());
}

TEST_F(PurchaseTest, LookUpsAnswerFromTheGemShopAndZeroForUnknownProducts) {
    // "A" is listed twice, with shop IDs 1 and 3, to show which entry a look-up takes.
    gemShop({"A", "B", "A"});
    JNIEnv* env = app->mainEnvironment().jni();
    struct Case {
        const char* productID;
        jint shopID, gem, price;
    } cases[] = {{"A", 1, 120, 100}, {"B", 2, 240, 200}, {"missing", 0, 0, 0}};
    // The first entry of A wins: shop ID 1, 100 + 20 = 120 gems, price 100. B gives 2, 200 + 40 =
    // 240 and 200. The price comes from the paid gems alone, and an unknown product gives 0 for
    // all three.
    for (const Case& c : cases) {
        jstring id = env->NewStringUTF(c.productID);
        EXPECT_EQ(
            Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getShopID(env, nullptr, id),
            c.shopID)
            << c.productID;
        EXPECT_EQ(Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getGem(env, nullptr, id),
                  c.gem)
            << c.productID;
        EXPECT_EQ(Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_getPrice(env, nullptr, id),
                  c.price)
            << c.productID;
        env->DeleteLocalRef(id);
    }
}

TEST_F(PurchaseTest, DataUpdateReachesThePlayerDataOnTheMainThread) {
    // A known start value, so that the 450 below can have come from the update alone.
    GameManager::getInstance().setBattleCoin(0);
    JNIEnv* env = app->mainEnvironment().jni();
    const std::string response = R"({"result": {"quest_result": {"total_money": 450}}})";
    // The unreadable text goes first: it must be ignored without stopping the valid update queued
    // after it.
    for (const char* text : {"not json", response.c_str()}) {
        jstring json = env->NewStringUTF(text);
        Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_updateData(env, nullptr, json);
        // Deleted before the queue is drained, so the native function must have copied the text
        // during the call.
        env->DeleteLocalRef(json);
    }
    // Both updates are still queued; player data changes on the main thread and not in the native
    // call.
    EXPECT_EQ(GameManager::getInstance().getBattleCoin(), 0);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(GameManager::getInstance().getBattleCoin(), 450);
}

// The blocking request made for the billing class, from a thread of its own, against a game
// server on loopback or one that cannot be reached.
TEST_F(PurchaseTest, BlockingRequestAnswersTheServersJsonOrTheClientError) {
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    server.setAnswer("purchase_check", R"({"result_code": 0, "result": {"ok": true}})");
    // The second address has no game server behind it, so the answer is made on the client: result
    // code 10000 and no result member.
    struct Case {
        std::string baseUrl;
        json11::Json expected;
    } cases[] = {
        {server.baseUrl(),
         json11::Json::object{{"result_code", 0}, {"result", json11::Json::object{{"ok", true}}}}},
        {"http://127.0.0.1:1/api/", json11::Json::object{{"result_code", 10000}}},
    };
    for (const Case& c : cases) {
        // The server address is state of the shared API client, so it has to be set before the
        // thread starts its request.
        GameManager::getInstance().getAPIClient().SetServerUrl(c.baseUrl);
        std::string answer;
        // The call blocks its thread until the answer is there, hence a thread with an environment
        // of its own, as the billing class would have.
        std::thread billing([this, &answer] {
            host::JniEnvironment environment(app->runtime());
            JNIEnv* env = environment.jni();
            jstring name = env->NewStringUTF("purchase_check");
            jstring request = env->NewStringUTF(R"({"receipt": "r-1"})");
            jstring result = Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_syncHttpRequest(
                env, nullptr, name, request);
            answer = JniBridge::toUTF8(env, result);
            // The returned string is a local reference like the two arguments, so all three are
            // released while the environment still exists.
            for (jstring reference : {name, request, result})
                env->DeleteLocalRef(reference);
        });
        // The thread writes answer without a lock; it may be read only after the join.
        billing.join();
        EXPECT_EQ(parse(answer), c.expected) << c.baseUrl;
    }
    const std::vector<FakeGameServer::Received> received = server.received();
    // Two requests were made, but just the one to the real address may arrive here.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].data(), json11::Json(json11::Json::object{{"receipt", "r-1"}}));
}

// The answer goes back to Java in the JNI's own form, so a player name with an emoji reaches the
// billing class whole instead of stopping the app.
TEST_F(PurchaseTest, BlockingRequestAnswerCarriesCharactersBeyondU_FFFF) {
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    // The emoji is given as its four UTF-8 bytes, the form a server sends. JNI strings encode such
    // a character differently, so the answer has to be converted on its way to Java.
    server.setAnswer("purchase_check",
                     "{\"result_code\": 0, \"result\": {\"user_name\": \"ミナ\xF0\x9F\x98\x80\"}}");
    GameManager::getInstance().getAPIClient().SetServerUrl(server.baseUrl());
    std::string javaText;
    std::thread billing([this, &javaText] {
        host::JniEnvironment environment(app->runtime());
        JNIEnv* env = environment.jni();
        jstring name = env->NewStringUTF("purchase_check");
        jstring request = env->NewStringUTF("{}");
        jstring result = Java_jp_co_velta_hollowick_purchase_GooglePlayPurchase_syncHttpRequest(
            env, nullptr, name, request);
        // Read through the host's own string access and not through JniBridge, so a mistake in the
        // bridge's conversion could not cancel itself out.
        javaText = environment.stringValue(result, "test");
        for (jstring reference : {name, request, result})
            env->DeleteLocalRef(reference);
    });
    billing.join();
    EXPECT_EQ(parse(javaText)["result"]["user_name"], json11::Json("ミナ\xF0\x9F\x98\x80"));
}

}  // namespace
