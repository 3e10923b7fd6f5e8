/*
 * Draws the power-up confirmation from the base index and material list kept on the scene, and
 * turns a confirmed tap into a server request. init rebuilds the whole node tree; on the way
 * buildMaterialFrame hands every found material to mWarnings, which must be done before the
 * power-up button can open a panel. That button creates three hidden panels and gives control to
 * mWarnings, and the final yes ends in sendDataToAPI. The answer goes to onPowerUpResult, which
 * works on the scene alone. Button and panel callbacks test the shared mAlive flag before they
 * touch the screen.
 */
#include "menu/growth/MenuState_Chara_PowerUp_Info.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "menu/MenuConfirmPanel.h"
#include "menu/MenuNotice.h"
#include "menu/MenuRequestPoll.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaInfoSprite.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/growth/GrowthNodes.h"
#include "menu/growth/PowerUpPreview.h"
#include "menu/team/MenuTeamChangeSender.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"
#include "ui/TransparentButton.h"

#include <string>

namespace {

constexpr const char* kApiName = "strengthen_character";
constexpr float kLabelSize = 22;
constexpr float kSlotScale = 0.75f;
// The block of button (64), gap (4) and base frame (573).
constexpr float kBlockHeight = 641;
// Twice the centre x of 360 used for the frame and the button, so the long-press band spans the
// full width of the layout.
constexpr float kBandWidth = 720;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

std::string number(int32_t value) {
    return std::to_string(value);
}

// A nine-slice frame; a plain node of the same place when the picture is missing.

std::vector<int32_t> materialsOf(MenuScene* scene) {
    // A copy, so cutting it leaves the scene's own list as it was. Icons, coin cost, exp and
    // request all read the list through here and so agree on the same materials: of 12 chosen
    // indices the first ten count, in their order.
    std::vector<int32_t> materials = scene->getCharaMultipleSelectData();
    if (materials.size() > static_cast<size_t>(MenuState_Chara_PowerUp_Info::kMaxMaterials))
        materials.resize(MenuState_Chara_PowerUp_Info::kMaxMaterials);
    return materials;
}

// Looks the base up afresh from the scene's index on each call; the result can be null and has to
// be tested before use.
CharaData* baseOf(MenuScene* scene) {
    return UserData::getInstance().getChara(scene->getSelectedCharaIndex(), CharaOwnerType::Player);
}

// The answer of "strengthen_character": on success the new values for the result screen.
MenuRequestPoll::FollowUp onPowerUpResult(MenuScene* scene, const json11::Json& answer) {
    if (answer["result_code"].int_value() != 0) {
        MenuNotice::growthError(scene);
        return {};
    }
    GameManager::getInstance().updateData(answer);
    const json11::Json& result = answer["result"];
    scene->setSuccess(result["success"].int_value());
    // json11 gives an empty array for a missing node, so without character data the loop does not
    // run and the scene keeps the exp, level and unique ID of an earlier power-up. With several
    // entries the last one wins.
    for (const json11::Json& chara : result["chara_info"]["data"].array_items()) {
        scene->setUpedExp(chara["exp"].int_value());
        scene->setUpedLv(chara["chara_lv"].int_value());
        scene->setBaseUniqueID(chara["id"].int_value());
    }
    scene->setIsPowerUped(true);
    // The state change is handed back instead of made here, and it captures only the scene, so it
    // does not depend on the confirmation screen still being there.
    return [scene] { scene->changeState(MenuStateHistory::Push, MenuState::Chara_PowerUp_Result); };
}

}  // namespace

