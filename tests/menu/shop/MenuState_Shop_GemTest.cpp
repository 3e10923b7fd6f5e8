/*
 * Follows the gem shop from its product request to the end of a purchase. Opening the shop asks
 * the store for the products the payment limit allows, and the nodes are built when the store
 * answers. A buy button starts a chain: get_payment_limit goes to the server, a clear answer leads
 * to the store purchase, and its success builds a new shop. The menu's purchasing flag, indicators
 * and disablers mark the waits, so the tests check them at each stop. Store outcomes and billing
 * support have to be set before the step that uses them.
 */
#include <gtest/gtest.h>

#include "ShopTest.h"
#include "app/GameManager.h"
#include "app/WebPageSettings.h"
#include "data/UserData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "platform/Purchase.h"
#include "ui/MyScrollView.h"
#include "ui/WindowQueue.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using json11::Json;
using Strings = std::vector<std::string>;

// The code stands beside the result, so a test can fail the request itself (7001) or let it
// succeed with a result that refuses the purchase.
Json limitAnswer(const Json& result, int code = 0) {
    return Json::object{{"result_code", code}, {"result", result}};
}

class MenuState_Shop_GemTest : public ShopTest {
protected:
    // The gem shop over the home screen, with a list of cells for its products.
    void openWithCells() {
        // open() brings the shop up with its products already answered, which is why they can be
        // counted at once. The number of cells added below has to match that count.
        open(MenuStateHistory::Push, MenuState::Shop_Gem);
        ASSERT_NE(gemShop(), nullptr);
        ASSERT_EQ(gemShop()->getProducts().size(), 4u);
        addProductCells(4);
    }
    // Taps the buy button of cell and lets the request go out.
    void buy(int cell) {
        // Cells count from 0 while the server's shop_id counts from 1: cell 1 is "gem_b" with
        // shop_id 2.
        tapNode(buyButton(cell));
        runFrames(1);
    }
    engine::Node* retryWindow() const { return findNode("menu_retry_window"); }
    // What the player is left with once the road has ended without a purchase.
    void expectRoadEndedUnbought() {
        // All the traces of a started purchase are checked together, since a flag or an indicator
        // left behind would keep the menu waiting after the road has ended.
        EXPECT_FALSE(menu->getPurchasingFlag());
        EXPECT_EQ(menu->getIndicatorCount(), 0);
        EXPECT_EQ(menu->getDisablerCount(), 0);
        // The store's list covers the whole test, so this helper fits only where no purchase has
        // reached the store so far.
        EXPECT_TRUE(app->purchase().purchaseRequests().empty());
        EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    }
};

TEST_F(MenuState_Shop_GemTest, ProductRequestOffersWhatTheLimitAllowsWhateverWasPaid) {
    const struct {
        int limitMoney;
        Strings expected;
    } cases[] = {
        {-1, {"gem_a", "gem_b", "gem_c", "gem_d"}},
        {200, {"gem_a", "gem_b", "gem_c"}},
        {0, {"gem_a"}},
    };
    // The amount paid this period does not narrow the offer.
    loadUser({{"now_money", 450}});
    // With -1 all four products are offered, with 200 the dearest drops out, and with 0 only
    // "gem_a" is left. The 450 already paid is more than 200, yet three products are still offered
    // in that case.
    for (const auto& c : cases) {
        // The gem list and limit must be loaded before the shop opens, because the product request
        // is put together on the way in.
        loadGemInfo(c.limitMoney);
        open(MenuStateHistory::Push, MenuState::Shop_Gem);
        ASSERT_NE(gemShop(), nullptr) << c.limitMoney;
        EXPECT_EQ(productRequests().back(), c.expected) << c.limitMoney;
        EXPECT_EQ(gemShop()->getProducts().size(), c.expected.size()) << c.limitMoney;
        // Going back home makes the next push build a new shop, which asks again under the next
        // limit.
        change(MenuStateHistory::Back, MenuState::None);
    }
    // An empty list still asks, with no product.
    loadGemInfo(-1, {});
    open(MenuStateHistory::Push, MenuState::Shop_Gem);
    EXPECT_EQ(productRequests().back(), Strings{});
}

