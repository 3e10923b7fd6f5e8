/*
 * Opens a screen for a chosen character cell: the entry's index and owner type are stored in the
 * scene before the state change is pushed, so the selection is in place by the time the new screen
 * is asked for.
 */
#include "menu/team/MenuCharaCellActions.h"

#include "app/SoundManager.h"
#include "menu/MenuScene.h"

namespace MenuCharaCellActions {

void open(MenuScene* scene, const MenuStateBase_CharaScrollView::CharaScrollViewData& entry,
          MenuState number) {
    SoundManager::getInstance().playEffect("mn_m00");
    scene->setSelectedCharaIndex(entry.mIndex);
    scene->setSelectedCharaOwnerType(entry.mOwnerType);
    scene->changeState(MenuStateHistory::Push, number);
}

}  // namespace MenuCharaCellActions
