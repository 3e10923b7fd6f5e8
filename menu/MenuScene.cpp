/*
 * Builds the scene that hosts the menu screens and swaps one screen for another. init queues the
 * menu's textures; once they are in, the header, footer, doors and contents node are made and
 * changeState asks for the first screen. changeState plans the new history, then runs a task list
 * whose steps each end themselves when their animation or load is done: leave, unload and destroy,
 * make the new screen, load, enter. mChangingSceneFlag admits one change at a time, and the first
 * load and later changes share one texture queue and counter.
 */
#include "menu/MenuScene.h"

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "app/SoundManager.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ss/ResourceManager.h"
#include "framework/SpriteUtils.h"
#include "framework/Task.h"
#include "framework/TaskList.h"
#include "menu/MenuHistoryChange.h"
#include "menu/MenuStateBase.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/StoryData.h"
#include "ui/LayoutPoints.h"
#include "ui/MyScrollView.h"
#include "ui/TransparentButton.h"

#include <cstdio>

namespace {

constexpr float kMoveSeconds = 0.2f;
// Cell i starts i * 2/30 s late: the fourth (i = 3) waits 0.2 s and so starts just as the first
// one's 0.2 s move ends.
constexpr float kCellDelaySeconds = 2.0f / 30;
// Above the contents node's local z order of 0, so that the blocker lies over the screen during a
// change.
constexpr int kBlockerLocalZ = 6;
constexpr float kHeaderRefreshSeconds = 1.0f;
constexpr int32_t kMenuSoundGroup = 1;
constexpr int32_t kGameOverStepAfterShop = 2;
constexpr float kDoorScale = 1.2f;

constexpr const char* kMenuTextures[] = {"menu01.png", "mbg.png", "fbg1.png", "fbg2.png",
                                         "logbo.png"};
constexpr const char* kMenuPlists[] = {"menu01.plist", "mbg.plist", "fbg1.plist", "fbg2.plist",
                                       "logbo.plist"};
constexpr const char* kMenuSounds[] = {"mn_m01", "mn_m02", "mn_m03", "mn_s04", "mn_m05", "mn_m06",
                                       "mn_m07", "mn_m08", "mn_m10", "mn_m11", "mn_m13", "mn_m14",
                                       "mn_m15", "mn_m16", "mn_m17", "mn_m18"};

// How a screen leaves and enters: the whole contents node fades, the cells of a top menu's list
// slide one after another, or every child of the contents node slides (the title bar the other
// way).
enum class ChangeAnimation { Fade, Cells, Children };

ChangeAnimation animationOf(MenuState number) {
    switch (number) {
        case MenuState::Home:
        case MenuState::Gacha:
            return ChangeAnimation::Fade;
        case MenuState::Chara:
        case MenuState::Shop:
        case MenuState::Friend:
            return ChangeAnimation::Cells;
        default:
            return ChangeAnimation::Children;
    }
}

// The nodes a cells or children animation moves, in child order.
std::vector<engine::Node*> movingNodes(engine::Node* contents, ChangeAnimation animation) {
    engine::Node* parent = contents;
    // Without a list under kScrollViewTag the result is empty, and animateChange then calls done
    // at once, so the change goes on instead of waiting for a move.
    if (animation == ChangeAnimation::Cells) {
        auto* list = dynamic_cast<engine::extension::ScrollView*>(
            contents->getChildByTag(MenuScene::kScrollViewTag));
        parent = list != nullptr ? list->getContainer() : nullptr;
    }
    std::vector<engine::Node*> nodes;
    if (parent != nullptr) {
        for (engine::Node* child : parent->getChildren())
            nodes.push_back(child);
    }
    return nodes;
}

// The horizontal shift of a node that leaves: to the right, the title bar to the left.
float leavingShift(const engine::Node* node, ChangeAnimation animation) {
    // The tag counts only among the contents node's own children: a list cell that happens to
    // carry tag 3 still slides to the right like its neighbours.
    const bool titleBar =
        animation == ChangeAnimation::Children && node->getTag() == MenuScene::kTitleBarTag;
    return titleBar ? -MenuScene::kChangeShift : MenuScene::kChangeShift;
}

enum class Direction { Leave, Enter };

// The move of one node: leaving, it fades out and slides away with one exponential ease-out
// over the pair; entering, it fades in with a quadratic ease-out while it slides back with an
// exponential one.
engine::FiniteTimeAction* moveOf(const engine::Node* node, ChangeAnimation animation,
                                 Direction direction) {
    const float shift = leavingShift(node, animation);
    if (direction == Direction::Leave) {
        return engine::EaseExponentialOut::create(engine::Spawn::create(
            engine::FadeTo::create(kMoveSeconds, 0),
            engine::MoveBy::create(kMoveSeconds, engine::Vec2(shift, 0)), nullptr));
    }
    // Undoes the offset of placeForEnter: a node set 400 to the right moves by -400 and a title
    // bar set 400 to the left by +400, so both end where they were built.
    return engine::Spawn::create(
        engine::EaseQuadraticActionOut::create(engine::FadeTo::create(kMoveSeconds, 255)),
        engine::EaseExponentialOut::create(
            engine::MoveBy::create(kMoveSeconds, engine::Vec2(-shift, 0))),
        nullptr);
}

// Plays the leave or enter animation of a screen's nodes; done runs once, after the move that
// ends the step (the contents node's fade, the first child's move, the last cell's, which starts
// last), or at once when there is nothing to move.
void animateChange(engine::Node* contents, ChangeAnimation animation, Direction direction,
                   const std::function<void()>& done) {
    if (animation == ChangeAnimation::Fade) {
        const uint8_t opacity = direction == Direction::Leave ? 0 : 255;
        contents->runAction(engine::Sequence::create(
            engine::EaseQuadraticActionOut::create(engine::FadeTo::create(kMoveSeconds, opacity)),
            engine::CallFunc::create(done), nullptr));
        return;
    }
    const std::vector<engine::Node*> nodes = movingNodes(contents, animation);
    if (nodes.empty()) {
        done();
        return;
    }
    const bool cells = animation == ChangeAnimation::Cells;
    // Children start together and last equally long, so the first can speak for all. Cells start
    // one after another, so the last ends last: of five cells it waits 4 * 2/30 = 0.27 s, and done
    // runs after about 0.47 s.
    const size_t ender = cells ? nodes.size() - 1 : 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        engine::Vector<engine::FiniteTimeAction*> steps;
        if (cells)
            steps.pushBack(engine::DelayTime::create(i * kCellDelaySeconds));
        steps.pushBack(moveOf(nodes[i], animation, direction));
        if (i == ender)
            steps.pushBack(engine::CallFunc::create(done));
        nodes[i]->runAction(engine::Sequence::create(steps));
    }
}