TEST_F(MenuState_Shop_GemTest, ShowsTheGemCountTheNoticeAndTheLinksOnceTheStoreAnswers) {
    WebPageSettings::getInstance().setStaticContentBase("https://static.example");
    WebPageSettings::getInstance().setMakerSiteBase("https://maker.example");
    open(MenuStateHistory::Push, MenuState::Shop_Gem);
    ASSERT_NE(gemShop(), nullptr);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Sub);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_NE(findNodeByText("ジェム購入", contents()), nullptr);
    EXPECT_EQ(textOf(findNode("gem_count", contents())), "25");
    // Built 400 to the right, everything has slid into place with the enter move.
    EXPECT_EQ(findNode("gem_plate", contents())->getPosition(), engine::Vec2(512, -8));
    // The bar's y is the negated height of the contents, so the expected place follows the size of
    // the contents and is no fixed number.
    EXPECT_EQ(findNode("link_bar", contents())->getPosition(),
              engine::Vec2(0, -contents()->getContentSize().height));
    ASSERT_NE(findNode("notice_window", contents()), nullptr);
    EXPECT_FLOAT_EQ(findNode("notice_window", contents())->getPositionX(), 360);
    // Only a part of the notice is compared, so the rest of its wording can change without
    // breaking the test.
    EXPECT_NE(textOf(findNode("notice_window", contents())->getChildren().at(0))
                  .find("サービスの提供を終了"),
              std::string::npos);
    // The gem count is drawn once.
    loadUser({{"free_gem", 300}});
    // A second of frames gives the shop time to redraw. The label still shows 25 and not 300, so a
    // new count appears only when the shop is built again.
    runSeconds(1);
    EXPECT_EQ(textOf(findNode("gem_count", contents())), "25");

    // The list of opened URLs belongs to the application and not to this test, so it is emptied
    // before the taps.
    engine::Application::clearOpenedURLs();
    const int sounds = static_cast<int>(soundsPlayed().size());
    ASSERT_TRUE(tapNamed("資金決済法", contents()));
    ASSERT_TRUE(tapNamed("特商法", contents()));
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              (Strings{"https://static.example/law/settlement.html",
                       "https://maker.example/sp/reg/trade/index_ios.html"}));
    // Both links open without a tap sound, unlike the buy buttons.
    EXPECT_EQ(static_cast<int>(soundsPlayed().size()), sounds);
}

// The shop builds its nodes once the store answers, after the change has placed the screen for
// its entrance: they start as far off their place as the change placed the title bar.
TEST_F(MenuState_Shop_GemTest, ItsNodesEnterFromAsFarAsTheChangePlacedTheTitleBar) {
    // changeState() is called directly because the positions have to be read in the middle of the
    // change, before the enter move has run.
    menu->changeState(MenuStateHistory::Push, MenuState::Shop_Gem);
    ASSERT_TRUE(runUntil([this] { return !app->purchase().productRequests().empty(); },
                         "the product request"));
    // The store's answer builds the nodes. Both start positions must be read between this call and
    // finishChange(), which moves everything into place.
    awaitStore();
    ASSERT_NE(findNode("gem_plate", contents()), nullptr);
    engine::Node* titleBar = contents()->getChildByTag(MenuScene::kTitleBarTag);
    ASSERT_NE(titleBar, nullptr);
    // Kept as a number, since the title bar itself moves on; the last line compares it with where
    // the bar comes to rest.
    const float titleBarStart = titleBar->getPositionX();
    // The plate rests at 512, so with a shift of 400 it would start at 912.
    EXPECT_FLOAT_EQ(findNode("gem_plate", contents())->getPositionX(),
                    512 + MenuScene::kChangeShift);
    finishChange();
    EXPECT_FLOAT_EQ(findNode("gem_plate", contents())->getPositionX(), 512);
    EXPECT_FLOAT_EQ(titleBarStart, titleBar->getPositionX() - MenuScene::kChangeShift);
}

TEST_F(MenuState_Shop_GemTest, AFailedProductAnswerShowsOnlyTheTitleBar) {
    // Set before the shop opens, because open() already runs through the store's answer.
    app->purchase().setProductsOutcome(6);
    open(MenuStateHistory::Push, MenuState::Shop_Gem);
    ASSERT_NE(gemShop(), nullptr);
    EXPECT_TRUE(gemShop()->getProducts().empty());
    EXPECT_EQ(findNode("gem_plate", contents()), nullptr);
    EXPECT_EQ(findNode("link_bar", contents()), nullptr);
    EXPECT_NE(findNodeByText("ジェム購入", contents()), nullptr);
    // The failed answer must still take the waiting indicator away, or the player could not leave
    // the shop.
    EXPECT_EQ(menu->getIndicatorCount(), 0);
}

