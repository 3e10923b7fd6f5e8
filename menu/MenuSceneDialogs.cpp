/*
 * Builds what the menu scene shows over its screens: the full-box dialog, retry windows, one-time
 * help, messages, the title bar and dimming covers. The full-box dialog and the retry windows are
 * added straight to the scene, while help and message windows go through WindowQueue and hold a
 * disabler on the scene until they close. A window's drawing level is taken from GZOrderManager
 * before the window is created, so a failed creation has to give it back. Follow-up work travels
 * as callbacks that run after the closing steps. The title bar and the sort window are found again
 * by tag under the contents node.
 */
#include "menu/MenuScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaOwnerType.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "menu/MenuStateBase.h"
#include "menu/chara_view/MenuCharaSortWindowBase.h"
#include "ui/AlertWindow.h"
#include "ui/ColorButton.h"
#include "ui/CommonWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuTutorialWindow.h"
#include "ui/MyButton.h"
#include "ui/WindowQueue.h"

#include <cstdio>
#include <memory>

namespace {

// The frame's 9 keeps the full-box dialog above its own cover at 8; with equal or swapped values
// the cover could take the touches meant for the buttons.
constexpr int kCurtainLocalZ = 8;
constexpr int kBoxMaxFrameLocalZ = 9;
constexpr int kDimOpacity = 100;
constexpr float kPopSeconds = 0.1f;
// Marks the closing sequence on the dialog's frame, which is how closeBoxMaxAlertWindow recognises
// that a way out has already been taken.
constexpr int kClosingActionTag = 0x4d43;
constexpr float kSpacer = 25;
constexpr float kButtonSpacer = 24;
constexpr int kTitleBarLocalZ = 1;
constexpr const char* kFont = "scmarugo.ttf";

// On a gift's or a mission's details the box-full text names receiving.
constexpr const char* kReceiveBoxMaxText =
    "キャラBOXが一杯で<br>キャラを受け取ることができません。<br><br>BOXを拡張するか、モンスターの合成、売却<br>を行ってBOXを空けてください。";

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// A dimming cover of the whole screen on the scene, swallowing touches.
vlt::ColorButton* addDimCover(engine::Node* scene) {
    vlt::ColorButton* cover = vlt::ColorButton::create(GameManager::getInstance().getSize(),
                                                       engine::Color3B::BLACK, kDimOpacity);
    cover->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    cover->setPosition(engine::Vec2::ZERO);
    cover->setLocalZOrder(kCurtainLocalZ);
    scene->addChild(cover);
    return cover;
}

// The menu's retry window at the screen centre on the scene, outside the window queue. Any
// button gives its drawing level back and removes it, then afterPress runs with the index.
void addRetryWindow(engine::Node* scene, const std::vector<std::string>& labels,
                    const std::function<void(int)>& afterPress) {
    // The level goes into the window's creation, so it is taken first. From here it must be given
    // back exactly once: by the button callback, or below when no window was made.
    const float level = GZOrderManager::getInstance().pushBack();
    CommonWindow* window = CommonWindow::create(
        "", text("retry_request"), labels, level, [afterPress](WindowBase* shown, int index) {
            GZOrderManager::getInstance().popBack();
            shown->removeFromParent();
            afterPress(index);
        });
    if (window == nullptr) {
        engine::log("MenuScene: the retry window could not be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    window->setPosition(screenCentre());
    window->setName("menu_retry_window");
    scene->addChild(window);
}

vlt::MultiLineLabel* boxMaxLine(const std::string& line, float size,
                                engine::TextHAlignment alignment) {
    vlt::MultiLineLabel* label = vlt::MultiLineLabel::create(line, kFont, size, 30, alignment);
    label->enableOutline(engine::Color4B::BLACK, 2);
    return label;
}

}  // namespace

// Looks for the sort window as the last child of the tagged holder and runs its close callback;
// taking the window off the screen is left to that callback. The result is true whenever a sort
// window was found, even if its callback is empty, and false when the contents, the holder or the
// window is absent.
bool MenuScene::closeSortWindow() {
    engine::Node* contents = getContentsSprite();
    engine::Node* holder = contents != nullptr ? contents->getChildByTag(kSortWindowHolderTag)
                                               : nullptr;
    if (holder == nullptr)
        return false;
    const auto& windows = holder->getChildren();
    // The emptiness check comes first because back() on an empty list is undefined. A last child
    // of another type makes the cast give null, which counts as no sort window.
    auto* window = windows.empty() ? nullptr
                                   : dynamic_cast<MenuCharaSortWindowBase*>(windows.back());
    if (window == nullptr)
        return false;
    // The callback is held in a local, so it stays valid during the call even if closing destroys
    // the window it came from.
    if (const std::function<void()> close = window->getCloseCallback())
        close();
    return true;
}

// Stacks heading, optional excess count, advice and a row of three buttons in a column, and sizes
// the frame around it. All the exits, the buttons as well as a tap on the curtain, go through
// closeBoxMaxAlertWindow and differ only in the follow-up they pass.
void MenuScene::createBoxMaxAlertWindow() {
    vlt::ColorButton* curtain = addDimCover(this);
    curtain->setName("box_max_curtain");

    // The rectangle is the part that stretches: 8 by 8 starting at 16, 16. The strips around it
    // keep their thickness at whatever size the column demands later.
    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_11.png", engine::Rect(16, 16, 8, 8));
    // The curtain is already on the scene at this point; left there without a dialog it would go
    // on swallowing touches with nothing to close it.
    if (frame == nullptr) {
        engine::log("MenuScene: no frame for the full-box dialog");
        curtain->removeFromParent();
        return;
    }
    frame->setName("box_max_window");
    // Opacity has to cascade from frame to column to row, otherwise the fades run on the frame
    // would leave the texts and buttons at full strength.
    frame->setCascadeOpacityEnabled(true);

    auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(boxMaxLine(text("menu/gacha/chara_box_max"), 30,
                                 engine::TextHAlignment::CENTER),
                      engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(kSpacer), engine::Vec2::ZERO);
    const UserData& user = UserData::getInstance();
    // Positive only when the player holds more than the box takes: 105 characters in a box of 100
    // give 5 and an extra line, while an exactly full box gives 0 and no line.
    const int excess = user.getCharaCount(CharaOwnerType::Player) - user.getCharaBoxSize();
    if (excess > 0) {
        // The pattern comes from the text table: formatted by the checked formatter.
        column->addSprite(
            boxMaxLine(vlt::StringUtils::format(text("menu/gacha/chara_over_num"), {excess}), 21,
                       engine::TextHAlignment::CENTER),
            engine::Vec2::ZERO);
        column->addSprite(vlt::SpaceSprite::create(kSpacer), engine::Vec2::ZERO);
    }
    // The advice depends on the screen the dialog opens over: Home has its own text, gift and
    // mission details share the one about receiving, and any other state falls back to the gacha
    // text.
    std::string advice;
    if (mState == MenuState::Home)
        advice = text("menu/gacha/chara_box_max_text_quest");
    else if (mState == MenuState::Home_GiftBox_Details || mState == MenuState::Home_Mission_Details)
        advice = kReceiveBoxMaxText;
    else
        advice = text("menu/gacha/chara_box_max_text_gacha");
    column->addSprite(boxMaxLine(advice, 21, engine::TextHAlignment::LEFT), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(kSpacer), engine::Vec2::ZERO);

    // Each way out closes the dialog first; the sale also starts with an empty selection.
    struct WayOut {
        const char* key;
        MenuState screen;
    };
    const WayOut ways[] = {{"menu/gacha/chara_box_expansion", MenuState::Shop_Box},
                           {"menu/gacha/chara_box_intensification", MenuState::Chara_PowerUp},
                           {"menu/gacha/chara_box_sale", MenuState::Chara_Sell}};
    auto* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0)
            row->addSprite(vlt::SpaceSprite::create(kButtonSpacer), engine::Vec2::ZERO);
        // Copied for each button because the click callback runs long after the loop and the local
        // table are gone.
        const MenuState screen = ways[i].screen;
        row->addSprite(MenuStandardButton::create(text(ways[i].key),
                                                  [this, curtain, frame, screen] {
                                                      closeBoxMaxAlertWindow(curtain, frame, [this, screen] {
                                                          changeState(MenuStateHistory::Push, screen);
                                                          if (screen == MenuState::Chara_Sell)
                                                              mCharaMultipleSelectData.clear();
                                                      });
                                                  }),
                       engine::Vec2::ZERO);
    }
    column->addSprite(row, engine::Vec2::ZERO);