// Places the new screen's nodes where its enter animation starts.
void placeForEnter(engine::Node* contents, ChangeAnimation animation) {
    if (animation == ChangeAnimation::Fade) {
        contents->setOpacity(0);
        return;
    }
    // A fade may have left the contents node at opacity 0, and its opacity cascades: without this
    // reset the new screen's nodes would stay invisible however far they fade in themselves.
    contents->setOpacity(255);
    // Only the nodes present now are offset, while the enter animation moves those present when it
    // starts. A node added in between must be placed kChangeShift off its place by the screen
    // itself, or it ends 400 beside it.
    for (engine::Node* node : movingNodes(contents, animation)) {
        node->setOpacity(0);
        node->setPositionX(node->getPositionX() + leavingShift(node, animation));
    }
}

// True when the stage just played has an epilogue the player has not seen.
bool epiloguePending() {
    StoryData* epilogue =
        StoryData::create(GameManager::getInstance().getSelectedStageID(), StoryData::kEpilogue);
    // A stage for which create gives null counts as having no epilogue.
    return epilogue != nullptr && !epilogue->isSeen();
}

}  // namespace

MenuState MenuScene::resultScreenAfterQuest() {
    const GameManager& manager = GameManager::getInstance();
    // The order decides when both hold: with one gem won and a higher rank, the area clear is
    // chosen and the rank up is not.
    if (manager.getBattleGem() >= 1)
        return MenuState::Result_AreaClear;
    if (manager.getBattleResultRankUp())
        return MenuState::Result_RankUp;
    return MenuState::Result_Info;
}

