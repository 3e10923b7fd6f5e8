/*
 * Builds a result screen around the helper, the friend character of the selected battle team, and
 * opens the helper's details on a long press. init places title, panel, row, message and buttons
 * by their distance from the frame's top. Touches on the row start and release mLongPress, which
 * calls openDetails. These callbacks check a weak alive mark before they use the screen, and
 * destroy stops the press.
 */
#include "menu/quest/MenuStateBase_ResultHelper.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuFriendWindow.h"
#include "menu/quest/ResultPanel.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kTitleFromTop = 41;
constexpr float kTitleSize = 25;
constexpr float kPanelFromTop = 87;
constexpr float kPanelWidth = 552;
constexpr float kPanelBottom = 30;
constexpr float kRowFromTop = 136;
constexpr float kMessageFromTop = 337;
constexpr float kMessageSize = 20;
constexpr float kMessageLineHeight = 30;
constexpr float kButtonsGap = 50;

}  // namespace

bool MenuStateBase_ResultHelper::init(MenuScene* scene, const std::string& titleKey,
                                      const std::string& messageKey) {
    if (!MenuStateBase::init(scene))
        return false;
    mLongPress.stop();
    engine::Node* frame = ResultPanel::createFrame(scene);
    if (frame == nullptr)
        return false;
    const engine::Size size = frame->getContentSize();
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();

    engine::Label* title = engine::Label::createWithTTF(texts->get(titleKey), kFont, kTitleSize);
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    title->setPosition(size.width / 2, size.height - kTitleFromTop);
    frame->addChild(title);

    if (engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui040201_01.png", engine::Rect(27, 25, 202, 14))) {
        panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        // The panel starts 87 below the frame's top and ends 30 above its bottom: in a frame 800
        // high it is 683 high, from 713 down to 30.
        panel->setContentSize(
            engine::Size(kPanelWidth, size.height - kPanelBottom - kPanelFromTop));
        panel->setPosition(size.width / 2, size.height - kPanelFromTop);
        frame->addChild(panel);
    }

    // When no row can be made the screen is still built, without the long press, as the listener
    // is attached just here.
    if (MenuFriendWindow* row = MenuFriendWindow::create(helper(), false)) {
        row->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        row->setPosition(size.width / 2, size.height - kRowFromTop);
        row->setName(kHelperRowName);
        frame->addChild(row);
        listenToRow(row);
    }

    vlt::MultiLineLabel* message = vlt::MultiLineLabel::create(
        vlt::StringUtils::format(texts->get(messageKey),
                                 {GameManager::getInstance().getBattleFriendPoint(),
                                  UserData::getInstance().getFriendPoint()}),
        kFont, kMessageSize, kMessageLineHeight, engine::TextHAlignment::CENTER);
    message->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    message->setPosition(size.width / 2, size.height - kMessageFromTop);
    frame->addChild(message);

    engine::Node* buttons = createButtons();
    buttons->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Measured from the message's lower edge, so a taller text moves the buttons down, and the
    // message must be placed first. With that edge at 400 the top of the buttons is at 350.
    buttons->setPosition(size.width / 2, message->getBoundingBox().getMinY() - kButtonsGap);
    frame->addChild(buttons);
    return true;
}

void MenuStateBase_ResultHelper::listenToRow(engine::Node* row) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    std::weak_ptr<bool> alive = mAlive;
    listener->onTouchBegan = [this, alive, row](engine::Touch* touch, engine::Event*) {
        if (alive.expired())
            return false;
        // getBoundingBox is in the parent's coordinates, so the touch is converted to the parent's
        // space and not the row's own.
        const engine::Vec2 point = row->getParent()->convertToNodeSpace(touch->getLocation());
        if (row->getBoundingBox().containsPoint(point) && !mLongPress.isLongPressing()) {
            mLongPress.begin(mMenuScene, [this, alive] {
                if (alive.expired())
                    return true;
                SoundManager::getInstance().playEffect("mn_m00");
                openDetails();
                return true;
            });
        }
        // True also for a touch outside the row or during a running press: only a claimed touch is
        // followed to its end, where release runs.
        return true;
    };
    const auto release = [this, alive](engine::Touch*, engine::Event*) {
        if (!alive.expired())
            mLongPress.release();
    };
    // A cancelled touch releases too, or the press could go on after the touch was taken away.
    listener->onTouchEnded = release;
    listener->onTouchCancelled = release;
    row->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, row);
}

CharaData* MenuStateBase_ResultHelper::helper() {
    // Null without a selected team; init passes the result to the row as it is.
    const TeamData* team = UserData::getInstance().getSelectedBattleTeam();
    return team != nullptr ? team->getFriendChara() : nullptr;
}

void MenuStateBase_ResultHelper::goHome() {
    mMenuScene->changeState(MenuStateHistory::Reset, MenuState::Home);
}

void MenuStateBase_ResultHelper::destroy() {
    // Stopped before the base class cleans up, because the press holds a callback into this
    // screen.
    mLongPress.stop();
    MenuStateBase::destroy();
}

// Empty on purpose of the override: a back action leaves the player on this screen.
void MenuStateBase_ResultHelper::goBack() {}
