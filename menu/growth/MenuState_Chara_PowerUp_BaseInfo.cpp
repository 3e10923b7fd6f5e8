/*
 * Shows the base that the scene's selected index and owner point to, and leads on to the
 * confirmation or the details. The template builds the screen first, then the title bar is filled
 * and a pending power-up flag is consumed. Touches feed a long-press watcher whose callback uses
 * this screen, so the watcher is stopped before the screen is torn down.
 */
#include "menu/growth/MenuState_Chara_PowerUp_BaseInfo.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"

#include <string>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kTitleFontSize = 20;

}  // namespace

MenuState_Chara_PowerUp_BaseInfo* MenuState_Chara_PowerUp_BaseInfo::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_PowerUp_BaseInfo();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_PowerUp_BaseInfo::init(MenuScene* scene) {
    const std::vector<std::string> labels{
        vlt::LocalizeString::getInstance()->get("menu/powerup/select_base")};
    // The callback ignores the button index because there is a single label. It captures the
    // scene, not this screen.
    if (!MenuStateTemplate_CharaInfo::init(scene, labels, [scene](int) {
            scene->changeState(MenuStateHistory::Push, MenuState::Chara_PowerUp_Info);
        }))
        return false;
    addTitleContent();
    // The flag works once: lowering it here lets later visits keep the chosen materials until it
    // is raised again.
    if (scene->getIsPowerUped()) {
        scene->setIsPowerUped(false);
        scene->getCharaMultipleSelectData().clear();
    }
    mLongPress.stop();
    return true;
}

void MenuState_Chara_PowerUp_BaseInfo::addTitleContent() {
    engine::Node* title = mMenuScene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    CharaData* base = UserData::getInstance().getChara(mMenuScene->getSelectedCharaIndex(),
                                                       mMenuScene->getSelectedCharaOwnerType());
    // With no title bar or no such character the title stays bare, and init still succeeds.
    if (title == nullptr || base == nullptr)
        return;
    const engine::Size size = title->getContentSize();
    // The anchors make the two lines grow away from the middle: at height 60 the number's bottom
    // sits at 32 and the name's top at 28.
    const auto addLabel = [title](const std::string& text, const engine::Vec2& anchor, float y) {
        if (auto* label = engine::Label::createWithTTF(text, kFont, kTitleFontSize)) {
            label->setAnchorPoint(anchor);
            label->setPosition(170, y);
            title->addChild(label);
        }
    };
    addLabel(vlt::StringUtils::format("NO.%d", {base->getCharaID()}),
             engine::Vec2::ANCHOR_BOTTOM_LEFT, size.height / 2 + 2);
    addLabel(base->getName(), engine::Vec2::ANCHOR_TOP_LEFT, size.height / 2 - 2);
    // Stars run rightwards in steps of 18: at width 640 a rarity of 3 puts them at 520, 538 and
    // 556. A sprite that fails to load leaves a gap, since positions follow i.
    for (int i = 0; i < base->getRarity(); ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("mui020503_01.png");
        if (star == nullptr)
            continue;
        star->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        star->setPosition(size.width - 120 + 18 * i, size.height - 12);
        title->addChild(star);
    }
}

void MenuState_Chara_PowerUp_BaseInfo::destroy() {
    mLongPress.stop();
    MenuStateTemplate_CharaInfo::destroy();
}

bool MenuState_Chara_PowerUp_BaseInfo::onTouchBegan(engine::Touch* touch) {
    // Refusing touches during a transition or a running press keeps a second press from starting
    // over the first.
    if (mMenuScene->IsPlayingStateChangeAnimation() || mLongPress.isLongPressing())
        return false;
    if (LongPressWatcher::isOnInfoPicture(touch->getLocationInView()))
        mLongPress.begin(mMenuScene, [this] { return openDetails(); });
    return true;
}

bool MenuState_Chara_PowerUp_BaseInfo::openDetails() {
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Box_CharaDetails);
    SoundManager::getInstance().playEffect("mn_m00");
    return true;
}

void MenuState_Chara_PowerUp_BaseInfo::onTouchEnded(engine::Touch*) {
    mLongPress.release();
    mLongPress.stop();
}
