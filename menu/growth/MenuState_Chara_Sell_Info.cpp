/*
 * Confirms a sale and carries it out. The index list on the menu scene is turned into characters,
 * which supply the icons, the warnings, the price and the unique IDs of the request. The last yes
 * credits the coins at once and sends the request; the answer then either takes the coins back or
 * removes the characters from the box and stores it. After a success the scene is marked as sold
 * and goes back to the selection. The answer handler works on the scene and a copied price, so it
 * needs nothing from this screen.
 */
#include "menu/growth/MenuState_Chara_Sell_Info.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "framework/LocalizeString.h"
#include "menu/MenuConfirmPanel.h"
#include "menu/MenuNotice.h"
#include "menu/MenuRequestPoll.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/growth/GrowthNodes.h"
#include "menu/growth/SalePreview.h"
#include "menu/team/MenuTeamChangeSender.h"
#include "ui/MenuAlertWindow.h"

#include <algorithm>
#include <functional>

namespace {

constexpr const char* kApiName = "sell_character";
constexpr int kSlots = 10;
constexpr float kSlotScale = 0.75f;
// The block of the panels and the icons that is centred below the title bar.
constexpr float kBlockHeight = 641;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Resolves the selected indices in their stored order and skips those outside the box. The icons
// and the request both go through here, so they cover the same characters as long as the list and
// the box stay unchanged in between.
std::vector<const CharaData*> chosenCharas(MenuScene* scene) {
    UserData& user = UserData::getInstance();
    std::vector<const CharaData*> charas;
    for (int32_t index : scene->getCharaMultipleSelectData()) {
        if (index >= 0 && index < user.getCharaCount(CharaOwnerType::Player))
            charas.push_back(user.getChara(index, CharaOwnerType::Player));
    }
    return charas;
}

// The answer of "sell_character". A refused sale takes back the coins "yes" credited.
MenuRequestPoll::FollowUp onSellResult(MenuScene* scene, int32_t price,
                                       const json11::Json& answer) {
    UserData& user = UserData::getInstance();
    // json11 reads a missing number as 0, so only an answer that carries a non-zero code counts as
    // refused.
    if (answer["result_code"].int_value() != 0) {
        // Undoes the credit made on yes: 1000 coins and a price of 300 were shown as 1300, and
        // 1300 - 300 restores 1000. The box and the selection stay as they were.
        user.setCoin(user.getCoin() - price);
        MenuNotice::growthError(scene);
        return {};
    }
    GameManager::getInstance().updateData(answer);
    SoundManager::getInstance().playEffect("mn_m05");
    // Largest first, so that the indices still to go stay valid.
    std::vector<int32_t>& sold = scene->getCharaMultipleSelectData();
    // For a sale of 2, 5 and 7, removing 2 first would move the character at 5 to 4, and index 5
    // would then hit the wrong one. The sort works on the scene's own list, so the order of
    // picking is lost here.
    std::sort(sold.begin(), sold.end(), std::greater<int32_t>());
    for (int32_t index : sold) {
        if (index >= 0 && index < user.getCharaCount(CharaOwnerType::Player))
            user.removeChara(index, CharaOwnerType::Player);
    }
    // Stored once, after the last removal, so no half-finished sale is written.
    user.savePlayerCharaList();
    // Returned to the request poll instead of being run here. The sold flag is set before the
    // state change, so that the selection finds it when it opens and starts empty.
    return [scene] {
        scene->setIsSold(true);
        scene->changeState(MenuStateHistory::Back, MenuState::None);
    };
}

}  // namespace

