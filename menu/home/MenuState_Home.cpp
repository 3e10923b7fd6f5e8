/*
 * Builds the home tab's block of buttons and handles what happens when the screen is entered,
 * tapped and left. init() empties the scene's contents, hangs a two-by-two grid and the quest
 * button on one container and starts the keep-alive; taps lead to a state pushed on the scene, a
 * window or a refusal. Windows share one path: a drawing level is taken from GZOrderManager, the
 * window is made with it, and queueWindow() passes it to WindowQueue or gives the level back.
 * Entering from a battle and leaving both hinge on GameManager's current API name: while it is
 * "keep_alive", the screen waits behind the busy indicator.
 */
#include "menu/home/MenuState_Home.h"

#include "app/GameManager.h"
#include "app/ServerSettings.h"
#include "app/SoundManager.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/home/HomeGuestChoice.h"
#include "ui/BrowserWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuBadge.h"
#include "ui/MyButton2.h"
#include "ui/WindowQueue.h"

#include <cstdio>

namespace {

constexpr const char* kGridFrame = "mui000101_17.png";
constexpr const char* kQuestFrame = "mui000101_16.png";
constexpr const char* kGridLabelFormat = "mui010102_%02d.png";
constexpr const char* kQuestLabelFrame = "mui010101_01.png";
constexpr const char* kArrowFrame = "mui010101_02.png";
constexpr const char* kNotificationPath = "/web/get_information";
const engine::Size kGridButtonSize(264, 136);
const engine::Size kQuestButtonSize(560, 112);
const engine::Rect kButtonCapInsets(21, 21, 14, 14);
// Positions run down and right from the container's origin. The columns start at 80 and 376, so
// the grid ends at 376 + 264 = 640, and its middle, 360, is also the quest button's. The second
// row ends at -160 - 136 = -296, which leaves 24 above the quest button, the same gap as between
// the rows.
constexpr float kGridLeft = 80;
constexpr float kGridColumnStep = 296;
constexpr float kGridRowStep = 160;
const engine::Vec2 kQuestButtonPosition(360, -320);
const engine::Vec2 kBadgePosition(230, 120);
const engine::Color3B kRefusedLabelColour(100, 100, 100);
constexpr float kArrowOffset = 190;
constexpr float kArrowMove = 40;
constexpr float kArrowMoveSeconds = 2.0f / 3;
constexpr float kArrowPauseSeconds = 1.0f / 6;
// The largest 32-bit unsigned count. One round lasts 2/3 + 1/6 = 5/6 of a second, so the arrows
// outlast any session.
constexpr unsigned kEndlessRepeat = 4294967295u;

// The grid's buttons by their position c + 2r (row r, column c), which also numbers their labels.
enum class GridButton { Notices = 0, GiftBox = 1, Continue = 2, Missions = 3 };

// Inverse of the numbering above: row 1, column 0 gives 0 + 2 * 1 = 2, Continue. Both the layout
// and the tap handler go through here, so they cannot disagree.
GridButton gridButtonAt(int row, int column) {
    return static_cast<GridButton>(column + 2 * row);
}

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

void playEffect(const char* sound) {
    SoundManager::getInstance().playEffect(sound);
}

// Judged by the name of the API call GameManager currently reports; a call of any other name
// counts as not pending.
bool keepAlivePending() {
    return GameManager::getInstance().getAPIName() == "keep_alive";
}

// 0 stands for no stage to continue, also when nothing was ever stored.
int32_t lastStageID() {
    return UserData::getInstance().getInt("last_stage_id", 0);
}

// A badge that reads its count anew on every frame.
void addBadge(engine::Node* button, const std::function<int32_t()>& count) {
    MenuBadge* badge = MenuBadge::create(count(), false);
    if (badge == nullptr) {
        engine::log("MenuState_Home: a badge could not be made");
        return;
    }
    badge->setPosition(kBadgePosition);
    badge->setName(MenuState_Home::kBadgeName);
    button->addChild(badge);
    // The action runs on the badge itself, so the bare pointer it captures is not used after the
    // badge is gone.
    badge->runAction(engine::RepeatForever::create(
        engine::CallFunc::create([badge, count] { badge->setValue(count()); })));
}

// Waits on the scene, behind the busy indicator, until no "keep_alive" is in flight; then
// removes the indicator and runs done.
void waitForKeepAlive(MenuScene* scene, const std::function<void()>& done) {
    scene->createAndAddIndicator();
    // The task polls on its own updates, so done never runs inside this call, even when nothing is
    // in flight. The indicator goes first, so done may start something that shows it again, and
    // the task removes itself in the same update, so done runs once.
    scene->addChild(vlt::Task::create([scene, done](vlt::Task* task, float) {
        if (keepAlivePending())
            return;
        scene->removeIndicator();
        done();
        task->removeFromParent();
    }));
}

}  // namespace

