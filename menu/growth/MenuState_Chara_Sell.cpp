/*
 * Runs the sale selection on an index list owned by the menu scene, so the choice outlives this
 * screen. Opening the screen empties or rebuilds that list, taps and the reset button change it,
 * and after each change the badges and the three panel figures are refreshed from it. Handlers
 * fetch a new set of cells, pass it to the list operation together with the selection, and show it
 * before they update the figures. The ok button pushes the confirmation, which reads the same
 * list.
 */
#include "menu/growth/MenuState_Chara_Sell.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/growth/SalePreview.h"

#include <cstdio>
#include <string>

namespace {

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Gives the box count as it would stand after the sale, over the box size: 57 characters, 3
// selected and a size of 100 give "54/100".
std::string stockText(size_t selected) {
    const UserData& user = UserData::getInstance();
    char shown[32];
    std::snprintf(shown, sizeof shown, "%d/%d",
                  user.getCharaCount(CharaOwnerType::Player) - static_cast<int>(selected),
                  user.getCharaBoxSize());
    return shown;
}

}  // namespace

MenuState_Chara_Sell* MenuState_Chara_Sell::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Sell();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Sell::init(MenuScene* scene) {
    mIsBusy = false;
    if (!MenuStateTemplate_MultipleSelectCharaScrollViewAtSell::init(
            scene, text("menu/sell/title"), text("reset"), text("ok"),
            [this](engine::Ref*) { onResetButton(); }, [this](engine::Ref*) { onOkButton(); }))
        return false;
    std::vector<MenuSelectionList::Cell> cells = selectionCells(-1);
    // Held by reference, so the reset or the assignment below changes the scene's own list and not
    // a copy.
    std::vector<int32_t>& selection = scene->getCharaMultipleSelectData();
    // The confirmation sets this flag once a sale has gone through. The old indices then no longer
    // match the box, because the removals moved the characters behind them. Clearing the flag lets
    // the next opening keep its selection.
    if (scene->getIsSold()) {
        MenuSelectionList::reset(selection, cells);
        scene->setIsSold(false);
    } else {
        // The earlier selection in its order, without the characters locked since.
        selection = MenuSelectionList::rebuild(selection, cells);
    }
    showSelection(cells);
    for (size_t i = 0; i < selection.size(); ++i)
        engine::logDebug("selected:%d charaIndex:%d", static_cast<int>(i) + 1, selection[i]);
    mTotalPriceLabel = addPanelRow(0, text("menu/sell/total_price"), "0");
    mSelectCountLabel = addPanelRow(1, text("menu/sell/select_count"), "0");
    // Starts blank because updateValues fills it right below; all three labels have to exist
    // before that call to receive their figures.
    mStockCountLabel = addPanelRow(2, text("menu/sell/stock_count"), "");
    updateValues();
    return true;
}

void MenuState_Chara_Sell::updateValues() {
    const std::vector<int32_t>& selection = mMenuScene->getCharaMultipleSelectData();
    UserData& user = UserData::getInstance();
    std::vector<const CharaData*> charas;
    for (int32_t index : selection)
        charas.push_back(user.getChara(index, CharaOwnerType::Player));
    if (mTotalPriceLabel != nullptr)
        mTotalPriceLabel->setString(std::to_string(SalePreview::price(charas)));
    if (mSelectCountLabel != nullptr)
        mSelectCountLabel->setString(std::to_string(selection.size()));
    if (mStockCountLabel != nullptr)
        mStockCountLabel->setString(stockText(selection.size()));
}

bool MenuState_Chara_Sell::openDetails() {
    return openTouchedDetails(MenuState::Chara_Box_CharaDetails);
}

// The tapped cell is found through mTouchedIndex, not through the node passed in. A refused tap
// differs only in its sound; the badges and figures are refreshed either way.
void MenuState_Chara_Sell::onCellTapped(engine::Node*) {
    std::vector<MenuSelectionList::Cell> cells = selectionCells(-1);
    const MenuSelectionList::Tap tap = MenuSelectionList::tap(
        mMenuScene->getCharaMultipleSelectData(), cells, static_cast<size_t>(mTouchedIndex));
    SoundManager::getInstance().playEffect(tap == MenuSelectionList::Tap::Refused ? "mn_m03"
                                                                                  : "mn_m00");
    showSelection(cells);
    updateValues();
}

void MenuState_Chara_Sell::onResetButton() {
    if (mIsBusy)
        return;
    mIsBusy = true;
    SoundManager::getInstance().playEffect("mn_m01");
    std::vector<MenuSelectionList::Cell> cells = selectionCells(-1);
    MenuSelectionList::reset(mMenuScene->getCharaMultipleSelectData(), cells);
    showSelection(cells);
    updateValues();
    mIsBusy = false;
}

void MenuState_Chara_Sell::onOkButton() {
    if (mMenuScene->getCharaMultipleSelectData().empty() || mIsBusy)
        return;
    // Stays set after the push, so a second tap on ok or a tap on reset returns early and cannot
    // push the confirmation twice or empty the list it reads.
    mIsBusy = true;
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Sell_Info);
}
