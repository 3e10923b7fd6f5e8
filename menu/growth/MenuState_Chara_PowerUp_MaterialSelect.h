#pragma once

#include "menu/MenuSelectionList.h"
#include "menu/PowerUpTypes.h"
#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollView.h"
#include "menu/growth/MenuLongPressCharaList.h"
#include "menu/growth/MenuMultipleSelection.h"

#include <vector>

namespace engine {
class Label;
}

// The power-up material selection: the own box as a grid in which up to ten materials are
// picked in order, each numbered with a badge, above a panel with the coins kept, the coins
// needed and the expected exp, refreshed after every tap. The base, characters in a team and
// locked characters cannot be picked. The selection lives on the menu scene's blackboard and
// is rebuilt on every entry; ok and back return to the confirmation. A long press opens a
// character's details.
class MenuState_Chara_PowerUp_MaterialSelect
    : public MenuMultipleSelection<
          MenuLongPressCharaList<MenuStateTemplate_MultipleSelectCharaScrollView>> {
public:
    static MenuState_Chara_PowerUp_MaterialSelect* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

private:
    MenuState_Chara_PowerUp_MaterialSelect() = default;
    using MenuStateTemplate_MultipleSelectCharaScrollView::init;

    // The selection's view of the list's entries, the base excluded.
    std::vector<MenuSelectionList::Cell> materialCells() const;
    void addPanelLabels();
    void updatePreview();
    void onResetButton();
    void onOkButton();
    // The touched character's details by its character ID, with its lock.
    bool openDetails() override;
    // Picks or unpicks the touched material.
    void onCellTapped(engine::Node* cell) override;

    engine::Label* mNeedCoinLabel = nullptr;
    engine::Label* mExpectExpLabel = nullptr;
    PowerUpCampaignType mCampaignType = PowerUpCampaignType::None;
};