    // Read only after the last sprite is in, since the frame is measured from it. The margin is 30
    // on each side: a column of 400 by 300 gives a frame of 460 by 360 with the column centred at
    // 230, 180.
    const engine::Size columnSize = column->getContentSize();
    frame->setContentSize(engine::Size(columnSize.width + 60, columnSize.height + 60));
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    frame->setLocalZOrder(kBoxMaxFrameLocalZ);
    frame->setPosition(screenCentre());
    // Starts at 80% width, no height and fully transparent. ScaleTo then brings both axes to 1, so
    // the dialog unfolds vertically, and the back easing carries it slightly past full size before
    // it settles.
    frame->setScale(0.8f, 0);
    frame->setOpacity(0);
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setPosition(columnSize.width / 2 + 30, columnSize.height / 2 + 30);
    frame->addChild(column);
    addChild(frame);
    frame->runAction(engine::Spawn::create(
        engine::FadeTo::create(kPopSeconds, 255),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.15f, 1.0f)), nullptr));

    curtain->setClickCallback([this, curtain, frame](engine::Ref*) {
        closeBoxMaxAlertWindow(curtain, frame,
                               [] { SoundManager::getInstance().playEffect("mn_m01"); });
    });
}

// Fades out curtain and frame, removes both and only then runs followUp, about 0.2 s after the
// call: 0.1 s of fading and shrinking plus 0.1 s of delay. The follow-up is called without a
// check, so it must not be empty.
void MenuScene::closeBoxMaxAlertWindow(engine::Node* curtain, engine::Node* frame,
                                       const std::function<void()>& followUp) {
    // Only the first way out counts: the others are dead while the dialog closes.
    if (frame->getActionByTag(kClosingActionTag) != nullptr)
        return;
    curtain->runAction(engine::FadeOut::create(kPopSeconds));
    // Ends an opening pop that is still running, which would otherwise pull scale and opacity the
    // other way. It has to come before the closing sequence is started, or it would stop that too.
    frame->stopAllActions();
    engine::Action* closing = engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(kPopSeconds),
                              engine::ScaleTo::create(kPopSeconds, 0), nullptr),
        engine::DelayTime::create(kPopSeconds), engine::CallFunc::create([curtain, frame, followUp] {
            // Kept alive across the removals: followUp may ask for a change on the scene.
            curtain->retain();
            frame->retain();
            curtain->removeFromParent();
            frame->removeFromParent();
            followUp();
            curtain->release();
            frame->release();
        }),
        nullptr);
    // Set before the sequence runs, so the check at the top finds it from the first moment of
    // closing.
    closing->setTag(kClosingActionTag);
    frame->runAction(closing);
}

