/*
 * Sells a stamina refill for gems. init compares current and maximum stamina and shows either the
 * refusal or the confirmation. "Yes" calls requestRecoveryStamina, which reads stamina and gems
 * again and lets ShopRules::staminaOffer choose between refusal, gem shop and request.
 * ShopGemService draws the panels and sends the request.
 */
#include "menu/gacha_shop/MenuState_Shop_Stamina.h"

#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/ShopGemService.h"
#include "menu/gacha_shop/ShopRules.h"

namespace {

constexpr const char* kFullKey = "menu/shop/recover_stamina/stamina_max";

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

}  // namespace

MenuState_Shop_Stamina* MenuState_Shop_Stamina::create(MenuScene* scene) {
    auto* screen = new MenuState_Shop_Stamina();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Shop_Stamina::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    ShopGemService::addTitle(scene, "menu/shop/recover_stamina/title");
    const UserData& user = UserData::getInstance();
    const int32_t current = user.getCurrentStamina();
    const int32_t maximum = user.getMaxStamina();
    // Stamina above the maximum counts as full too: 120 of 100 is refused like 100 of 100, while
    // 99 of 100 reaches the confirmation.
    if (current >= maximum) {
        ShopGemService::refuse(scene, kFullKey);
        return true;
    }
    ShopGemService::addConfirmation(
        scene, "menu/shop/recover_stamina/title",
        vlt::StringUtils::format(text("menu/shop/recover_stamina/message"),
                                 {ShopRules::kServicePrice}),
        vlt::StringUtils::format(text("menu/shop/recover_stamina/current_stamina"),
                                 {current, maximum}),
        [this] { requestRecoveryStamina(); });
    return true;
}

void MenuState_Shop_Stamina::requestRecoveryStamina() {
    const UserData& user = UserData::getInstance();
    // Judged on fresh values, not on those printed in the panel, which stay as they were when it
    // was built. Each case ends the call, so one tap leads to one outcome.
    switch (
        ShopRules::staminaOffer(user.getCurrentStamina(), user.getMaxStamina(), user.getGem())) {
        case ShopRules::StaminaOffer::Full:
            ShopGemService::refuse(mMenuScene, kFullKey);
            return;
        case ShopRules::StaminaOffer::NoGem:
            ShopGemService::offerGemShop(mMenuScene, "menu/shop/recover_stamina/no_gem_message",
                                         user.getGem());
            return;
        case ShopRules::StaminaOffer::Send:
            ShopGemService::send(mMenuScene, "recovery_stamina", "",
                                 text("menu/shop/recover_stamina/recovered"));
            return;
    }
}