TEST_F(MenuState_Shop_GemTest, WithoutBillingTheAlertUndoesTheChange) {
    app->purchase().setBillingSupported(false);
    // The change stops at the alert, so it is started directly and watched until the window shows.
    menu->changeState(MenuStateHistory::Push, MenuState::Shop_Gem);
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the alert"));
    EXPECT_EQ(shownWindowTexts(), (Strings{"課金できません", "OK"}));
    // The disabler holds the menu while the alert is up; it has to be gone again once OK has
    // undone the change.
    EXPECT_EQ(menu->getDisablerCount(), 1);
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    // The pushed 56 has been taken off the history again, leaving only home.
    EXPECT_EQ(history(), std::vector<int>{1});
    EXPECT_EQ(menu->getDisablerCount(), 0);
    // Billing is checked before the store is asked for anything.
    EXPECT_TRUE(app->purchase().productRequests().empty());
}

TEST_F(MenuState_Shop_GemTest, WithoutBillingTheBattleShopGoesBackToTheBattle) {
    app->purchase().setBillingSupported(false);
    // An empty scene plays the battle. The menu is pushed on top of it, so leaving the shop has to
    // uncover this same scene.
    runScene(engine::Scene::create());
    engine::Scene* battle = runningScene();
    engine::Director::getInstance()->pushScene(MenuScene::createScene(MenuScene::Flag::BattleShop));
    runFrames(1);
    // The fixture's menu still points to the scene that was replaced, so it must be set to the new
    // one before any helper uses it.
    menu = sceneBase<MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the alert"));
    EXPECT_EQ(shownWindowTexts(), (Strings{"課金できません", "OK"}));
    // Set while the shop is still up, because leaving for the battle is what moves the step from 1
    // to 2.
    GameManager::getInstance().setGameOverStep(1);
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_TRUE(runUntil([&] { return runningScene() == battle; }, "the battle below"));
    EXPECT_EQ(GameManager::getInstance().getGameOverStep(), 2);
}

TEST_F(MenuState_Shop_GemTest, LateAndRepeatedStoreAnswersChangeNothing) {
    open(MenuStateHistory::Push, MenuState::Shop_Gem);
    MenuState_Shop_Gem* shop = gemShop();
    ASSERT_NE(shop, nullptr);
    // A second answer while the shop shows: no second build, no indicator taken away.
    menu->createAndAddIndicator();
    // The request goes straight to the store, so an answer arrives that the shop did not ask for.
    // It names one product, and a shop that took it would hold 1 instead of 4.
    app->purchase().requestProducts(R"({"productID": ["gem_a"]})");
    awaitStore();
    EXPECT_EQ(shop->getProducts().size(), 4u);
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    menu->removeIndicator();
    // Counting the children by name shows a second build, which findNode() would miss by returning
    // a single plate.
    int plates = 0;
    for (engine::Node* child : contents()->getChildren())
        plates += child->getName() == "gem_plate" ? 1 : 0;
    EXPECT_EQ(plates, 1);

    // After the shop is gone, an answer finds nobody.
    change(MenuStateHistory::Back, MenuState::None);
    ASSERT_EQ(menu->getState(), MenuState::Home);
    // The store answers although the shop that listened is gone. The answer must neither touch the
    // menu's counters nor start a change.
    app->purchase().requestProducts(R"({"productID": ["gem_a"]})");
    awaitStore();
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(menu->getState(), MenuState::Home);
}

TEST_F(MenuState_Shop_GemTest, BackOutsideTheBattleShopReturnsOneStep) {
    open(MenuStateHistory::Push, MenuState::Shop_Gem);
    // Taken before the press so that the sounds of opening the shop do not count.
    const int backSounds = soundCount("mn_m01");
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    // The shop's own sound, then the base back's.
    EXPECT_EQ(soundCount("mn_m01"), backSounds + 2);
}

TEST_F(MenuState_Shop_GemTest, BattleShopHidesTheBarsAndBackReturnsToTheBattle) {
    runScene(engine::Scene::create());
    engine::Scene* battle = runningScene();
    engine::Director::getInstance()->pushScene(MenuScene::createScene(MenuScene::Flag::BattleShop));
    runFrames(1);
    menu = sceneBase<MenuScene>();
    ASSERT_NE(menu, nullptr);
    // The store's list may already hold requests, so the wait is for one more than there are now
    // and not for a first one.
    const size_t asked = app->purchase().productRequests().size();
    ASSERT_TRUE(runUntil([&] { return app->purchase().productRequests().size() > asked; },
                         "the product request"));
    awaitStore();
    finishChange();
    ASSERT_NE(gemShop(), nullptr);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Hidden);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
    // The step is only seen to move on from 1, so it is put there before the press; the way back
    // to the battle makes it 2.
    GameManager::getInstance().setGameOverStep(1);
    pressBack();
    ASSERT_TRUE(runUntil([&] { return runningScene() == battle; }, "the battle below"));
    EXPECT_EQ(GameManager::getInstance().getGameOverStep(), 2);
}

