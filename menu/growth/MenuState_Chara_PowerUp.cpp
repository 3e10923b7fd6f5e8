/*
 * Resets the power-up selection held in the scene, fills the list, and turns a tap into a stored
 * choice. The scene carries that choice to the base info screen, so a tap writes index and owner
 * before it changes state.
 */
#include "menu/growth/MenuState_Chara_PowerUp.h"

#include "app/SoundManager.h"
#include "engine/Node.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/CharaScrollViewMode.h"

namespace {

constexpr int kPowerUpBaseMode = 0x402;
constexpr int kHelpPicture = 12;

}  // namespace

MenuState_Chara_PowerUp* MenuState_Chara_PowerUp::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_PowerUp();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_PowerUp::init(MenuScene* scene) {
    if (!MenuStateTemplate_CharaScrollView::init(scene, "強化するキャラを選択"))
        return false;
    scene->setSelectedCharaIndex(-1);
    scene->setSelectedCharaOwnerType(CharaOwnerType::Player);
    scene->getCharaMultipleSelectData().clear();
    setCharaScrollView(kPowerUpBaseMode, {});
    scene->createAndAddMenuTutorialWindow("tutorial_power_up", kHelpPicture);
    return true;
}

bool MenuState_Chara_PowerUp::openDetails() {
    return openTouchedDetails(MenuState::Chara_Box_CharaDetails);
}

void MenuState_Chara_PowerUp::onCellTapped(engine::Node* cell) {
    // The cell's tint doubles as its choosable flag: anything but pure white gets the refusal
    // sound and leaves the stored selection as it was.
    if (cell->getColor() != engine::Color3B::WHITE) {
        SoundManager::getInstance().playEffect("mn_m03");
        return;
    }
    // The touched index is a position in the list data, and mIndex translates it to the
    // character's own index. It must be valid here, as the cast would turn -1 into a huge
    // subscript.
    mMenuScene->setSelectedCharaIndex(
        mCharaScrollViewData[static_cast<size_t>(mTouchedIndex)].mIndex);
    mMenuScene->setSelectedCharaOwnerType(CharaOwnerType::Player);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_PowerUp_BaseInfo);
    SoundManager::getInstance().playEffect("mn_m00");
}