MenuState_Chara_Sell_Info* MenuState_Chara_Sell_Info::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Sell_Info();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Sell_Info::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    // Clears the flags on entry, so that isAfterLoadRequired reports only team changes made from
    // here on.
    MenuTeamChangeSender::clearChangeFlags();
    mWarnings.clear();
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    engine::Node* title = scene->createAndAddTitleWindow(text("menu/sell/title"));

    mRoot = engine::Node::create();
    mRoot->setCascadeOpacityEnabled(true);
    contents->addChild(mRoot);
    GrowthNodes::addFrame(mRoot, "mui000101_10.png", engine::Rect(4, 4, 8, 8),
                          engine::Size(632, 270), engine::Vec2(360, 343));

    const std::vector<const CharaData*> charas = chosenCharas(scene);
    // Runs over all ten slots, not just the chosen characters; slots past the end of the list get
    // an empty-slot icon.
    for (int slot = 0; slot < kSlots; ++slot) {
        const CharaData* chara =
            slot < static_cast<int>(charas.size()) ? charas[static_cast<size_t>(slot)] : nullptr;
        MenuCharaSprite* icon =
            chara != nullptr ? MenuCharaSprite::create(const_cast<CharaData*>(chara),
                                                       MenuCharaSprite::Type::Normal)
                             : MenuCharaSprite::create(nullptr, MenuCharaSprite::Type::EmptySlot);
        if (chara != nullptr)
            mWarnings.addIcon(icon, *chara);
        if (icon == nullptr)
            continue;
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        icon->setScale(kSlotScale);
        // Five icons to a row, 120 apart, with the second row 114 lower: slot 0 sits at (120, 535)
        // and slot 7 at (120 + 120 * 2, 535 - 114) = (360, 421).
        icon->setPosition(120 + 120 * (slot % 5), 535 - 114 * (slot / 5));
        icon->setTag(slot);
        mRoot->addChild(icon);
    }

    // Has to be set before the confirmation panel is built, since its text contains the price. The
    // same value is later credited on yes and taken back on a refusal.
    mPrice = SalePreview::price(charas);
    MenuAlertWindow* confirm =
        addPanel({text("menu/sell/sell_content"),
                  text("menu/sell/price_is") + "　" + std::to_string(mPrice) + "　" +
                      text("menu/sell/be_coin"),
                  text("menu/sell/sell_confirm")},
                 &MenuState_Chara_Sell_Info::onConfirmYes);
    mUpedAlertWindow =
        addPanel({text("menu/sell/sell_alert_with_uped"), text("menu/sell/check_really")},
                 &MenuState_Chara_Sell_Info::onUpedAlertYes);
    mRarityAlertWindow =
        addPanel({text("menu/sell/sell_alert_with_rarity"), text("menu/sell/check_really")},
                 &MenuState_Chara_Sell_Info::onRarityAlertYes);
    // The warnings need all three panels before they can open, so both calls come after the last
    // addPanel.
    mWarnings.setPanels(mRarityAlertWindow, mUpedAlertWindow, confirm);
    mWarnings.open();

    const float titleBottom = title != nullptr ? title->getBoundingBox().getMinY() : 0;
    const float height = contents->getContentSize().height;
    // Without a title window its bottom edge counts as 0. A content height of 900 with the title's
    // bottom at 800 gives -(900 - 800 + 641) / 2 = -370.5.
    mRoot->setPosition(0, -(height - titleBottom + kBlockHeight) / 2);
    return true;
}

// The button callback holds its own share of the alive flag and tests it before it touches this,
// so the flag can still be read after the screen has gone. Only yes has a handler here; the other
// callback is left empty.
MenuAlertWindow* MenuState_Chara_Sell_Info::addPanel(const std::vector<std::string>& lines,
                                                     void (MenuState_Chara_Sell_Info::*onYes)()) {
    const std::shared_ptr<bool> alive = mAlive;
    return GrowthNodes::addHiddenPanel(mMenuScene, mRoot, lines,
                                       [this, alive, onYes] {
                                           if (*alive)
                                               (this->*onYes)();
                                       },
                                       {});
}

void MenuState_Chara_Sell_Info::onRarityAlertYes() {
    mWarnings.onRarityYes();
}

void MenuState_Chara_Sell_Info::onUpedAlertYes() {
    mWarnings.onLevelledYes();
}

// The coins are credited before the request goes out, so the new total does not wait for the
// answer. onSellResult takes back the same amount if the sale is refused.
void MenuState_Chara_Sell_Info::onConfirmYes() {
    UserData& user = UserData::getInstance();
    user.setCoin(user.getCoin() + mPrice);
    sendDataToAPI();
}

// The request names the characters by unique ID, while the removal after the answer goes by box
// index from the same selection. The list and the box order therefore have to stay the same until
// the answer arrives.
void MenuState_Chara_Sell_Info::sendDataToAPI() {
    json11::Json::array uniqueIDs;
    for (const CharaData* chara : chosenCharas(mMenuScene)) {
        if (chara != nullptr)
            uniqueIDs.push_back(chara->getUniqueID());
    }
    const json11::Json body =
        json11::Json::object{{"chara_info", json11::Json::object{{"sell", uniqueIDs}}}};
    MenuScene* scene = mMenuScene;
    // Copied so that the answer handler can undo the credit without reading a member of this
    // screen.
    const int32_t price = mPrice;
    MenuRequestPoll::send(scene, kApiName, body, [scene, price](const json11::Json& answer) {
        return onSellResult(scene, price, answer);
    });
}

// The flag drops before the base class tears down, so a panel button pressed from then on does
// nothing.
void MenuState_Chara_Sell_Info::destroy() {
    *mAlive = false;
    MenuStateBase::destroy();
}

bool MenuState_Chara_Sell_Info::isAfterLoadRequired() {
    return MenuTeamChangeSender::isAnyTeamChanged();
}
