/*
 * Extends the character info template with the owner's details and a long press that leads to
 * another page. init lets the template build the page, then adds the owner's labels to the title
 * bar found there. The touch methods drive mLongPress: a touch that begins on the picture starts
 * the count, and its end or the page's destruction stops it. The decision button and the long
 * press both leave by pushing a new state.
 */
#include "menu/quest/MenuState_Home_HelperInfo.h"

#include "app/SoundManager.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kTextX = 170;

void addLabel(engine::Node* title, const std::string& text, float size, const engine::Vec2& anchor,
              float y) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(engine::Color4B::WHITE);
    label->setAnchorPoint(anchor);
    label->setPosition(kTextX, y);
    title->addChild(label);
}

}  // namespace

MenuState_Home_HelperInfo* MenuState_Home_HelperInfo::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_HelperInfo();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_HelperInfo::init(MenuScene* scene) {
    const std::vector<std::string> labels{vlt::LocalizeString::getInstance()->get("decision")};
    // The page has one button, so the callback ignores the index it is given.
    if (!MenuStateTemplate_CharaInfo::init(scene, labels, [scene](int) {
            scene->changeState(MenuStateHistory::Push, MenuState::Home_TeamSelect);
        }))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Compact, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    // This must follow the template's init, because the title bar is looked up by tag among the
    // children of the contents node.
    addOwnerToTitle();
    mLongPress.stop();
    return true;
}

void MenuState_Home_HelperInfo::addOwnerToTitle() {
    engine::Node* title = mMenuScene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    // The cast gives null for a record that is not a FriendData, and the title bar is then left
    // without owner labels.
    const auto* helper = dynamic_cast<const FriendData*>(UserData::getInstance().getChara(
        mMenuScene->getSelectedCharaIndex(), mMenuScene->getSelectedCharaOwnerType()));
    if (title == nullptr || helper == nullptr)
        return;
    const engine::Size size = title->getContentSize();
    // The two lines meet around the middle of the bar with a gap of 4: at a height of 60 the
    // name's bottom edge is at 32 and the ID's top edge at 28.
    addLabel(title, helper->getUserName(), 18, engine::Vec2::ANCHOR_BOTTOM_LEFT,
             size.height / 2 + 2);
    addLabel(title, "ID: " + helper->getUserIDString(), 20, engine::Vec2::ANCHOR_TOP_LEFT,
             size.height / 2 - 2);
    if (!helper->getLockFlag())
        return;
    if (engine::Sprite* favourite = engine::Sprite::createWithSpriteFrameName("mui050102_01.png")) {
        favourite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        // Anchored by its left edge at the bar's full width, the mark starts where the bar ends.
        favourite->setPosition(size.width, size.height / 2);
        title->addChild(favourite);
    }
}

void MenuState_Home_HelperInfo::destroy() {
    mLongPress.stop();
    MenuStateTemplate_CharaInfo::destroy();
}

bool MenuState_Home_HelperInfo::onTouchBegan(engine::Touch* touch) {
    if (mMenuScene->IsPlayingStateChangeAnimation() || mLongPress.isLongPressing())
        return false;
    if (LongPressWatcher::isOnInfoPicture(touch->getLocationInView())) {
        MenuScene* scene = mMenuScene;
        // The callback holds the scene pointer rather than this page. Returning true ends the
        // count, so the state is pushed once per press.
        mLongPress.begin(scene, [scene] {
            scene->changeState(MenuStateHistory::Push, MenuState::Home_HelperDetails);
            SoundManager::getInstance().playEffect("mn_m00");
            return true;
        });
    }
    return true;
}

void MenuState_Home_HelperInfo::onTouchEnded(engine::Touch*) {
    mLongPress.release();
    mLongPress.stop();
}
