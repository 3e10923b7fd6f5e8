// The home screen's login-bonus presentation: the sheets one after another over a dark curtain,
// each popping in with its sheet window and closed by the player's taps.

#include "menu/home/MenuState_Home.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/LoginBonusInfo.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Sprite.h"
#include "framework/AutoreleaseObject.h"
#include "framework/TaskList.h"
#include "menu/MenuScene.h"
#include "menu/home/LoginBonusSheetLayout.h"
#include "menu/home/LoginItemWindow.h"
#include "ui/ColorButton.h"

namespace {

constexpr const char* kTouchScreenPicture = "logbo_font_touchscreen00.png";
// The curtain and the holder are siblings in the scene, so these two values place the sheets over
// the curtain. kPromptZ counts only among the holder's children and kStampWindowZ only among a
// background's.
constexpr int kDisablerZ = 10000;
constexpr int kHolderZ = 10001;
constexpr int kPromptZ = 10002;
constexpr int kStampWindowZ = 10;
constexpr int32_t kWindowAboveSheetType = 2;
constexpr unsigned int kEndless = 4294967295u;

using Step = LoginBonusSheetLayout::Step;

void play(const char* sound) {
    SoundManager::getInstance().playEffect(sound);
}

}  // namespace

// The state of one sheet, shared by its queued task and its touch listener. The actions that run
// on the background refer to it weakly and do nothing once it has gone.
struct MenuState_Home::LoginBonusSheet {
    AutoreleaseObject<MenuState_Home*> home;
    AutoreleaseObject<engine::Sprite*> background;
    AutoreleaseObject<engine::Sprite*> prompt;
    AutoreleaseObject<engine::Node*> holder;
    // The list that plays the sheets in turn; closeLoginBonusSheet ends the current task on it.
    vlt::TaskList* list = nullptr;
    size_t index = 0;
    int32_t sheetID = 0;
    int32_t sheetType = 0;
    // The scale of the item window inside the background, below 1 only when the background is
    // narrower than the scene.
    float windowScale = 1;
    // The scale the background pops in to; a tap that cuts the pop-in short sets it directly.
    float endScale = 1;
    // Set on the final queued sheet, whose closing also removes the curtain and the holder.
    bool last = false;
    // The window made for the sheet; null when it could not be made.
    LoginItemWindow* window = nullptr;
};

