/*
 * Prepares a menu on which the shop screens can be opened and gives tests the means to drive and
 * inspect them. Setup writes the texts, registers the screens, stocks the store and loads the gem
 * list, and enters the menu last. A test then changes screens through open(), which for the gem
 * shop also waits for the store. The cell builder and the button lookups agree on tags and child
 * names, so a change to one needs the same change to the other. The remaining helpers read back
 * what the store and the game server received.
 */
#include "ShopTest.h"

#include "app/GameManager.h"
#include "data/GemInfo.h"
#include "engine/Node.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/gacha_shop/MenuState_Shop.h"
#include "menu/gacha_shop/MenuState_Shop_Box.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "menu/gacha_shop/MenuState_Shop_Stamina.h"
#include "support/DrainUntil.h"
#include "ui/MyScrollView.h"

#include <gtest/gtest.h>

namespace menu_scene_test {

using json11::Json;

void ShopTest::SetUp() {
    MenuChromeTest::SetUp();
    writeMaster("localize_ja.txt",
                "\"ok\" = \"OK\";\n\"yes\" = \"はい\";\n\"no\" = \"いいえ\";\n"
                "\"buy\" = \"購入\";\n\"cancel\" = \"キャンセル\";\n"
                "\"retry_request\" = \"リトライ\";\n"
                "\"settlement_url\" = \"/law/settlement.html\";\n"
                "\"menu/shop/buy_gem/title\" = \"ジェム購入\";\n"
                "\"menu/shop/buy_gem/iap_disable\" = \"課金できません\";\n"
                "\"menu/shop/buy_gem/gem_limit_over\" = \"上限です\";\n"
                "\"menu/shop/buy_gem/button1/label\" = \"資金決済法\";\n"
                "\"menu/shop/buy_gem/button2/label\" = \"特商法\";\n"
                "\"menu/shop/no_gem\" = \"ジェム不足\";\n"
                "\"menu/shop/recover_stamina/title\" = \"スタミナ回復\";\n"
                "\"menu/shop/recover_stamina/message\" = \"%dジェムで回復\";\n"
                "\"menu/shop/recover_stamina/current_stamina\" = \"スタミナ %d/%d\";\n"
                "\"menu/shop/recover_stamina/stamina_max\" = \"満タンです\";\n"
                "\"menu/shop/recover_stamina/no_gem_message\" = \"所持 %d\";\n"
                "\"menu/shop/recover_stamina/recovered\" = \"回復しました\";\n"
                "\"menu/shop/extend_box/title\" = \"BOX拡張\";\n"
                "\"menu/shop/extend_box/message\" = \"%dジェムで%d枠\";\n"
                "\"menu/shop/extend_box/current_max_box_size\" = \"%d→%d\";\n"
                "\"menu/shop/extend_box/can_not_extend\" = \"拡張できません\";\n"
                "\"menu/shop/extend_box/no_gem_message\" = \"手持ち %d\";\n"
                "\"menu/shop/extend_box/extended/head\" = \"拡張完了\";\n"
                "\"menu/shop/extend_box/extended/body\" = \"広がりました\";\n");
    // Has to follow writeMaster, since it reads the texts written there.
    vlt::LocalizeString::getInstance()->load();
    // The screens are registered before the menu is entered, so that a later change of state can
    // create them.
    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Shop, &MenuState_Shop::create);
    table.add(MenuState::Shop_Gem, &MenuState_Shop_Gem::create);
    table.add(MenuState::Shop_Stamina, &MenuState_Shop_Stamina::create);
    table.add(MenuState::Shop_Box, &MenuState_Shop_Box::create);
    // The store sells the same four keys that loadGemInfo puts in the gem list; a key on one side
    // alone could not be bought.
    for (const char* id : {"gem_a", "gem_b", "gem_c", "gem_d"})
        app->purchase().addProduct({id, std::string("name of ") + id, "¥120"});
    // As a login does: the purchase completion handler and the billing service.
    GameManager::getInstance().startBilling();
    // A limit of -1 means no limit, so the gem shop starts with all four products.
    loadGemInfo(-1);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can rely on the menu
    // being there.
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
}

void ShopTest::loadGemInfo(int limitMoney) {
    Json::array products;
    const std::pair<const char*, int> gems[] = {
        {"gem_a", 0}, {"gem_b", 100}, {"gem_c", 200}, {"gem_d", 500}};
    // Shop IDs count from 1 in list order, so index 2, "gem_c", gets ID 3.
    for (size_t i = 0; i < std::size(gems); ++i)
        products.push_back(Json::object{{"id", static_cast<int>(i) + 1},
                                        {"product_key", gems[i].first},
                                        {"payment_gem", gems[i].second}});
    loadGemInfo(limitMoney, products);
}

