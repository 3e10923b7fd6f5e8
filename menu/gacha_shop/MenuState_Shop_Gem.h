#pragma once

#include "menu/MenuStateBase_ScrollView.h"
#include "platform/Purchase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}
namespace json11 {
class Json;
}
namespace vlt {
class Task;
}

// The gem shop (MenuState 56), also the first screen of the battle shop. It shows the gem count,
// the notice that gem sales have ended and two legal links. Before it enters it checks that
// store billing works (else an alert undoes the change) and asks the store for the products
// within the payment limit. Product cells are not drawn here, but a list of them (scroll view tag
// 1; a cell's tag is its place in the product list, its buy button the child path "window",
// "parent", "buy_button") starts the purchase road: the server's payment-limit check, then the
// store purchase, whose completion the game manager handles.
class MenuState_Shop_Gem : public MenuStateBase_ScrollView {
public:
    static MenuState_Shop_Gem* create(MenuScene* scene);
    ~MenuState_Shop_Gem() override;

    bool init(MenuScene* scene) override;
    // Claims a touch that begins on a product cell's buy button below the title bar; one on a
    // button under the title bar scrolls that button out from under it.
    bool onTouchBegan(engine::Touch* touch) override;
    // A release on the buy button that the touch began on starts the purchase road.
    void onTouchEnded(engine::Touch* touch) override;
    // In the battle shop: the battle's game-over flow goes on at step 2 and the scene is popped;
    // otherwise back as any screen.
    void goBack() override;
    bool isBeforeLoadRequired() override { return true; }
    void beforeLoad(const Continuation& continuation) override;
    // The store keeps its product handler: it is emptied here, and an answer for a screen that
    // is gone is dropped.
    void destroy() override;
    using MenuStateBase_ScrollView::initScene;
    // Builds the gem count, the notice and the link bar, each offsetX right of its place.
    void initScene(float offsetX);

    // The set-up of a screen the battle shop can show: header and footer hidden over the battle,
    // else small; the contents emptied and a title bar with title.
    static void prepareContents(MenuScene* scene, const std::string& title);
    // The battle shop's way out: the battle's game-over flow goes on at step 2 and the menu
    // scene is popped. The shop's screens take it on back.
    static void leaveBattleShop(MenuScene* scene);

    // The store's products as it answered, in gem-shop order; empty until then.
    const std::vector<ProductData>& getProducts() const { return mProducts; }

protected:
    MenuState_Shop_Gem() = default;

private:
    void onProductsReceived(Purchase::ResultCode result, const std::vector<ProductData>& products,
                            const Continuation& continuation);
    void startPurchaseRoad();
    // An answer of "get_payment_limit" that the result-code table passed on. Every end of the
    // road that buys nothing clears the purchasing flag, so that a later store answer finds no
    // wait to end.
    static void onPaymentLimitResult(MenuScene* scene, const std::string& productID,
                                     const json11::Json& answer, vlt::Task* task);
    static void openSettlementPage();
    static void openTradePage();
    // The buy button of a product cell, or null.
    static engine::Node* buyButtonOf(engine::Node* cell);

    std::vector<ProductData> mProducts;
    // False once the screen is destroyed; the store's product handler holds it.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
