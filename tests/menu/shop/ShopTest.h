#pragma once

#include "../MenuChromeTest.h"
#include "json/Json.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}
class MenuState_Shop_Gem;

namespace menu_scene_test {

// The shop's own screens (the Shop tab's menu, the gem shop, the stamina refill and the box
// extension) on the menu fixture, with billing started, the shop's texts and four gem products:
// "gem_a" (shop ID 1, 0 paid gems), "gem_b" (2, 100), "gem_c" (3, 200) and "gem_d" (4, 500), all
// sold by the store. The menu starts on a plain home screen.
class ShopTest : public MenuChromeTest {
protected:
    void SetUp() override;

    // The gem-shop list with this limit money (and, optionally, other products).
    void loadGemInfo(int limitMoney);
    void loadGemInfo(int limitMoney, const json11::Json::array& products);
    // Changes the screen; for the gem shop it waits, in wall-clock time, for the store's answer
    // to the product request before the change can end.
    void open(MenuStateHistory history, MenuState number);
    // Waits until the store has answered every request, then steps a frame so that the answers
    // arrive on the main thread.
    void awaitStore();
    // The store's product requests as lists of product IDs, oldest first.
    std::vector<std::vector<std::string>> productRequests() const;
    MenuState_Shop_Gem* gemShop() const;
    // A list of product cells (scroll view tag 1) under the title bar, one per product of the
    // shop's list, each with its buy button at "window"/"parent"/"buy_button".
    void addProductCells(int count);
    engine::Node* buyButton(int cell) const;
    // The Shop tab menu's button of index, or null.
    engine::Node* menuButton(int index) const;
    // How many requests of apiName the game server received.
    int requestsNamed(const std::string& apiName) const;
};

}  // namespace menu_scene_test