MenuState_Chara_PowerUp_Info* MenuState_Chara_PowerUp_Info::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_PowerUp_Info();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_PowerUp_Info::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    MenuTeamChangeSender::clearChangeFlags();
    mIsConfirming = false;
    mLongPress.stop();
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    engine::Node* title = scene->createAndAddTitleWindow(text("menu/powerup/title"));
    // Has to be known before buildLayout, because the coin cost, the exp and the button's enabled
    // state are all worked out with it.
    mCampaignType = PowerUpPreview::campaignOf(UserData::getInstance().getCampaignData());

    mRoot = engine::Node::create();
    mRoot->setCascadeOpacityEnabled(true);
    contents->addChild(mRoot);
    buildLayout(mRoot);
    const float titleBottom = title != nullptr ? title->getBoundingBox().getMinY() : 0;
    const float height = contents->getContentSize().height;
    // Centres the block between the title's lower edge and the bottom of the contents, whose y
    // runs from 0 down to -height. With height 1000 and the title ending at -100 the root goes to
    // -870.5; the block then reaches up to -229.5 and leaves 129.5 free on both sides.
    mRoot->setPosition(0, -(height - titleBottom + kBlockHeight) / 2);
    return true;
}

void MenuState_Chara_PowerUp_Info::buildLayout(engine::Node* root) {
    engine::Node* baseFrame =
        GrowthNodes::addFrame(root, "mui000101_10.png", engine::Rect(4, 4, 8, 8),
                              engine::Size(632, 573), engine::Vec2(360, 68));
    buildMaterialFrame(baseFrame);
    if (CharaData* base = baseOf(mMenuScene)) {
        if (MenuCharaInfoSprite* info = MenuCharaInfoSprite::create(base)) {
            info->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            info->setPosition(316, 351);
            baseFrame->addChild(info);
        }
    }
    GrowthNodes::addLabel(baseFrame, text("menu/powerup/base_character"), 24,
                          engine::Vec2::ANCHOR_MIDDLE_LEFT, engine::Vec2(15, 550),
                          engine::Color3B::WHITE);

    // The lambda keeps its own share of the flag, so the flag can still be read after the screen
    // has gone; the captured this alone could not tell.
    const std::shared_ptr<bool> alive = mAlive;
    MenuStandardButton* button =
        MenuStandardButton::create(text("menu/powerup/do_powerup"), [this, alive] {
            if (*alive)
                onPowerUpButtonTapped();
        });
    if (button == nullptr)
        return;
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    button->setPosition(360, 0);
    button->setName(kPowerUpButtonName);
    const CharaData* base = baseOf(mMenuScene);
    const auto materials = static_cast<int32_t>(materialsOf(mMenuScene).size());
    const int32_t needed = PowerUpPreview::requireCoin(base, materials, mCampaignType);
    // Coins equal to the cost are enough: with a cost of 500, 500 coins enable the button and 499
    // do not. A missing base or an empty material list disables it whatever the coins are.
    button->setEnabled(base != nullptr && materials > 0 &&
                       UserData::getInstance().getCoin() >= needed);
    root->addChild(button);
}

