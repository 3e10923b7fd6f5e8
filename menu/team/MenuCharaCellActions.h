#pragma once

#include "menu/MenuState.h"
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

class MenuScene;

// What the character grids of the Chara tab do with a chosen cell.
namespace MenuCharaCellActions {

// "mn_m00", the entry's character as the scene's selection (index and owner type), and number
// pushed.
void open(MenuScene* scene, const MenuStateBase_CharaScrollView::CharaScrollViewData& entry,
          MenuState number);

}  // namespace MenuCharaCellActions