TEST_F(MenuState_Shop_GemTest, PurchaseRoadChecksTheLimitBuysAndRebuildsTheShop) {
    openWithCells();
    // Kept only to compare addresses. The rebuilt shop takes the place of this one, so the pointer
    // must not be used after the purchase.
    MenuState_Shop_Gem* before = gemShop();
    const int taps = soundCount("mn_m00");
    buy(1);
    EXPECT_TRUE(menu->getPurchasingFlag());
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    EXPECT_EQ(soundCount("mn_m00"), taps + 1);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "get_payment_limit");
    EXPECT_EQ(server->pending().data(), Json(Json::object{{"shop_id", 2}}));

    // The answer's player data is spread before the store is asked; the store's answer is
    // kept back so that the wait shows.
    app->purchase().holdAnswers();
    // One call covers two steps: the player data is stored and the purchase goes to the store.
    // That is why the store had to be told to hold its answers first.
    answerPending(limitAnswer(Json::object{
        {"is_limit_over", false},
        {"user_info", Json::object{{"user_id", 1001}, {"free_gem", 25}, {"now_money", 120}}}}));
    EXPECT_EQ(UserData::getInstance().getNowMoney(), 120);
    EXPECT_EQ(app->purchase().purchaseRequests(), Strings{"gem_b"});
    EXPECT_TRUE(menu->getPurchasingFlag());
    // Still a single indicator: the wait for the store goes on under the one the limit check put
    // up.
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");

    // From here the purchase can complete. The flag and the indicator go first, then the change to
    // a new shop begins.
    app->purchase().releaseAnswers();
    awaitStore();
    EXPECT_FALSE(menu->getPurchasingFlag());
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    // The first request came from opening the shop, the second from the shop built after the
    // purchase.
    ASSERT_TRUE(runUntil([&] { return app->purchase().productRequests().size() == 2; },
                         "the new shop's product request"));
    awaitStore();
    finishChange();
    ASSERT_NE(gemShop(), nullptr);
    EXPECT_NE(gemShop(), before);
    // The new shop takes the old one's place in the history. If it were pushed, 56 would stand
    // there twice and back would lead to a stale shop.
    EXPECT_EQ(history(), (std::vector<int>{1, 56}));
}

TEST_F(MenuState_Shop_GemTest, FailedStorePurchaseLeavesTheShop) {
    // The outcome belongs to one product key, so cell 2 must be the one bought: "gem_c".
    app->purchase().setPurchaseOutcome("gem_c", 1);
    openWithCells();
    MenuState_Shop_Gem* before = gemShop();
    buy(2);
    answerPending(limitAnswer(Json::object{{"is_limit_over", false}}));
    EXPECT_EQ(app->purchase().purchaseRequests(), Strings{"gem_c"});
    awaitStore();
    // Two more frames give a change the chance to start, so the checks below would catch a rebuild
    // after a failed purchase.
    runFrames(2);
    EXPECT_FALSE(menu->getPurchasingFlag());
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(gemShop(), before);
}

TEST_F(MenuState_Shop_GemTest, OverTheLimitOrWithoutAClearFlagNothingIsBought) {
    // Only a JSON false lets the purchase go on. json11's bool_value() yields false for a missing
    // value and for the number 0 as well, so the last two cases fail if the flag is read without a
    // look at its type.
    const struct {
        const char* name;
        Json result;
    } cases[] = {
        {"over the limit", Json::object{{"is_limit_over", true}}},
        {"flag missing", Json::object{}},
        {"flag not a boolean", Json::object{{"is_limit_over", 0}}},
    };
    openWithCells();
    // The cases share one shop, so each also shows that the refusal before it left the shop ready
    // for another try.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buy(0);
        answerPending(limitAnswer(c.result));
        ASSERT_EQ(shownWindowTexts(), (Strings{"上限です", "OK"}));
        // The indicator stays up behind the alert and goes only with its OK.
        EXPECT_EQ(menu->getIndicatorCount(), 1);
        ASSERT_TRUE(tapWindowButton("OK"));
        expectRoadEndedUnbought();
    }
    // A store completion now finds no purchase waiting: the shop stays as it is.
    MenuState_Shop_Gem* shop = gemShop();
    // Another probe: a completion that was handled would take this indicator away and start the
    // change to a new shop.
    menu->createAndAddIndicator();
    Purchase::getInstance().deliverPurchase(Purchase::SUCCESS, "gem_a");
    runFrames(2);
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(gemShop(), shop);
}