// There is a single button, so the index does not matter and any press repeats the request.
void MenuScene::createAndAddRetryWindow() {
    addRetryWindow(this, {text("ok")}, [](int) { GameManager::getInstance().retryRequest(); });
}

// The index follows the order of the labels: 0 is yes and repeats the request, anything else
// counts as no. Reordering the labels would swap the meaning. An empty onNo is allowed and the
// window then just goes away.
void MenuScene::createAndAddRetryYesNoWindow(const std::function<void()>& onNo) {
    addRetryWindow(this, {text("yes"), text("no")}, [onNo](int index) {
        if (index == 0) {
            GameManager::getInstance().retryRequest();
        } else if (onNo) {
            onNo();
        }
    });
}

// The plain form: a close button and nothing to run afterwards.
void MenuScene::createAndAddMenuTutorialWindow(const std::string& key, int picture) {
    createAndAddMenuTutorialWindow(key, picture, text("close"), nullptr);
}

// Shows a help picture once per key. When the key is already set it returns at once, without a
// disabler and without running continuation, so a caller cannot count on continuation for a step
// that must happen on every visit.
void MenuScene::createAndAddMenuTutorialWindow(const std::string& key, int picture,
                                               const std::string& label,
                                               const std::function<void()>& continuation) {
    UserData& user = UserData::getInstance();
    if (user.getBool(key, false))
        return;
    // Marked as seen before it shows: an interrupted first showing is not repeated.
    user.setBool(key, true);
    user.saveLocalData();
    createAndAddDisabler(false);

    // Shared by the normal close and by the failed creation, so the disabler added above comes off
    // on both paths. It is removed before continuation runs, which may therefore put up a disabler
    // of its own.
    auto release = [this, continuation] {
        removeDisabler();
        if (continuation)
            continuation();
    };
    // The task waits while the scene is changing: each run returns early until the flag clears,
    // then one run builds the window and removes the task.
    addChild(vlt::Task::create([this, picture, label, release](vlt::Task* task, float) {
        if (getChangingSceneFlag())
            return;
        auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
        char file[32];
        // The number is padded to four digits: picture 7 gives mhlp0007.png. Even the longest int
        // fits in the 32 bytes.
        std::snprintf(file, sizeof file, "mhlp%04d.png", picture);
        if (engine::Sprite* help = engine::Sprite::create(file)) {
            column->addSprite(help, engine::Vec2::ZERO);
        } else {
            // A missing picture does not stop the help: the window still opens with an empty
            // column, so its button can end the wait.
            engine::log("MenuScene: no help picture \"%s\"", file);
        }
        const float level = GZOrderManager::getInstance().pushBack();
        MenuTutorialWindow* window =
            MenuTutorialWindow::create(column, {label}, level, [release](WindowBase*, int) {
                // The release is handed to the queue along with the request to close, instead of
                // being called here.
                WindowQueue::getInstance().closeCurrentWindow(release);
            });
        if (window == nullptr) {
            engine::log("MenuScene: the help window could not be made");
            GZOrderManager::getInstance().popBack();
            release();
        } else {
            WindowQueue::getInstance().add(window, this, screenCentre());
        }
        // Without this the next run would build a second window.
        task->removeFromParent();
    }));
}