engine::Scene* MenuScene::createScene(Flag flag) {
    engine::Scene* scene = engine::Scene::create();
    if (MenuScene* menu = MenuScene::create(flag))
        scene->addChild(menu);
    return scene;
}

MenuScene* MenuScene::create(Flag flag) {
    auto* menu = new MenuScene();
    return engine::finishCreate(menu, menu->init(flag));
}

MenuScene::~MenuScene() = default;

AutoreleaseObject<MenuStateBase*> MenuScene::getMenuState() const {
    return mMenuState;
}

bool MenuScene::init(Flag flag) {
    // The scene base's init also listens for touches, which reach this scene's touch handlers,
    // and resets the drawing levels and the window queue.
    if (!SceneBase::init())
        return false;
    if (!GameManager::getInstance().verifyDataSignature())
        return false;
    setName("MenuScene");

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
        onBackKey(keyCode, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // None tells changeState that there is no screen to leave, so the first change skips the leave
    // step.
    mState = MenuState::None;
    for (const char* texture : kMenuTextures)
        addRequiredTexture(texture);
    for (const char* plist : kMenuPlists)
        addRequiredPlist(plist);
    // The queue must be filled before this call, since an empty one continues at once. When the
    // cache already holds every texture, onMenuTexturesLoaded runs inside this call, before the
    // rest of init; it must not rely on anything set up further down.
    loadTextures([this, flag] { onMenuTexturesLoaded(flag); });

    for (const char* sound : kMenuSounds)
        SoundManager::getInstance().preloadEffect(sound, kMenuSoundGroup);
    // List screens remember their scroll positions only within one menu scene.
    GameManager::getInstance().clearScrollMaps();
    return true;
}

void MenuScene::onMenuTexturesLoaded(Flag flag) {
    // Both states are set before the contents node is laid out, because its position and size come
    // from the header and footer heights.
    mHeaderState = HeaderState::Full;
    mFooterState = FooterState::Full;
    createAndAddHeader();
    createAndAddFooter();
    // The doors and their cover are added before the contents node, which has the same local z
    // order of 0, so they draw behind it.
    createAndAddDoors();
    ss::ResourceManager::getInstance()->addData("m_effects.ssbp");

    engine::Node* contents = engine::Node::create();
    // Lets one opacity on this node fade the whole screen, which the Fade animation relies on.
    contents->setCascadeOpacityEnabled(true);
    contents->setLocalZOrder(0);
    contents->setTag(kContentsTag);
    addChild(contents);
    layOutContents();

    const bool epilogue = epiloguePending();
    MenuState first = MenuState::Home;
    switch (flag) {
        case Flag::FromLogin:
            mFirstLoadFlag = false;
            break;
        case Flag::FromQuestResult:
            mFirstLoadFlag = true;
            // Done without animation and before the first change is asked for, so the bars are not
            // seen sliding away.
            setFooterState(FooterState::Hidden, false);
            if (epilogue)
                setHeaderState(HeaderState::Hidden, false);
            first = epilogue ? MenuState::Story_Epilogue : resultScreenAfterQuest();
            break;
        case Flag::BattleShop:
            mFirstLoadFlag = false;
            setHeaderState(HeaderState::Hidden, false);
            setFooterState(FooterState::Hidden, false);
            first = MenuState::Shop_Gem;
            break;
        default:
            mFirstLoadFlag = true;
            break;
    }
    // Needs the contents node added above, for changeState refuses without it. mBattleShopFlag is
    // still false here, so the history of this first change is planned as for an ordinary menu.
    changeState(MenuStateHistory::Reset, first);

    // Set after the first change was asked for: its steps run later, so the gem shop's init
    // sees it.
    mBattleShopFlag = flag == Flag::BattleShop;
    if (!mBattleShopFlag && !epilogue)
        SoundManager::getInstance().playBackGroundMusic("bg_s00", true);

    // Fills in the values at once; the schedule alone would leave them unset for the first second.
    updateScene(0);
    schedule([this](float delta) { updateScene(delta); }, kHeaderRefreshSeconds,
             "MenuScene::updateScene");
}

void MenuScene::createAndAddDoors() {
    const engine::Size size = GameManager::getInstance().getSize();
    // A sprite without a picture, given a texture rect of the screen's size, draws as a plain
    // sheet. It starts fully transparent and stays so until a door animation darkens it.
    engine::Sprite* cover = engine::Sprite::create();
    cover->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    cover->setColor(engine::Color3B::BLACK);
    cover->setOpacity(0);
    cover->setPosition(size.width / 2, size.height / 2);
    cover->setTag(kCoverTag);
    addChild(cover);

    for (const int tag : {kLeftDoorTag, kRightDoorTag}) {
        engine::Sprite* door = engine::Sprite::createWithSpriteFrameName("mui100101_01.png");
        // Both doors use the same frame, so a missing one ends the loop at the first door: the
        // scene goes on with the cover but without doors.
        if (door == nullptr) {
            engine::log("MenuScene: no door picture");
            return;
        }
        // Anchored by its right edge at x = 360, the middle of the 720 wide layout, the unturned
        // door reaches to the left. The turn is about that same anchor, so the other one reaches
        // to the right.
        door->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        door->setPosition(PointM(360, size.height / 2));
        door->setScale(kDoorScale);
        // The right half is the same picture turned about the middle.
        door->setRotation(tag == kRightDoorTag ? 180 : 0);
        door->setTag(tag);
        addChild(door);
    }
}

engine::Node* MenuScene::getContentsSprite() const {
    return getChildByTag(kContentsTag);
}

void MenuScene::layOutContents() {
    engine::Node* contents = getContentsSprite();
    if (contents == nullptr)
        return;
    const engine::Size size = GameManager::getInstance().getSize();
    contents->setPosition(PointFM(0, getHeaderHeight()));
    // On a screen 1280 high with both bars full this gives 1280 - 176 - 320 = 784; with both
    // hidden it gives the whole 1280.
    contents->setContentSize(
        engine::Size(720, size.height - getHeaderHeight() - getFooterHeight()));
}

bool MenuScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    MenuStateBase* screen = mMenuState.get();
    return screen != nullptr && screen->onTouchBegan(touch);
}

void MenuScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (MenuStateBase* screen = mMenuState.get())
        screen->onTouchMoved(touch);
}

void MenuScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (MenuStateBase* screen = mMenuState.get())
        screen->onTouchEnded(touch);
}

void MenuScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

void MenuScene::onBackKey(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK || mChangingSceneFlag ||
        !mAlertDialogData.empty() || getChildByName(kDisablerName) != nullptr)
        return;
    if (MenuStateBase* screen = mMenuState.get())
        screen->goBack();
}

void MenuScene::changeState(MenuStateHistory history, MenuState number) {
    if (mChangingSceneFlag)
        return;
    engine::Node* contents = getContentsSprite();
    if (contents == nullptr) {
        engine::log("MenuScene: change to %d before the scene is built, refused",
                    static_cast<int>(number));
        return;
    }
    // The plan is only stored in mStateHistory once the checks below have passed, so a refused
    // change leaves the history as it was.
    const MenuHistoryChange change =
        planHistoryChange(mStateHistory, history, number, mBattleShopFlag);
    // Exit makes no new screen, so there is no number to check.
    if (change.operation != MenuStateHistory::Exit &&
        !MenuStateTable::getInstance().isKnown(change.shown)) {
        engine::log("MenuScene: screen %d has no class, change refused",
                    static_cast<int>(change.shown));
        return;
    }
    // Set before any step is queued: from here on a second changeState returns at once, until the
    // enter animation has ended or the change is abandoned.
    mChangingSceneFlag = true;
    mStateHistory = change.history;
    if (change.leavesBattleShop)
        GameManager::getInstance().setGameOverStep(kGameOverStepAfterShop);

    vlt::TransparentButton* blocker =
        vlt::TransparentButton::create(GameManager::getInstance().getSize());
    blocker->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    blocker->setPosition(engine::Vec2::ZERO);
    blocker->setLocalZOrder(kBlockerLocalZ);
    blocker->setName(kChangeBlockerName);
    addChild(blocker);

    // A list that is still coasting would go on moving its container while the cells slide.
    if (auto* list = dynamic_cast<MyScrollView*>(contents->getChildByTag(kScrollViewTag)))
        list->stopScroll();

    const bool exit = change.operation == MenuStateHistory::Exit;
    const MenuState shown = change.shown;
    // Ends the change without the new screen and goes back to the one before it.
    auto abandon = [this](vlt::TaskList* list) {
        removeChildByName(kChangeBlockerName);
        mChangingSceneFlag = false;
        changeState(MenuStateHistory::Back, MenuState::None);
        list->endAllTasks();
    };

    vlt::TaskList* list = vlt::TaskList::create();
    if (mState != MenuState::None) {
        // After an abandoned change the holder may be empty although mState is not None, hence the
        // null check. A screen whose beforeLoad failed does get afterFunc and destroy on the way
        // back, although its initScene and beforeFunc never ran.
        list->addTask(engine::CallFunc::create([this, list] {
            if (MenuStateBase* old = mMenuState.get())
                old->afterFunc();
            // In the battle shop a screen leaves by fading as a whole, whatever its number; it
            // still enters with the animation of its number.
            const ChangeAnimation animation =
                mBattleShopFlag ? ChangeAnimation::Fade : animationOf(mState);
            animateChange(getContentsSprite(), animation, Direction::Leave,
                          [list] { list->endTask(); });
        }));
    }
    list->addTask(engine::CallFunc::create([this, list, exit] {
        // The holder keeps the old screen until setState, which cannot run before the
        // continuation has returned; the continuation holds no reference, so that a screen
        // keeping it does not keep itself alive.
        MenuStateBase* old = mState != MenuState::None ? mMenuState.get() : nullptr;
        auto finish = [list, old, exit] {
            if (old != nullptr)
                old->destroy();
            // For Exit the list ends here, after the old screen's afterLoad and destroy, and
            // setState is not reached.
            if (exit) {
                list->endAllTasks();
            } else {
                list->endTask();
            }
        };
        if (old != nullptr && old->isAfterLoadRequired()) {
            // The result of afterLoad is ignored: a failure there does not keep the old screen.
            old->afterLoad([finish](bool) { finish(); });
        } else {
            finish();
        }
    }));
    list->addTask(engine::CallFunc::create([this, list, shown, abandon] {
        setState(shown);
        // The scene has been popped, so the later steps are dropped; the change flag and the
        // blocker stay as they are, and this scene takes no further change.
        if (mState == MenuState::PopScene) {
            list->endAllTasks();
            return;
        }
        if (mMenuState.isNull()) {
            abandon(list);
            return;
        }
        // Done in the same step that makes the screen, so that its nodes are not drawn in place
        // while the loads of the next steps run.
        placeForEnter(getContentsSprite(), animationOf(mState));
        list->endTask();
    }));
    list->addTask(engine::CallFunc::create([this, list] {
        mLoadedTextureCount = 0;
        // The loads run alongside beforeLoad, and the step after that waits for both. The queue
        // has to be complete by now: a file merely queued during beforeLoad would raise the size
        // being waited for without ever being loaded or counted.
        if (!mRequiredTextures.empty()) {
            createAndAddIndicator();
            startTextureLoads([this] { ++mLoadedTextureCount; });
        }
        list->endTask();
    }));
    list->addTask(engine::CallFunc::create([this, list] {
        // Cleared for each change, because a screen without a beforeLoad never writes it and would
        // otherwise inherit the last failure.
        mBeforeLoadFailed = false;
        MenuStateBase* screen = mMenuState.get();
        if (!screen->isBeforeLoadRequired()) {
            list->endTask();
            return;
        }
        screen->beforeLoad([this, list](bool failed) {
            mBeforeLoadFailed = failed;
            list->endTask();
        });
    }));
    list->addTask(engine::CallFunc::create([this, list, abandon] {
        auto proceed = [this, list, abandon] {
            if (mBeforeLoadFailed) {
                abandon(list);
            } else {
                list->endTask();
            }
        };
        // Textures are waited for even when beforeLoad has failed, so that finishTextureLoad
        // removes the indicator and empties the queue before the change is abandoned.
        if (mRequiredTextures.empty()) {
            proceed();
            return;
        }
        // Polls each frame because the completions only raise the counter: with three files queued
        // it waits through counts 0 to 2 and goes on at 3. The sprite-frame lists are added here,
        // so a screen can count on newly queued frames only from initScene on.
        addChild(vlt::Task::create([this, proceed](vlt::Task* task, float) {
            if (mLoadedTextureCount < static_cast<int32_t>(mRequiredTextures.size()))
                return;
            finishTextureLoad();
            proceed();
            task->removeFromParent();
        }));
    }));
    list->addTask(engine::CallFunc::create([this, list] {
        // Runs before the moving nodes are collected, so what initScene adds to the contents node
        // takes part in the enter animation too.
        mMenuState->initScene();
        animateChange(getContentsSprite(), animationOf(mState), Direction::Enter, [this, list] {
            // The change flag is still set here, so a changeState called directly from beforeFunc
            // is refused.
            mMenuState->beforeFunc();
            mChangingSceneFlag = false;
            removeChildByName(kChangeBlockerName);
            list->endTask();
        });
    }));
    list->runTask(this);
}

