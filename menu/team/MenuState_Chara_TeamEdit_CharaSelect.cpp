/*
 * Lists the box characters for the selected team cell and leads from a touch to one of two pages.
 * onTouchBegan starts the long-press watch, and either that watch opens the details or
 * onTouchEnded opens the info page. Both go through open with mTouchedIndex, which is negative
 * while no cell is held.
 */
#include "menu/team/MenuState_Chara_TeamEdit_CharaSelect.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/CharaScrollViewMode.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/team/MenuCharaCellActions.h"
#include "ui/MyScrollView.h"

MenuState_Chara_TeamEdit_CharaSelect* MenuState_Chara_TeamEdit_CharaSelect::create(
    MenuScene* scene) {
    auto* screen = new MenuState_Chara_TeamEdit_CharaSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_TeamEdit_CharaSelect::init(MenuScene* scene) {
    if (!MenuStateTemplate_CharaScrollView::init(scene,
                                                 vlt::LocalizeString::getInstance()->get("menu/form")))
        return false;
    // An empty cell holds a placeholder record, whose index is -1.
    const TeamData* team = UserData::getInstance().getSelectedTeam();
    const CharaData* chosen = team != nullptr ? team->getChara(scene->getSelectedCharaPos()) : nullptr;
    // The character now in the cell becomes the selected one before the list is set up; without a
    // team it is -1.
    scene->setSelectedCharaIndex(chosen != nullptr ? chosen->getIndex() : -1);
    scene->setSelectedCharaOwnerType(CharaOwnerType::Player);
    setCharaScrollView(CharaScrollViewMode::TeamEditPick, {});
    return true;
}

bool MenuState_Chara_TeamEdit_CharaSelect::onTouchBegan(engine::Touch* touch) {
    if (!MenuStateTemplate_CharaScrollView::onTouchBegan(touch))
        return false;
    MyScrollView* view = scrollView();
    const auto* icon = dynamic_cast<const MenuCharaSprite*>(
        view != nullptr ? view->getContainer()->getChildByTag(mTouchedIndex) : nullptr);
    // An icon that takes no touches clears the index again, so that a later release finds no cell.
    if (icon != nullptr && !icon->getTouchable()) {
        mTouchedIndex = -1;
        return false;
    }
    mLongPress.begin(mMenuScene, [this] {
        // A press turned into a scroll has no cell: wait for the release.
        if (mTouchedIndex < 0)
            return false;
        open(mTouchedIndex, MenuState::Chara_TeamEdit_CharaDetails);
        return true;
    });
    return true;
}

void MenuState_Chara_TeamEdit_CharaSelect::onTouchEnded(engine::Touch* touch) {
    // The watch ends first, so that a short tap cannot turn into a long press afterwards.
    mLongPress.release();
    const engine::Node* cell = touchedCellUnder(touch);
    if (cell == nullptr)
        return;
    // The colour is the test for a permitted choice: a tinted cell only plays a sound.
    if (cell->getColor() != engine::Color3B::WHITE) {
        SoundManager::getInstance().playEffect("mn_m03");
        return;
    }
    open(mTouchedIndex, MenuState::Chara_TeamEdit_CharaInfo);
}

// index must not be negative: cast to size_t, -1 would be far out of range for at(). The long
// press checks this itself, the tap through touchedCellUnder.
void MenuState_Chara_TeamEdit_CharaSelect::open(int index, MenuState number) {
    MenuCharaCellActions::open(mMenuScene, mCharaScrollViewData.at(static_cast<size_t>(index)),
                               number);
}