engine::Node* MenuState_Chara_PowerUp_Info::buildMaterialFrame(engine::Node* baseFrame) {
    const engine::Size size(618, 356);
    engine::Node* frame = GrowthNodes::addFrame(
        baseFrame, "mui020201_01.png", engine::Rect(209, 50, 1, 1), size, engine::Vec2(316, 12));
    if (vlt::TransparentButton* area = vlt::TransparentButton::create(size)) {
        area->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        area->setPosition(0, 0);
        const std::shared_ptr<bool> alive = mAlive;
        area->setClickCallback([this, alive](engine::Ref*) {
            if (*alive)
                onMaterialFrameTapped();
        });
        frame->addChild(area);
    }

    UserData& user = UserData::getInstance();
    const std::vector<int32_t> materials = materialsOf(mMenuScene);
    mWarnings.clear();
    // All ten slots are drawn. A slot past the end of the list, or one whose index no longer finds
    // a character, gets the empty picture.
    for (int slot = 0; slot < kMaxMaterials; ++slot) {
        const int row = slot / 5;
        const int column = slot % 5;
        CharaData* material = slot < static_cast<int>(materials.size())
                                  ? user.getChara(materials[static_cast<size_t>(slot)],
                                                  CharaOwnerType::Player)
                                  : nullptr;
        MenuCharaSprite* icon =
            material != nullptr ? MenuCharaSprite::create(material, MenuCharaSprite::Type::Normal)
                                : MenuCharaSprite::create(nullptr, MenuCharaSprite::Type::EmptySlot);
        // Comes before the null test of the icon, so a material whose sprite could not be made is
        // still handed to the warnings.
        if (material != nullptr)
            mWarnings.addIcon(icon, *material);
        if (icon == nullptr)
            continue;
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        icon->setScale(kSlotScale);
        // Two rows of five, centred on 309, half the frame's width. Slot 0 lands at (69, 256);
        // slot 7 is row 1, column 2 and lands at (309, 142).
        icon->setPosition(309 + (column - 2) * 120, 256 - row * 114);
        icon->setTag(slot);
        frame->addChild(icon);
    }

    const CharaData* base = baseOf(mMenuScene);
    const int32_t kept = user.getCoin();
    const int32_t needed =
        PowerUpPreview::requireCoin(base, static_cast<int32_t>(materials.size()), mCampaignType);
    const int32_t exp = PowerUpPreview::acquisitionExp(base, materials, mCampaignType);
    // Worked out from the same exp that is printed below, so the level and exp labels cannot
    // disagree.
    const int32_t level = PowerUpPreview::levelAfter(base, exp);
    const engine::Color3B black = engine::Color3B::BLACK;
    const engine::Vec2 left = engine::Vec2::ANCHOR_BOTTOM_LEFT;
    const engine::Vec2 right = engine::Vec2::ANCHOR_BOTTOM_RIGHT;
    GrowthNodes::addLabel(frame, text("menu/powerup/material_chara"), kLabelSize, left, {41, 325},
                          black);
    GrowthNodes::addLabel(frame, text("menu/powerup/keep_coin"), kLabelSize, left, {22, 47}, black);
    GrowthNodes::addLabel(frame, number(kept), kLabelSize, right, {268, 47}, black);
    GrowthNodes::addLabel(frame, text("menu/powerup/need_coin"), kLabelSize, left, {305, 47},
                          black);
    // The exact opposite of the button's coin test in buildLayout, so a red cost and an enabled
    // button do not appear together.
    mNeedCoinLabel = GrowthNodes::addLabel(frame, number(needed), kLabelSize, right, {602, 47},
                                           kept < needed ? engine::Color3B::RED : black);
    GrowthNodes::addLabel(frame, "強化後のレベル", kLabelSize, left, {22, 14}, black);
    GrowthNodes::addLabel(frame, number(level), kLabelSize, right, {268, 14}, black);
    GrowthNodes::addLabel(frame, text("menu/powerup/expect_exp"), kLabelSize, left, {305, 14},
                          black);
    GrowthNodes::addLabel(frame, number(exp), kLabelSize, right, {602, 14}, black);
    return frame;
}

void MenuState_Chara_PowerUp_Info::onMaterialFrameTapped() {
    // The flag is set by the power-up button and cleared by a panel's second callback, so a tap on
    // the frame cannot leave the screen while a confirmation is under way.
    if (mIsConfirming)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_PowerUp_MaterialSelect);
}

MenuAlertWindow* MenuState_Chara_PowerUp_Info::addPanel(
    const std::vector<std::string>& lines, void (MenuState_Chara_PowerUp_Info::*onYes)()) {
    const std::shared_ptr<bool> alive = mAlive;
    return GrowthNodes::addHiddenPanel(
        mMenuScene, mRoot, lines,
        [this, alive, onYes] {
            if (*alive)
                (this->*onYes)();
        },
        [this, alive] {
            if (*alive)
                mIsConfirming = false;
        });
}