TEST_F(MenuState_Shop_GemTest, FailedLimitCheckAsksToRetry) {
    openWithCells();
    // Cell 3 is the last product, "gem_d", with shop_id 4.
    buy(3);
    answerPending(limitAnswer(Json::object{}, 7001));
    ASSERT_NE(findNodeByText("リトライ"), nullptr);
    // Yes: the same road takes the new answer.
    ASSERT_TRUE(tapText("はい", retryWindow()));
    runFrames(1);
    ASSERT_EQ(server->pendingCount(), 1u);
    // The retry sends the same shop_id again, so the chosen product outlives the failed request.
    EXPECT_EQ(server->pending().data(), Json(Json::object{{"shop_id", 4}}));
    answerPending(limitAnswer(Json::object{}, 7001));
    // No: the road ends with nothing bought.
    ASSERT_TRUE(tapText("いいえ", retryWindow()));
    runFrames(1);
    expectRoadEndedUnbought();
    EXPECT_NE(gemShop(), nullptr);

    // A new tap after a refused retry must work as the first one did, so nothing of the ended road
    // may block it.
    buy(3);
    answerPending(limitAnswer(Json::object{}, 7001));
    ASSERT_TRUE(tapText("はい", retryWindow()));
    runFrames(1);
    answerPending(limitAnswer(Json::object{{"is_limit_over", false}}));
    // The list holds exactly one purchase: none of the failed checks before it reached the store.
    EXPECT_EQ(app->purchase().purchaseRequests(), Strings{"gem_d"});
}

TEST_F(MenuState_Shop_GemTest, OnlyAReleaseOnTheButtonBelowTheTitleBarStartsTheRoad) {
    openWithCells();
    // Released beside the button it began on.
    const engine::Vec2 start = centreOf(buyButton(0));
    touchBegan(start);
    // The touch ends 300 to the left of where it began, off the button, and so must not count as a
    // tap.
    touchEnded(start - engine::Vec2(300, 0));
    runFrames(1);
    EXPECT_EQ(requestsNamed("get_payment_limit"), 0);

    // A button under the title bar is brought down to the bar's lower edge instead.
    auto* view = dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
    // A larger offset moves the list up, which puts the first button behind the title bar.
    view->setContentOffset(view->getContentOffset() + engine::Vec2(0, 90));
    engine::Node* titleBar = contents()->getChildByTag(MenuScene::kTitleBarTag);
    const float barBottom = titleBar->convertToWorldSpace(engine::Vec2::ZERO).y;
    engine::Node* button = buyButton(0);
    // Guards the setup: unless the button's centre is at or above the bar's lower edge, the tap
    // would be an ordinary one and start a request.
    ASSERT_GE(centreOf(button).y, barBottom);
    tapNode(button);
    // The list scrolls over some frames, so the position is read only after half a second.
    runSeconds(0.5f);
    EXPECT_EQ(requestsNamed("get_payment_limit"), 0);
    EXPECT_FLOAT_EQ(button->convertToWorldSpace(engine::Vec2::ZERO).y, barBottom);
    EXPECT_FALSE(menu->getPurchasingFlag());
}

TEST_F(MenuState_Shop_GemTest, AProductTheGemListNoLongerNamesBuysNothing) {
    openWithCells();
    // The list is replaced while the shop shows: "gem_b" is gone.
    loadGemInfo(-1, {Json::object{{"id", 1}, {"product_key", "gem_a"}, {"payment_gem", 0}}});
    // The cells were made for the old list, so cell 1 can still be tapped although its product is
    // gone. The tap has to end without a request or a flag left behind.
    buy(1);
    expectRoadEndedUnbought();
    EXPECT_EQ(requestsNamed("get_payment_limit"), 0);
    // A product still named goes on.
    buy(0);
    EXPECT_EQ(requestsNamed("get_payment_limit"), 1);
}

}  // namespace
}  // namespace menu_scene_test