void ShopTest::loadGemInfo(int limitMoney, const Json::array& products) {
    // The data has the same nesting as a server answer, result and then gem_info, because
    // updateData is given a whole answer.
    GemInfo::getInstance().updateData(
        Json::object{{"result", Json::object{{"gem_info", Json::object{{"limit_money", limitMoney},
                                                                       {"data", products}}}}}});
}

void ShopTest::open(MenuStateHistory history, MenuState number) {
    // Counted before the change, so that a request left from an earlier visit to the gem shop does
    // not end the wait below.
    const size_t asked = app->purchase().productRequests().size();
    menu->changeState(history, number);
    if (number == MenuState::Shop_Gem) {
        // The new request has to be recorded before awaitStore runs, as that asks just whether the
        // requests made so far are answered. A failed ASSERT leaves this helper alone; the calling
        // test runs on.
        ASSERT_TRUE(runUntil([&] { return app->purchase().productRequests().size() > asked; },
                             "the product request"));
        awaitStore();
    }
    finishChange();
}

void ShopTest::awaitStore() {
    ASSERT_TRUE(waitUntil([this] { return app->purchase().allAnswered(); }));
    runFrames(1);
}

std::vector<std::vector<std::string>> ShopTest::productRequests() const {
    std::vector<std::vector<std::string>> requests;
    for (const std::string& text : app->purchase().productRequests()) {
        std::string error;
        std::vector<std::string> ids;
        const Json request = Json::parse(text, error);
        // A text that does not parse, or has no productID array, adds an empty list, so the result
        // still has one entry per request.
        for (const Json& id : request["productID"].array_items())
            ids.push_back(id.string_value());
        requests.push_back(ids);
    }
    return requests;
}

MenuState_Shop_Gem* ShopTest::gemShop() const {
    // Null while another screen is current. The menu owns the state, so do not keep this pointer
    // across a change of screen.
    return dynamic_cast<MenuState_Shop_Gem*>(menu->getMenuState().get());
}

void ShopTest::addProductCells(int count) {
    const float cellHeight = 120;
    // The list starts at the title bar's top edge; its first cell lies below a margin, clear
    // of the bar.
    const float margin = 80;
    const float height = cellHeight * static_cast<float>(count) + margin;
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(720, height));
    for (int i = 0; i < count; ++i) {
        engine::Node* cell = engine::Node::create();
        cell->setContentSize(engine::Size(720, cellHeight));
        // Positions count upward, so the first cell gets the highest one. With four cells, cell 0
        // lies at 360 and ends at 480, which leaves the margin of 80 below the container's height
        // of 560.
        cell->setPosition(0, cellHeight * static_cast<float>(count - 1 - i));
        // The tag is the product's index in the list; buyButton finds the cell by it.
        cell->setTag(i);
        engine::Node* window = engine::Node::create();
        window->setName("window");
        engine::Node* parent = engine::Node::create();
        parent->setName("parent");
        engine::Node* button = engine::Node::create();
        button->setName("buy_button");
        button->setContentSize(engine::Size(200, 80));
        button->setPosition(200, 20);
        parent->addChild(button);
        window->addChild(parent);
        cell->addChild(window);
        container->addChild(cell);
    }
    MyScrollView* view =
        MyScrollView::create(engine::Size(720, height), container, MyScrollView::VERTICAL);
    // The offset grows with the list, so its upper edge stays put: four cells give -568, and -568
    // + 560 = -8.
    view->setPosition(0, -8 - height);
    view->setTag(MenuScene::kScrollViewTag);
    contents()->addChild(view);
}

engine::Node* ShopTest::buyButton(int cell) const {
    // Walks view, cell, "window", "parent" and "buy_button" in turn. A step that finds nothing
    // hands null on, so the result is null and not a crash when the list or the cell is absent.
    auto* view = dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
    engine::Node* node = view != nullptr ? view->getContainer()->getChildByTag(cell) : nullptr;
    node = node != nullptr ? node->getChildByName("window") : nullptr;
    node = node != nullptr ? node->getChildByName("parent") : nullptr;
    return node != nullptr ? node->getChildByName("buy_button") : nullptr;
}

engine::Node* ShopTest::menuButton(int index) const {
    auto* view = dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
    // The menu's buttons are looked up by tag in the same scroll view slot that addProductCells
    // uses, so the result depends on which screen is open.
    return view != nullptr ? view->getContainer()->getChildByTag(index) : nullptr;
}

int ShopTest::requestsNamed(const std::string& apiName) const {
    int count = 0;
    // Repeated requests count each time, which lets a test tell one sending from two.
    for (const std::string& name : server->receivedNames())
        count += name == apiName ? 1 : 0;
    return count;
}

}  // namespace menu_scene_test
