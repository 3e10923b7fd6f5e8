/*
 * Lets the player pick materials, held as box indices in the scene's multiple-select list, which
 * the confirmation reads when it is rebuilt. init settles the campaign, prunes the earlier
 * selection and then draws badges, labels and preview. A tap or a reset builds fresh cells, lets
 * MenuSelectionList change list and cells together, and shows the outcome. Since the list is
 * changed in place, leaving the screen needs no handover.
 */
#include "menu/growth/MenuState_Chara_PowerUp_MaterialSelect.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/growth/PowerUpPreview.h"

#include <string>

namespace {

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Drops the ended campaigns from the player's data (stored when any went) and gives the one in
// force.
PowerUpCampaignType takeCampaign() {
    UserData& user = UserData::getInstance();
    // The full map is kept beside the pruned copy, because only their difference tells which
    // entries ended: with A and B before and B still running, A is erased. Walking a copy also
    // keeps the loop valid while the player's own map shrinks.
    const PowerUpPreview::CampaignMap before = user.getCampaignData();
    PowerUpPreview::CampaignMap running = before;
    bool erased = false;
    const PowerUpCampaignType type =
        PowerUpPreview::dropEndedCampaigns(running, engine::Clock::now(), erased);
    if (erased) {
        for (const auto& entry : before) {
            if (running.count(entry.first) == 0)
                user.eraseCampaignData(entry.first);
        }
        user.saveCampaignData();
    }
    return type;
}

}  // namespace

MenuState_Chara_PowerUp_MaterialSelect* MenuState_Chara_PowerUp_MaterialSelect::create(
    MenuScene* scene) {
    auto* screen = new MenuState_Chara_PowerUp_MaterialSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_PowerUp_MaterialSelect::init(MenuScene* scene) {
    mCampaignType = takeCampaign();
    if (!MenuStateTemplate_MultipleSelectCharaScrollView::init(
            scene, text("menu/powerup/select_material"), text("reset"), text("ok"),
            [this](engine::Ref*) { onResetButton(); }, [this](engine::Ref*) { onOkButton(); }))
        return false;
    // The earlier selection in its order, without the characters that cannot be picked now.
    std::vector<MenuSelectionList::Cell> cells = materialCells();
    // The getter gives a reference, so the assignment replaces the scene's list itself. The same
    // cells then go to showSelection, which keeps the badges in step with it.
    scene->getCharaMultipleSelectData() =
        MenuSelectionList::rebuild(scene->getCharaMultipleSelectData(), cells);
    showSelection(cells);
    addPanelLabels();
    // Must follow addPanelLabels: until both labels exist updatePreview returns without doing
    // anything.
    updatePreview();
    return true;
}

std::vector<MenuSelectionList::Cell> MenuState_Chara_PowerUp_MaterialSelect::materialCells() const {
    return selectionCells(mMenuScene->getSelectedCharaIndex());
}

void MenuState_Chara_PowerUp_MaterialSelect::addPanelLabels() {
    // This label is not kept, since picking materials does not change the coins owned; the two
    // below start at 0 and are rewritten by updatePreview.
    addPanelRow(0, text("menu/powerup/keep_coin"),
                std::to_string(UserData::getInstance().getCoin()));
    mNeedCoinLabel = addPanelRow(1, text("menu/powerup/need_coin"), "0");
    mExpectExpLabel = addPanelRow(2, text("menu/powerup/expect_exp"), "0");
}

void MenuState_Chara_PowerUp_MaterialSelect::updatePreview() {
    if (mNeedCoinLabel == nullptr || mExpectExpLabel == nullptr)
        return;
    const CharaData* base =
        UserData::getInstance().getChara(mMenuScene->getSelectedCharaIndex(), CharaOwnerType::Player);
    const std::vector<int32_t>& selection = mMenuScene->getCharaMultipleSelectData();
    // The cost depends on how many materials are picked, while the exp below needs to know which
    // ones.
    const int32_t needed = PowerUpPreview::requireCoin(
        base, static_cast<int32_t>(selection.size()), mCampaignType);
    mNeedCoinLabel->setString(std::to_string(needed));
    mNeedCoinLabel->setColor(UserData::getInstance().getCoin() < needed ? engine::Color3B::RED
                                                                        : engine::Color3B::WHITE);
    mExpectExpLabel->setString(
        std::to_string(PowerUpPreview::acquisitionExp(base, selection, mCampaignType)));
}

bool MenuState_Chara_PowerUp_MaterialSelect::openDetails() {
    // A scroll since the touch began leaves no cell touched: the watch waits for the release.
    const CharaScrollViewData* touched = touchedEntry();
    if (touched == nullptr)
        return false;
    const CharaScrollViewData& entry = *touched;
    const CharaData* record = UserData::getInstance().getChara(entry.mIndex, entry.mOwnerType);
    if (record == nullptr)
        return false;
    SoundManager::getInstance().playEffect("mn_m00");
    // The scene's fields are filled before changeState, so that the details state finds them when
    // it starts.
    mMenuScene->setSelectedCharaID(record->getCharaID());
    mMenuScene->setSelectedCharaLv(record->getLv());
    mMenuScene->setSelectedDetailsCharaIndex(entry.mIndex);
    mMenuScene->changeState(MenuStateHistory::Push,
                            MenuState::Chara_Common_CharaDetailsByCharaID_WithLock);
    return true;
}

void MenuState_Chara_PowerUp_MaterialSelect::onCellTapped(engine::Node*) {
    std::vector<MenuSelectionList::Cell> cells = materialCells();
    std::vector<int32_t>& selection = mMenuScene->getCharaMultipleSelectData();
    // The tapped cell comes from mTouchedIndex, not from the argument, and must be a valid index
    // by now. A refused tap differs only in its sound; badges and preview are refreshed either
    // way.
    const MenuSelectionList::Tap tap =
        MenuSelectionList::tap(selection, cells, static_cast<size_t>(mTouchedIndex));
    SoundManager::getInstance().playEffect(tap == MenuSelectionList::Tap::Refused ? "mn_m03"
                                                                                 : "mn_m00");
    showSelection(cells);
    updatePreview();
}

void MenuState_Chara_PowerUp_MaterialSelect::onResetButton() {
    SoundManager::getInstance().playEffect("mn_m01");
    std::vector<MenuSelectionList::Cell> cells = materialCells();
    MenuSelectionList::reset(mMenuScene->getCharaMultipleSelectData(), cells);
    showSelection(cells);
    // Writes the figures of an empty selection directly instead of calling updatePreview. White is
    // right without a comparison, as a cost of 0 cannot exceed the coins.
    if (mNeedCoinLabel != nullptr) {
        mNeedCoinLabel->setColor(engine::Color3B::WHITE);
        mNeedCoinLabel->setVisible(true);
        mNeedCoinLabel->stopAllActions();
        mNeedCoinLabel->setString("0");
    }
    if (mExpectExpLabel != nullptr)
        mExpectExpLabel->setString("0");
}

void MenuState_Chara_PowerUp_MaterialSelect::onOkButton() {
    SoundManager::getInstance().playEffect("mn_m00");
    // Back without a named state returns to the screen that pushed this one, and the picks stay on
    // the scene.
    mMenuScene->changeState(MenuStateHistory::Back, MenuState::None);
}