void MenuState_Chara_PowerUp_Info::onPowerUpButtonTapped() {
    mIsConfirming = true;
    // Disabled at once, as a second tap would build another set of three panels over the first.
    if (auto* button = dynamic_cast<MenuStandardButton*>(mRoot->getChildByName(kPowerUpButtonName)))
        button->setEnabled(false);
    mConfirmWindow = addPanel({"強化を実行します。", "本当によろしいですか？"},
                              &MenuState_Chara_PowerUp_Info::onConfirmYes);
    mUpedAlertWindow = addPanel({text("menu/sell/sell_alert_with_uped"), "素材として使用してよろしいですか？"},
                                &MenuState_Chara_PowerUp_Info::onUpedAlertYes);
    mRarityAlertWindow =
        addPanel({text("menu/sell/sell_alert_with_rarity"), "素材として使用してよろしいですか？"},
                 &MenuState_Chara_PowerUp_Info::onRarityAlertYes);
    // All three panels must exist by now: mWarnings receives them in the order rarity, level,
    // confirmation, and open then starts the chain.
    mWarnings.setPanels(mRarityAlertWindow, mUpedAlertWindow, mConfirmWindow);
    mWarnings.open();
}

// The yes handlers for rarity and level only report back to mWarnings, which knows the next panel;
// the screen keeps no step counter of its own.
void MenuState_Chara_PowerUp_Info::onRarityAlertYes() {
    mWarnings.onRarityYes();
}

void MenuState_Chara_PowerUp_Info::onUpedAlertYes() {
    mWarnings.onLevelledYes();
}

void MenuState_Chara_PowerUp_Info::onConfirmYes() {
    sendDataToAPI();
}

void MenuState_Chara_PowerUp_Info::sendDataToAPI() {
    CharaData* base = baseOf(mMenuScene);
    if (base == nullptr) {
        engine::log("MenuState_Chara_PowerUp_Info: no base to power up");
        return;
    }
    // Taken before sending, because the answer changes the player's data. The result screen reads
    // these by position, 0 to 3 being level, HP, ST and stock skill level, so the order must stay.
    mMenuScene->setPrevCharaData(
        {base->getLv(), base->getHP(), base->getST(), base->getStockSkillLv(), base->getExp()});
    UserData& user = UserData::getInstance();
    json11::Json::array uniqueIDs;
    // The request names materials by unique ID, not by box index; an index that finds no character
    // is left out.
    for (int32_t index : materialsOf(mMenuScene)) {
        if (const CharaData* material = user.getChara(index, CharaOwnerType::Player))
            uniqueIDs.push_back(material->getUniqueID());
    }
    const json11::Json body =
        json11::Json::object{{"base_chara", base->getUniqueID()}, {"material", uniqueIDs}};
    // A local copy, so the answer's callback holds the scene and not this screen, which may be
    // gone when the answer arrives.
    MenuScene* scene = mMenuScene;
    MenuRequestPoll::send(scene, kApiName, body,
                          [scene](const json11::Json& answer) { return onPowerUpResult(scene, answer); });
}

void MenuState_Chara_PowerUp_Info::destroy() {
    *mAlive = false;
    // The long-press callback captures this without testing mAlive, so the watch has to end here.
    mLongPress.stop();
    MenuStateBase::destroy();
}

bool MenuState_Chara_PowerUp_Info::isAfterLoadRequired() {
    return MenuTeamChangeSender::isAnyTeamChanged();
}

bool MenuState_Chara_PowerUp_Info::onTouchBegan(engine::Touch* touch) {
    if (mMenuScene->IsPlayingStateChangeAnimation() || mLongPress.isLongPressing())
        return false;
    const engine::Rect band(0, kBaseBandTop, kBandWidth, kBaseBandHeight);
    // The band runs from y 142 to 359. A touch at 200 starts the watch and one at 400 does not,
    // yet both are claimed, so onTouchEnded also has to cope with a watch that never began.
    if (band.containsPoint(touch->getLocationInView()))
        mLongPress.begin(mMenuScene, [this] { return openDetails(); });
    return true;
}

bool MenuState_Chara_PowerUp_Info::openDetails() {
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_HelperDetails);
    SoundManager::getInstance().playEffect("mn_m00");
    return true;
}

void MenuState_Chara_PowerUp_Info::onTouchEnded(engine::Touch*) {
    mLongPress.release();
    mLongPress.stop();
}