void MenuScene::setState(MenuState number) {
    // A sort window holder hangs in the contents node, which outlives the screens, so it is taken
    // out before the next screen builds there.
    if (engine::Node* contents = getContentsSprite())
        vlt::SpriteUtils::removeFromParent(contents->getChildByTag(kSortWindowHolderTag));
    // Set before the screen is made, so a screen that asks for the state while it is being built
    // gets its own number. It also stays set when the making fails.
    mState = number;
    if (number == MenuState::PopScene) {
        engine::Director::getInstance()->popScene();
        return;
    }
    const MenuStateTable& table = MenuStateTable::getInstance();
    if (!table.hasScreen(number)) {
        engine::log("MenuScene: screen %d has no class", static_cast<int>(number));
        return;
    }
    // A screen that cannot be made leaves the holder empty: the old screen has been destroyed.
    MenuStateBase* screen = table.create(number, this);
    if (screen == nullptr)
        engine::log("MenuScene: screen %d could not be made", static_cast<int>(number));
    mMenuState = screen;
}

// Duplicates are kept: each entry is requested and counted on its own, so the counter still
// reaches the queue's size.
void MenuScene::addRequiredTexture(const std::string& file) {
    mRequiredTextures.push_back(file);
}

void MenuScene::addRequiredPlist(const std::string& file) {
    mRequiredPlists.push_back(file);
}

