/*
 * Builds the shop's top menu from one table, kEntries: init turns its keys into button labels, and
 * onShopMenuButton uses the pressed button's index to find the screen to push. Since both read the
 * same table, a new button needs just one more row.
 */
#include "menu/gacha_shop/MenuState_Shop.h"

#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

// Where each button leads, by position; the labels are the titles of those screens.
struct Entry {
    const char* labelKey;
    MenuState target;
};
// The order here is the button order: index 1 shows the stamina title and opens Shop_Stamina.
constexpr Entry kEntries[] = {
    {"menu/shop/buy_gem/title", MenuState::Shop_Gem},
    {"menu/shop/recover_stamina/title", MenuState::Shop_Stamina},
    {"menu/shop/extend_box/title", MenuState::Shop_Box},
};

}  // namespace

MenuState_Shop* MenuState_Shop::create(MenuScene* scene) {
    auto* screen = new MenuState_Shop();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Shop::init(MenuScene* scene) {
    std::vector<std::string> labels;
    for (const Entry& entry : kEntries)
        labels.push_back(vlt::LocalizeString::getInstance()->get(entry.labelKey));
    return MenuStateBase_TopMenu::init(scene, MainMenu::Shop, labels,
                                       [this](int index) { onShopMenuButton(index); });
}

void MenuState_Shop::onShopMenuButton(int index) {
    // An index outside the table is ignored.
    if (index < 0 || index >= static_cast<int>(std::size(kEntries)))
        return;
    mMenuScene->changeState(MenuStateHistory::Push, kEntries[index].target);
}

void MenuState_Shop::goBack() {
    mMenuScene->changeState(MenuStateHistory::Reset, MenuState::Home);
}
