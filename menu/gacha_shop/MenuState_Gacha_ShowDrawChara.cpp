/*
 * Turns the box indexes of the last draw, held by the scene, into a grid of tappable icons. init
 * looks up each record, skips those without an icon and fills mIcons and mCharas side by side, so
 * that a touch resolved by iconAt leads to the right record in openDetails. The scene's index list
 * is left intact until goBack clears it, which lets init build the same grid again, while the
 * animation flag in UserData is cleared after the first build.
 */
#include "menu/gacha_shop/MenuState_Gacha_ShowDrawChara.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"

namespace {

constexpr int kColumns = 5;
constexpr float kSpacing = 120;
constexpr float kIconScale = 0.75f;
constexpr float kSlideDistance = 500;
constexpr float kSlideSeconds = 0.4f;

// One round lasts 1.3 seconds: 0.7 to stretch to 1.4 wide and 0.8 high, 0.3 to spring back to full
// size and 0.3 at rest.
engine::Action* newMarkBounce() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseIn::create(engine::ScaleTo::create(0.7f, 1.4f, 0.8f), 2),
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
        engine::DelayTime::create(0.3f), nullptr));
}

}  // namespace

MenuState_Gacha_ShowDrawChara* MenuState_Gacha_ShowDrawChara::create(MenuScene* scene) {
    auto* screen = new MenuState_Gacha_ShowDrawChara();
    return engine::finishCreate(screen, screen->init(scene));
}

engine::Vec2 MenuState_Gacha_ShowDrawChara::gridPlaceOf(int i) {
    // Columns are centred on x 0 and rows go down from y -100: i = 7 is column 2, row 1, so it
    // lands at (0, -220).
    return engine::Vec2((i % kColumns) * kSpacing - 240, (i / kColumns) * -kSpacing - 100);
}

bool MenuState_Gacha_ShowDrawChara::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    scene->createAndAddTitleWindow(vlt::LocalizeString::getInstance()->get("menu/gacha/result"));
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* spacer = engine::Node::create();
    spacer->setCascadeOpacityEnabled(true);
    contents->addChild(spacer);

    mGrid = engine::Node::create();
    mGrid->setCascadeOpacityEnabled(true);
    mGrid->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mGrid->setPosition(contents->getContentSize().width / 2, -120);
    contents->addChild(mGrid);

    UserData& user = UserData::getInstance();
    const bool animate = user.getGachaLastAnimateFlag();
    const std::vector<int32_t>& drawn = scene->getGachaMultipleSelectData();
    const std::vector<bool>& newFlags = user.getGachaNewFlag();
    mIcons.clear();
    mCharas.clear();
    for (size_t i = 0; i < drawn.size(); ++i) {
        CharaData* chara = user.getChara(drawn[i], CharaOwnerType::Player);
        MenuCharaSprite* icon =
            chara != nullptr ? MenuCharaSprite::create(chara, MenuCharaSprite::Type::Normal)
                             : nullptr;
        if (icon == nullptr) {
            engine::log("MenuState_Gacha_ShowDrawChara: no icon for box index %d", drawn[i]);
            continue;
        }
        // Counts the icons made so far, not i, so a skipped record leaves no gap in the grid.
        const int place = static_cast<int>(mIcons.size());
        const engine::Vec2 target = gridPlaceOf(place);
        icon->setCascadeOpacityEnabled(true);
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        icon->setScale(kIconScale);
        if (animate) {
            icon->setPosition(target + engine::Vec2(kSlideDistance, 0));
            icon->setOpacity(0);
            // Each place starts 0.1 seconds after the one before it: place 3 waits 0.8 seconds,
            // then sounds, slides left by 500 and fades in over 0.4 seconds.
            icon->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f * place + 0.5f),
                engine::CallFunc::create([] { SoundManager::getInstance().playEffect("mn_m02"); }),
                engine::Spawn::create(
                    engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideSeconds, target)),
                    engine::FadeIn::create(kSlideSeconds), nullptr),
                nullptr));
        } else {
            icon->setPosition(target);
            icon->setOpacity(255);
        }
        mGrid->addChild(icon);
        mIcons.pushBack(icon);
        mCharas.pushBack(chara);
        // The flags follow the draw order, hence i and not place; a draw beyond their end counts
        // as not new.
        if (i < newFlags.size() && newFlags[i]) {
            if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("mui000101_13.png")) {
                mark->setName("newMark");
                mark->setCascadeOpacityEnabled(true);
                const engine::Size size = icon->getContentSize();
                mark->setPosition(0.7f * size.width, size.height);
                mark->runAction(newMarkBounce());
                icon->addChild(mark);
            }
        }
    }
    user.setGachaLastAnimateFlag(false);
    return true;
}

void MenuState_Gacha_ShowDrawChara::destroy() {
    // The hold's callback captures this, so it is stopped before the base class tears the screen
    // down.
    mHold.stop();
    MenuStateBase::destroy();
}

int MenuState_Gacha_ShowDrawChara::iconAt(engine::Touch* touch) const {
    if (mGrid == nullptr)
        return -1;
    // Icon boxes are in the grid's coordinates, so the touch has to be converted before comparing;
    // the first match wins.
    const engine::Vec2 point = mGrid->convertToNodeSpace(touch->getLocation());
    for (size_t i = 0; i < mIcons.size(); ++i) {
        if (mIcons.at(i)->getBoundingBox().containsPoint(point))
            return static_cast<int>(i);
    }
    return -1;
}

void MenuState_Gacha_ShowDrawChara::openDetails(int icon) {
    const CharaData* chara = mCharas.at(static_cast<size_t>(icon));
    // Index and owner type together name the character, and both are set before the state changes.
    mMenuScene->setSelectedCharaIndex(chara->getIndex());
    mMenuScene->setSelectedCharaOwnerType(chara->getOwnerType());
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Box_CharaDetails);
}

bool MenuState_Gacha_ShowDrawChara::onTouchBegan(engine::Touch* touch) {
    const int icon = iconAt(touch);
    mHoldStarted = false;
    // A hold already under way is not replaced by a second touch, and mHoldStarted then stays
    // false.
    if (icon >= 0 && !mHold.isLongPressing()) {
        mHoldStarted = true;
        mHold.begin(mMenuScene, [this, icon] {
            openDetails(icon);
            return true;
        });
    }
    return true;
}

void MenuState_Gacha_ShowDrawChara::onTouchEnded(engine::Touch* touch) {
    mHold.release();
    // A hold that already opened the details is no tap.
    if (mHoldStarted && mHold.hasFired())
        return;
    // A short tap counts for the icon under the point of release.
    const int icon = iconAt(touch);
    if (icon >= 0)
        openDetails(icon);
}

void MenuState_Gacha_ShowDrawChara::goBack() {
    mMenuScene->getGachaMultipleSelectData().clear();
    SoundManager::getInstance().playEffect("mn_m01");
    // Copied before changeState, which can alter the scene's own history.
    const std::vector<MenuState> history = mMenuScene->getStateHistory();
    // Position 0 is the gacha top, position 1 the page the draw was made from.
    mMenuScene->changeState(MenuStateHistory::Back,
                            history.size() >= 2 ? history[1] : MenuState::None);
}