MenuState_Home* MenuState_Home::create(MenuScene* scene) {
    auto* screen = new MenuState_Home();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->setSeenBattleResult(false);
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Full, true);

    UserData& user = UserData::getInstance();
    scene->setGuestNum(HomeGuestChoice::choose(user.getCharaCount(CharaOwnerType::Guest),
                                               &HomeGuestChoice::drawFromGameRandom));

    engine::Node* contents = scene->getContentsSprite();
    // The contents node is the scene's and outlives each screen, so whatever the previous one left
    // there has to go before the new buttons are added.
    contents->removeAllChildren();
    scene->setMainMenu(MainMenu::Home);

    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    contents->addChild(container);

    // Indexed by row and column, so the order must match GridButton: [1][0] is Continue, number 2.
    const char* gridNames[2][2] = {{kNoticesButtonName, kGiftBoxButtonName},
                                   {kContinueButtonName, kMissionsButtonName}};
    MyButton2* topLeft = nullptr;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            char labelFrame[32];
            const GridButton which = gridButtonAt(row, column);
            std::snprintf(labelFrame, sizeof labelFrame, kGridLabelFormat,
                          1 + static_cast<int>(which));
            MyButton2* button = createButton(
                container, kGridFrame, kGridButtonSize, engine::Vec2::ANCHOR_TOP_LEFT,
                engine::Vec2(kGridLeft + kGridColumnStep * column, -kGridRowStep * row),
                labelFrame);
            button->setName(gridNames[row][column]);
            button->addClickEventListener(
                [this, row, column](engine::Ref*) { onHomeMenuButton(row, column); });
            switch (which) {
                case GridButton::Notices:
                    topLeft = button;
                    break;
                case GridButton::GiftBox:
                    addBadge(button, [] { return UserData::getInstance().getNotReadCount(); });
                    break;
                case GridButton::Continue:
                    if (lastStageID() == 0) {
                        // The label is looked up because createButton() leaves it out when its
                        // picture is missing. The grey is decided once, here, while a tap reads
                        // the stage anew.
                        if (engine::Node* label = button->getChildByName(kLabelName))
                            label->setColor(kRefusedLabelColour);
                    }
                    break;
                case GridButton::Missions:
                    addBadge(button, [] { return UserData::getInstance().getMissionCountType2(); });
                    break;
            }
        }
    }

    MyButton2* quest =
        createButton(container, kQuestFrame, kQuestButtonSize, engine::Vec2::ANCHOR_MIDDLE_TOP,
                     kQuestButtonPosition, kQuestLabelFrame);
    quest->setName(kQuestButtonName);
    quest->addClickEventListener([this](engine::Ref*) { onQuestButton(); });
    addArrows(quest);

    // The block of buttons stands centred between header and footer.
    const float block = topLeft->getBoundingBox().getMaxY() - quest->getBoundingBox().getMinY();
    // The grid's top is at 0 and the quest button's bottom at -320 - 112 = -432, so block is 432.
    // With contents 900 high the container goes to -(900 - 432) / 2 = -234, leaving 234 free above
    // and below.
    container->setPosition(0, -(contents->getContentSize().height - block) / 2);

    GameManager::getInstance().startKeepAlive(scene);
    return true;
}

// The picture is stretched to size with its corners kept, and the label sits at the middle of that
// size, for instance (132, 68) on a grid button. A missing label picture is only logged: the
// button still works, but has no child named kLabelName. Opacity cascades at each level, so that
// fading the container fades buttons and labels together.
MyButton2* MenuState_Home::createButton(engine::Node* container, const std::string& frame,
                                        const engine::Size& size, const engine::Vec2& anchor,
                                        const engine::Vec2& position,
                                        const std::string& labelFrame) {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal(frame, engine::ui::Widget::TextureResType::PLIST);
    button->setScale9Enabled(true);
    button->setCapInsets(kButtonCapInsets);
    button->setContentSize(size);
    button->setZoomScale(0);
    button->setPressedActionEnabled(false);
    button->setCascadeOpacityEnabled(true);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    container->addChild(button);

    if (engine::Sprite* label = engine::Sprite::createWithSpriteFrameName(labelFrame)) {
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        label->setPosition(size.width / 2, size.height / 2);
        label->setCascadeOpacityEnabled(true);
        label->setName(kLabelName);
        button->addChild(label);
    } else {
        engine::log("MenuState_Home: no label picture \"%s\"", labelFrame.c_str());
    }
    return button;
}

void MenuState_Home::addArrows(MyButton2* questButton) {
    const engine::Size size = questButton->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    // On the 560 wide button the centre is 280: the left arrow starts at 90 and moves to 130, the
    // right one starts at 470 and moves to 430. Place then puts the arrow back, since MoveBy is
    // relative and each round would otherwise begin 40 further in.
    for (const float side : {-1.0f, 1.0f}) {
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
        if (arrow == nullptr) {
            engine::log("MenuState_Home: no arrow picture");
            return;
        }
        const bool right = side > 0;
        arrow->setFlippedX(right);
        arrow->setAnchorPoint(right ? engine::Vec2::ANCHOR_MIDDLE_LEFT
                                    : engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        const engine::Vec2 start = centre + engine::Vec2(side * kArrowOffset, 0);
        arrow->setPosition(start);
        questButton->addChild(arrow);
        // Each arrow points at the button's middle and moves towards it.
        arrow->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::EaseCubicActionOut::create(engine::MoveBy::create(
                                         kArrowMoveSeconds, engine::Vec2(-side * kArrowMove, 0))),
                                     engine::DelayTime::create(kArrowPauseSeconds),
                                     engine::Place::create(start), nullptr),
            kEndlessRepeat));
    }
}

