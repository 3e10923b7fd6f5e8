#pragma once

#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollViewAtSell.h"
#include "menu/growth/MenuLongPressCharaList.h"
#include "menu/growth/MenuMultipleSelection.h"

namespace engine {
class Label;
}

// The sale selection: the own box as a grid in which up to ten characters are picked in
// order, each numbered with a badge, above a panel with their price, their number and the box
// count after the sale. Characters in a team and locked ones cannot be picked. The selection
// lives on the menu scene's blackboard: it survives the confirmation and the details and starts
// empty after a sale or when the top menu opens the screen. A long press opens a character's
// details; ok opens the sale confirmation.
class MenuState_Chara_Sell
    : public MenuMultipleSelection<
          MenuLongPressCharaList<MenuStateTemplate_MultipleSelectCharaScrollViewAtSell>> {
public:
    static MenuState_Chara_Sell* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

private:
    MenuState_Chara_Sell() = default;
    using MenuStateTemplate_MultipleSelectCharaScrollViewAtSell::init;

    // Price, count and the box count after the sale, from the list.
    void updateValues();
    void onResetButton();
    void onOkButton();
    // The touched character's details.
    bool openDetails() override;
    // Picks or unpicks the touched character.
    void onCellTapped(engine::Node* cell) override;

    engine::Label* mTotalPriceLabel = nullptr;
    engine::Label* mSelectCountLabel = nullptr;
    engine::Label* mStockCountLabel = nullptr;
    // Set while the reset runs, and for good once ok has opened the confirmation.
    bool mIsBusy = false;
};