// Builds every sheet up front, hidden, and adds one task for each to the list; showLoginBonusSheet
// does the rest when a task's turn comes.
void MenuState_Home::createAndAddLoginBonusInfomation(vlt::TaskList* list) {
    // The step and the closing flag belong to the home screen and are shared by all sheets, so
    // they start fresh here and are reset again after each sheet closes.
    mLoginBonusStep = static_cast<int32_t>(Step::Appearing);
    mIsLoginBonusClosing = false;

    MenuScene* scene = mMenuScene;
    const engine::Size screen = GameManager::getInstance().getSize();
    vlt::ColorButton* curtain = vlt::ColorButton::create(screen, engine::Color3B::BLACK, 100);
    curtain->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    curtain->setPosition(0, 0);
    curtain->setName(kLoginBonusDisablerName);
    scene->addChild(curtain, kDisablerZ);
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(screen);
    holder->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    holder->setPosition(screen.width / 2, screen.height / 2);
    holder->setCascadeOpacityEnabled(true);
    holder->setName(kLoginBonusNodeName);
    scene->addChild(holder, kHolderZ);

    LoginBonusInfo& info = LoginBonusInfo::getInstance();
    const std::vector<LoginBonusInfo::LoginTotalData>& sheets = info.getLoginBonusData();
    std::vector<std::shared_ptr<LoginBonusSheet>> queued;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // A sheet is shown with the greeting of its own day; one without is left out.
        const LoginSerifData* greeting =
            LoginBonusSheetLayout::greetingOf(info.getLoginSerifData(), sheets[i].sheet);
        if (greeting == nullptr)
            continue;
        auto sheet = std::make_shared<LoginBonusSheet>();
        sheet->home = this;
        sheet->holder = holder;
        sheet->list = list;
        sheet->index = i;
        sheet->sheetID = greeting->getSheetID();
        sheet->sheetType = sheets[i].sheet.getLoginSheetType();

        engine::Sprite* background =
            engine::Sprite::createWithSpriteFrameName(greeting->getBackImage());
        // Without its picture a sheet becomes an empty sprite of screen size, which still gives
        // the item window a place and the touch listener a node.
        if (background == nullptr) {
            background = engine::Sprite::create();
            background->setContentSize(screen);
        }
        background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        background->setPosition(screen.width / 2, screen.height / 2);
        holder->addChild(background);
        // All sheets are in the holder at once, so those still waiting stay invisible. They take
        // no touches either, since the listener is added only when a sheet is shown.
        background->setScale(0);
        background->setOpacity(0);
        background->setVisible(false);
        sheet->background = background;

        const float bw = background->getContentSize().width;
        const float sceneWidth = scene->getContentSize().width;
        // The two scales multiply on screen. A background 576 wide in a scene 720 wide gives a
        // window scale of 0.8, and 0.8 * 1.25 = 1 shows the window at its own size. A background
        // at least as wide as the scene keeps both at 1.
        if (bw < sceneWidth) {
            sheet->windowScale = bw / sceneWidth;
            sheet->endScale = 1.25f;
        }

        engine::Sprite* prompt = engine::Sprite::createWithSpriteFrameName(kTouchScreenPicture);
        if (prompt == nullptr)
            prompt = engine::Sprite::create();
        prompt->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        prompt->setPosition(screen.width / 2 + 8, screen.height / 2 - 456.5f);
        prompt->setName(kTouchScreenName);
        holder->addChild(prompt, kPromptZ);
        // Global order outranks the order in the node tree, so the prompt is drawn over nodes left
        // at the default of 0. Zero scale and opacity hide it until its sheet's turn.
        prompt->setGlobalZOrder(100);
        prompt->setScale(0);
        prompt->setOpacity(0);
        sheet->prompt = prompt;
        queued.push_back(sheet);
    }
    if (queued.empty()) {
        // A holder left behind would be the one a later removal by name finds.
        curtain->removeFromParent();
        holder->removeFromParent();
        return;
    }
    // Taken from the queued sheets and not from the data, because the data's last sheet may have
    // been left out for want of a greeting.
    queued.back()->last = true;
    for (const std::shared_ptr<LoginBonusSheet>& sheet : queued) {
        list->addTask(
            engine::CallFunc::create([sheet] { sheet->home->showLoginBonusSheet(sheet); }));
    }
}

void MenuState_Home::showLoginBonusSheet(const std::shared_ptr<LoginBonusSheet>& sheet) {
    engine::Sprite* background = sheet->background.get();
    background->setVisible(true);

    // May be null; the sheet is then shown without a window and a tap treats it as not animating.
    sheet->window = LoginItemWindow::create(background, sheet->sheetID);
    if (LoginItemWindow* window = sheet->window) {
        const engine::Size size = background->getContentSize();
        // Offset from the background's middle, with y pointing up: on a background 1000 high, type
        // 2 puts the window at 640.8 and the other types at 165.
        const float dy = sheet->sheetType == kWindowAboveSheetType ? 140.8f : -335.0f;
        window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        window->setPosition(size.width / 2, size.height / 2 + dy);
        window->setName(kStampWindowName);
        background->addChild(window, kStampWindowZ);
    }

    // The prompt waits a moment, fades in, then blinks with one second out and one second in. The
    // blink is a Repeat with a huge count because a Sequence needs actions of finite length. It
    // runs on the prompt itself, so stopping the background's actions leaves it blinking.
    sheet->prompt->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::Spawn::create(engine::FadeTo::create(1.0f / 3, 255),
                              engine::EaseBackOut::create(engine::ScaleTo::create(1.0f / 3, 1))),
        engine::Repeat::create(
            engine::Sequence::create(engine::FadeTo::create(1, 0), engine::FadeTo::create(1, 255)),
            kEndless)));

    std::weak_ptr<LoginBonusSheet> weak = sheet;
    background->runAction(engine::Sequence::create(
        engine::CallFunc::create([weak] {
            std::shared_ptr<LoginBonusSheet> held = weak.lock();
            if (!held)
                return;
            if (engine::Node* window = held->background->getChildByName(kStampWindowName))
                window->setScale(held->windowScale);
            // Every sheet's prompt has the same name. The lookup finds the current one because
            // sheets play in the order they were added and each takes its prompt away on closing.
            if (engine::Node* prompt = held->holder->getChildByName(kTouchScreenName))
                prompt->setScale(1);
        }),
        engine::Spawn::create(
            engine::FadeTo::create(1.0f / 3, 255),
            engine::EaseBackOut::create(engine::ScaleTo::create(1.0f / 3, sheet->endScale))),
        engine::CallFunc::create([weak] {
            std::shared_ptr<LoginBonusSheet> held = weak.lock();
            // Only moves on from Appearing, so the end of the pop-in cannot overwrite a step that
            // a tap has already set.
            if (held && held->home->mLoginBonusStep == static_cast<int32_t>(Step::Appearing))
                held->home->mLoginBonusStep = static_cast<int32_t>(Step::Shown);
        })));

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing keeps the touch from listeners behind the sheet. Since every touch is accepted
    // without a position test, a tap anywhere on the screen counts.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // The listener goes with the background, which holds the sheet.
    listener->onTouchEnded = [sheet](engine::Touch*, engine::Event*) {
        sheet->home->onLoginBonusSheetTouched(sheet);
    };
    background->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, background);
}