void MenuScene::startTextureLoads(const std::function<void()>& onEachCompletion) {
    // A texture the cache already holds completes inside addImageAsync, which may end the load
    // and empty the queue: walk a copy.
    const std::vector<std::string> files = mRequiredTextures;
    std::weak_ptr<bool> alive = mAlive;
    for (const std::string& file : files) {
        engine::TextureCache::getInstance()->addImageAsync(
            file, [alive, file, onEachCompletion](engine::Texture2D* texture) {
                // The callers' callbacks hold the scene as a bare pointer, so this test has to
                // come before any use of them.
                if (alive.expired())
                    return;
                // A failed load counts too, so that the change does not wait for ever.
                if (texture == nullptr)
                    engine::log("MenuScene: the texture \"%s\" could not be loaded", file.c_str());
                onEachCompletion();
            });
    }
}

void MenuScene::finishTextureLoad() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The frames refer to the textures, so the lists are added only once every queued texture has
    // reported back.
    for (const std::string& plist : mRequiredPlists)
        cache->addSpriteFramesWithFile(plist);
    removeIndicator();
    mRequiredTextures.clear();
}

// Shares the queue and the counter with the load of a screen change, so the two must not overlap:
// each resets the count the other waits on.
void MenuScene::loadTextures(const std::function<void()>& continuation) {
    if (mRequiredTextures.empty()) {
        continuation();
        return;
    }
    mLoadedTextureCount = 0;
    // Comes before the loads start, because cached textures can complete inside startTextureLoads
    // and finishTextureLoad then already removes the indicator.
    createAndAddIndicator();
    startTextureLoads([this, continuation] {
        ++mLoadedTextureCount;
        // Only the last completion goes on: with the menu's five textures, counts 1 to 4 return
        // here. The queue is emptied before the continuation runs, so that may queue and load
        // anew.
        if (mLoadedTextureCount != static_cast<int32_t>(mRequiredTextures.size()))
            return;
        finishTextureLoad();
        continuation();
    });
}
