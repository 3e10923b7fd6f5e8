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
    mLongPress.stop();
    scene->setSelectedCharaIndex(-1);
    scene->setSelectedCharaOwnerType(CharaOwnerType::Player);
    scene->getCharaMultipleSelectData().clear();
    setCharaScrollView(kPowerUpBaseMode, {});
    scene->createAndAddMenuTutorialWindow("tutorial_power_up", kHelpPicture);
    return true;
}

void MenuState_Chara_PowerUp::destroy() {
    mLongPress.stop();
    MenuStateTemplate_CharaScrollView::destroy();
}

bool MenuState_Chara_PowerUp::onTouchBegan(engine::Touch* touch) {
    if (!MenuStateTemplate_CharaScrollView::onTouchBegan(touch))
        return false;
    if (mTouchedIndex >= 0 && !mLongPress.isLongPressing())
        mLongPress.begin(mMenuScene, [this] { return openDetails(); });
    return true;
}

bool MenuState_Chara_PowerUp::openDetails() {
    // A scroll since the touch began leaves no cell touched: the watch waits for the release.
    if (!selectTouchedCell())
        return false;
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Box_CharaDetails);
    return true;
}

void MenuState_Chara_PowerUp::onTouchEnded(engine::Touch* touch) {
    const bool firedDuringTouch = mLongPress.hasFired();
    mLongPress.release();
    // The release of a long press that opened the details is no tap.
    if (firedDuringTouch)
        return;
    engine::Node* cell = touchedCellUnder(touch);
    if (cell == nullptr || mTouchedIndex >= static_cast<int>(mCharaScrollViewData.size()))
        return;
    if (cell->getColor() != engine::Color3B::WHITE) {
        SoundManager::getInstance().playEffect("mn_m03");
        return;
    }
    mMenuScene->setSelectedCharaIndex(
        mCharaScrollViewData[static_cast<size_t>(mTouchedIndex)].mIndex);
    mMenuScene->setSelectedCharaOwnerType(CharaOwnerType::Player);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_PowerUp_BaseInfo);
    SoundManager::getInstance().playEffect("mn_m00");
}