void MenuState_Home::onLoginBonusSheetTouched(const std::shared_ptr<LoginBonusSheet>& sheet) {
    play("mn_m08");
    engine::Sprite* background = sheet->background.get();
    // A sheet without a window counts as not animating.
    const bool animating = sheet->window != nullptr && sheet->window->getIsAction();
    const LoginBonusSheetLayout::Tap tap =
        LoginBonusSheetLayout::tap(static_cast<Step>(mLoginBonusStep), animating);
    // tap() decides from the step and the animation state both what happens now and which step
    // follows; the new step is stored before the effect runs.
    mLoginBonusStep = static_cast<int32_t>(tap.next);
    switch (tap.effect) {
        case LoginBonusSheetLayout::TapEffect::FinishPopIn:
            // This also drops the callback that would have moved the step to Shown, so the step
            // now comes from the tap's result alone.
            background->stopAllActions();
            background->setOpacity(255);
            background->setScale(sheet->endScale);
            break;
        case LoginBonusSheetLayout::TapEffect::SkipWindowAnimation:
            // The tap rules must give this effect only while the window animates, because the
            // window is used here without a null test.
            sheet->window->skipAllAction(background);
            break;
        case LoginBonusSheetLayout::TapEffect::Close:
            closeLoginBonusSheet(sheet);
            break;
    }
}

// Takes the prompt away, waits, shrinks the sheet out and then hands over to the next task. The
// clean-up runs 0.5 + 0.1 + 0.1 = 0.7 seconds after the tap.
void MenuState_Home::closeLoginBonusSheet(const std::shared_ptr<LoginBonusSheet>& sheet) {
    // The listener stays active during those 0.7 seconds, so further taps can arrive; without this
    // guard each would restart the sequence.
    if (mIsLoginBonusClosing)
        return;
    mIsLoginBonusClosing = true;
    engine::Sprite* background = sheet->background.get();
    // A pop-in still running would work against the fade and the shrinking.
    background->stopAllActions();
    std::weak_ptr<LoginBonusSheet> weak = sheet;
    background->runAction(engine::Sequence::create(
        engine::CallFunc::create([weak] {
            if (std::shared_ptr<LoginBonusSheet> held = weak.lock())
                held->prompt->removeFromParent();
        }),
        engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::FadeTo::create(0.1f, 0), engine::ScaleTo::create(0.1f, 0)),
        engine::DelayTime::create(0.1f), engine::CallFunc::create([weak] {
            // The strong pointer keeps the sheet's data valid through the steps below: removing
            // the background drops the touch listener and the reference it holds.
            std::shared_ptr<LoginBonusSheet> held = weak.lock();
            if (!held)
                return;
            MenuState_Home* home = held->home.get();
            held->list->endTask();
            held->background->removeFromParent();
            // The holder contains the sheets still waiting, so it and the curtain may only go
            // after the final one.
            if (held->last) {
                home->mMenuScene->removeChildByName(kLoginBonusDisablerName);
                home->mMenuScene->removeChildByName(kLoginBonusNodeName);
            }
            // Without this reset the next sheet could not be closed, as closeLoginBonusSheet
            // returns early while the flag is set.
            home->mIsLoginBonusClosing = false;
            home->mLoginBonusStep = static_cast<int32_t>(Step::Appearing);
        })));
    play("mn_m00");
}
