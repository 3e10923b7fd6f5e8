/*
 * Offers a larger character box for gems, with the server carrying out the purchase. Building the
 * screen adds the title, then either refuses a box that cannot grow or shows the confirmation with
 * the price and both sizes. "Yes" runs requestExtensionCharacterBox, which reads the gem count
 * afresh and either offers the gem shop or sends the request. The panel, the alerts and the
 * request itself come from ShopGemService.
 */
#include "menu/gacha_shop/MenuState_Shop_Box.h"

#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/ShopGemService.h"
#include "menu/gacha_shop/ShopRules.h"

namespace {

constexpr const char* kExtendedKey = "menu/shop/extend_box/extended/";

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

}  // namespace

MenuState_Shop_Box* MenuState_Shop_Box::create(MenuScene* scene) {
    auto* screen = new MenuState_Shop_Box();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Shop_Box::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    ShopGemService::addTitle(scene, "menu/shop/extend_box/title");
    const UserData& user = UserData::getInstance();
    // Read once, so that the limit test and both sizes shown agree: with an extension of 5, a box
    // of 100 shows 100 and 105.
    const int32_t size = user.getCharaBoxSize();
    if (!ShopRules::canExtendBox(size, user.getLimitCharaBox())) {
        ShopGemService::refuse(scene, "menu/shop/extend_box/can_not_extend");
        // Still a successful build: the alert needs the screen beneath it until "ok" leads back.
        return true;
    }
    // The new size is shown as size + 5 even where that passes the limit: the server decides.
    ShopGemService::addConfirmation(
        scene, "menu/shop/extend_box/title",
        vlt::StringUtils::format(text("menu/shop/extend_box/message"),
                                 {ShopRules::kServicePrice, ShopRules::kBoxExtension}),
        vlt::StringUtils::format(text("menu/shop/extend_box/current_max_box_size"),
                                 {size, size + ShopRules::kBoxExtension}),
        [this] { requestExtensionCharacterBox(); });
    return true;
}

void MenuState_Shop_Box::requestExtensionCharacterBox() {
    // Read at the tap, so a count that changed while the confirmation stood open is the one
    // judged.
    const int32_t gems = UserData::getInstance().getGem();
    if (!ShopRules::canPay(gems)) {
        ShopGemService::offerGemShop(mMenuScene, "menu/shop/extend_box/no_gem_message", gems);
        return;
    }
    ShopGemService::send(mMenuScene, "extension_character_box",
                         text(std::string(kExtendedKey) + "head"),
                         text(std::string(kExtendedKey) + "body"));
}