// Adds the bar to the contents under kTitleBarTag, which setBackButtonVisible uses to find it, and
// returns it. The result is null when the contents or the bar's frame is missing; a missing back
// button only leaves the title centred on the whole bar.
engine::Node* MenuScene::createAndAddTitleWindow(const std::string& title) {
    engine::Node* contents = getContentsSprite();
    engine::ui::Scale9Sprite* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_06.png", engine::Rect(0, 0, 11, 64));
    if (contents == nullptr || bar == nullptr) {
        engine::log("MenuScene: the title bar could not be made");
        return nullptr;
    }
    bar->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    bar->setCascadeOpacityEnabled(true);
    bar->setContentSize(engine::Size(512, 64));
    bar->setLocalZOrder(kTitleBarLocalZ);
    bar->setPosition(0, -8);
    bar->setTag(kTitleBarTag);
    contents->addChild(bar);

    float backRight = 0;
    if (MyButton* back = MyButton::createWithSpriteFrameName("mui000101_07.png", 88)) {
        back->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        back->setPosition(56, bar->getContentSize().height / 2);
        back->setName("title_back_button");
        back->addClickEventListener([this](engine::Ref*) {
            // The state is looked up at the moment of the tap, so the button acts on whichever
            // screen is current then, and does nothing when there is none.
            if (MenuStateBase* screen = mMenuState.get())
                screen->goBack();
        });
        // Goes in before the title label because setBackButtonVisible takes the bar's first child
        // for the button.
        bar->addChild(back);
        backRight = back->getBoundingBox().getMaxX();
    }
    engine::Label* label = engine::Label::createWithTTF(title, kFont, 30);
    label->setColor(engine::Color3B::WHITE);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Centres the title in the room right of the button. With the bar 512 wide and the button
    // ending at 136, x is 256 + 68 = 324, the middle between 136 and 512.
    label->setPosition(bar->getContentSize().width / 2 + backRight / 2,
                       bar->getContentSize().height / 2);
    bar->addChild(label);
    return bar;
}

void MenuScene::setBackButtonVisible(bool visible) {
    engine::Node* contents = getContentsSprite();
    engine::Node* bar = contents != nullptr ? contents->getChildByTag(kTitleBarTag) : nullptr;
    if (bar != nullptr && !bar->getChildren().empty())
        bar->getChildren().front()->setVisible(visible);
}

// Puts up a disabler, then queues the window. After a press the queue closes it, the disabler
// comes off and afterClose, if given, gets the index of the button. When the window cannot be
// made, level and disabler are given back and afterClose does not run.
void MenuScene::createAndAddMessageWindow(const std::string& title, const std::string& message,
                                          const std::vector<std::string>& labels,
                                          const std::function<void(int index)>& afterClose) {
    MenuScene* scene = this;
    scene->createAndAddDisabler(true);
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        title, message, labels, level, [scene, afterClose](WindowBase*, int index) {
            WindowQueue::getInstance().closeCurrentWindow([scene, afterClose, index] {
                scene->removeDisabler();
                if (afterClose)
                    afterClose(index);
            });
        });
    if (window == nullptr) {
        engine::log("the message \"%s\" could not be made", title.c_str());
        GZOrderManager::getInstance().popBack();
        scene->removeDisabler();
        return;
    }
    WindowQueue::getInstance().add(window, scene, screenCentre());
}

// The cover is a child of the scene and is not remembered here; the caller uses the returned node
// to take it off again.
engine::Node* MenuScene::createAndAddTouchDisabler() {
    return addDimCover(this);
}

void MenuScene::onHeaderGemTapped() {
    // A range test on the enumerators: it relies on the result states standing together in
    // MenuState, and a state inserted between these two counts as a result screen as well.
    const bool resultScreen =
        mState >= MenuState::Result_AreaClear && mState <= MenuState::Result_Friend;
    // Here a tap only plays a sound: the gem shop would otherwise be pushed on top of itself, and
    // result screens are not left this way.
    if (mState == MenuState::Shop_Gem || resultScreen) {
        SoundManager::getInstance().playEffect("mn_m01");
        return;
    }
    changeState(MenuStateHistory::Push, MenuState::Shop_Gem);
    SoundManager::getInstance().playEffect("mn_m00");
}
