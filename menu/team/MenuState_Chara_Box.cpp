/*
 * Shows the box as a scrolling list and opens what is tapped. init sets up the base view, then the
 * title, then the cells chosen by kBoxMode; onTouchEnded relies on the base's touched index to
 * find the entry.
 */
#include "menu/team/MenuState_Chara_Box.h"

#include "app/SoundManager.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/CharaScrollViewMode.h"
#include "menu/team/MenuCharaCellActions.h"

namespace {

constexpr int kBoxMode = CharaScrollViewMode::Box | CharaScrollViewMode::BoxExtensionCell |
                         CharaScrollViewMode::InUseAnyTeam;

}  // namespace

MenuState_Chara_Box* MenuState_Chara_Box::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Box();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Box::init(MenuScene* scene) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    initListScreen(vlt::LocalizeString::getInstance()->get("menu/box/title"));
    setCharaScrollView(kBoxMode, {});
    return true;
}

void MenuState_Chara_Box::onTouchEnded(engine::Touch* touch) {
    // A scroll since the press cleared the touched cell; a release outside it opens nothing.
    if (touchedCellUnder(touch) == nullptr)
        return;
    // mTouchedIndex is used only after the check above found a touched cell; at() throws on an
    // index outside the list.
    const CharaScrollViewData& entry = mCharaScrollViewData.at(static_cast<size_t>(mTouchedIndex));
    // Index -1 marks the extension cell, which stands for no character, so it must be caught
    // before open makes it the selection.
    if (entry.mIndex == -1) {
        SoundManager::getInstance().playEffect("mn_m00");
        mMenuScene->changeState(MenuStateHistory::Push, MenuState::Shop_Box);
        return;
    }
    MenuCharaCellActions::open(mMenuScene, entry, MenuState::Chara_Box_CharaDetails);
}