void MenuState_Home::goBack() {}

bool MenuState_Home::isBeforeLoadRequired() {
    return mMenuScene->getFirstLoadFlag();
}

// The flag is cleared first, so the wait happens once per entry from a battle. The callback
// captures the scene rather than this and so does not depend on the screen object.
void MenuState_Home::beforeLoad(const Continuation& continuation) {
    MenuScene* scene = mMenuScene;
    scene->setFirstLoadFlag(false);
    GameManager::getInstance().startKeepAlive(scene);
    // After a battle the screen shows the player data the first answer brings.
    waitForKeepAlive(scene, [scene, continuation] {
        GameManager::getInstance().stopKeepAlive(scene);
        continuation(false);
    });
}

// With a request in flight the keep-alive is left on; isAfterLoadRequired() or afterLoad() then
// turns it off, so each way out ends with it stopped.
void MenuState_Home::afterFunc() {
    if (!keepAlivePending())
        GameManager::getInstance().stopKeepAlive(mMenuScene);
}

bool MenuState_Home::isAfterLoadRequired() {
    if (keepAlivePending())
        return true;
    // The keep_alive afterFunc left running was answered while the screen slid out: nothing to
    // wait for, but the keep-alive still goes off with the screen.
    GameManager::getInstance().stopKeepAlive(mMenuScene);
    return false;
}

void MenuState_Home::afterLoad(const Continuation& continuation) {
    MenuScene* scene = mMenuScene;
    waitForKeepAlive(scene, [scene, continuation] {
        continuation(false);
        GameManager::getInstance().stopKeepAlive(scene);
    });
}

// Notices and Missions ignore a tap during a scene change without a sound. Continue still plays
// its refusal sound then if there is no stage, but opens its window only when no change is
// running.
void MenuState_Home::onHomeMenuButton(int row, int column) {
    const bool changing = mMenuScene->getChangingSceneFlag();
    switch (gridButtonAt(row, column)) {
        case GridButton::Notices: {
            if (changing)
                return;
            playEffect("mn_m00");
            // The level is taken before the window exists because create() needs it; queueWindow()
            // returns it if create() gives null.
            const float z = GZOrderManager::getInstance().pushBack();
            BrowserWindow* window = BrowserWindow::create(
                text("menu/home/notification"), notificationUrl(), {text("close")}, z,
                [](WindowBase*, int) { WindowQueue::getInstance().closeCurrentWindow(nullptr); });
            queueWindow(window, z);
            return;
        }
        case GridButton::GiftBox:
            // Also during a change, which then refuses the push.
            playEffect("mn_m00");
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_GiftBox);
            return;
        case GridButton::Continue:
            if (lastStageID() == 0) {
                playEffect("mn_m03");
            } else if (!changing) {
                playEffect("mn_m00");
                openLastPlayWindow();
            }
            return;
        case GridButton::Missions:
            if (changing)
                return;
            playEffect("mn_m00");
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_Mission);
            return;
    }
}

// The sound plays whichever way the check goes. With a box of 50, 50 characters still lead to the
// quest types and 51 bring up the alert.
void MenuState_Home::onQuestButton() {
    playEffect("mn_m00");
    const UserData& user = UserData::getInstance();
    // A box exactly full still lets the player start.
    if (user.getCharaCount(CharaOwnerType::Player) <= user.getCharaBoxSize()) {
        mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_QuestType);
    } else {
        mMenuScene->createBoxMaxAlertWindow();
    }
}

bool MenuState_Home::queueWindow(WindowBase* window, float z) {
    const engine::Size size = GameManager::getInstance().getSize();
    return queueWindow(window, z, engine::Vec2(size.width / 2, size.height / 2));
}

// Expects z to be the level the caller has just pushed, since popBack() on failure takes off the
// last one; nothing else may be pushed in between. Arrival steps must check the result: on false
// no button will ever end their step, so they have to do it themselves.
bool MenuState_Home::queueWindow(WindowBase* window, float z, const engine::Vec2& position) {
    if (window == nullptr) {
        engine::log("MenuState_Home: a window could not be made");
        GZOrderManager::getInstance().popBack();
        return false;
    }
    window->enableGlayOut(z);
    WindowQueue::getInstance().add(window, mMenuScene, position);
    return true;
}

std::string MenuState_Home::notificationUrl() {
    return ServerSettings::getInstance().getApiServer() + kNotificationPath;
}
