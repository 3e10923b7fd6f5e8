/*
 * Swaps numbered sub-screens behind a curtain and looks after what a swap needs. changeLocalScene
 * edits the history first, then runs a task list that tears down the old sub-screen, makes the new
 * one current, waits for its textures and builds it; mChangingSceneFlag turns other changes away
 * meanwhile. Texture completions raise a counter, which is compared with the size of the recorded
 * map to tell when loading is over. The touch blocker and the indicator are counted and borrow
 * drawing levels from GZOrderManager, so adds and removes must pair up.
 */
#include "app/SceneBase.h"

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "app/TextureManager.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "framework/TaskList.h"
#include "ui/AlertWindow.h"
#include "ui/ColorButton.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

#include <algorithm>

namespace {

// Just under 1001, where init restarts the drawing levels, so that an indicator raised during a
// change shows above the black curtain.
constexpr float kCurtainLevel = 1000;
constexpr float kCurtainFadeSeconds = 1.0f / 3;
constexpr float kContentWidth = 720;
constexpr uint8_t kDimOpacity = 100;

// A black full-screen button that swallows every touch, anchored at the bottom-left corner.
vlt::ColorButton* createScreenCover() {
    vlt::ColorButton* cover =
        vlt::ColorButton::create(GameManager::getInstance().getSize(), engine::Color3B::BLACK, 0);
    if (cover == nullptr)
        return nullptr;
    cover->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    cover->setPosition(engine::Vec2::ZERO);
    return cover;
}

// The curtain's fade to opacity, with the change's easing, or null when the sub-screen is not
// animated.
engine::FiniteTimeAction* curtainFade(bool animated, uint8_t opacity) {
    // Without a fade the curtain keeps the opacity it has: clear if the old sub-screen was not
    // animated, black if it was, until it is removed.
    if (!animated)
        return nullptr;
    return engine::EaseQuadraticActionOut::create(
        engine::FadeTo::create(kCurtainFadeSeconds, opacity));
}

// Null steps are left out, so an unanimated change uses the same sequence and still reaches its
// callback.
engine::Sequence* sequenceOf(std::initializer_list<engine::FiniteTimeAction*> actions) {
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (engine::FiniteTimeAction* action : actions) {
        if (action != nullptr)
            steps.pushBack(action);
    }
    return engine::Sequence::create(steps);
}

// Whether the history allows the operation; the scene classes never break these limits.
bool historyAllows(const std::vector<int32_t>& history, QueueFlag flag, int32_t number) {
    switch (flag) {
        case QueueFlag::Back:
            // Dropping the top must leave an entry to show, hence at least two.
            if (number == 0)
                return history.size() >= 2;
            // The top is left out of the search because Back drops it first. With {1, 2, 3}, Back
            // to 2 is allowed and Back to 3 is refused; with {3, 1, 3}, Back to 3 is allowed and
            // ends at the oldest entry. The size test comes first because end() - 1 is not valid
            // on an empty history.
            return history.size() >= 2 &&
                   std::find(history.begin(), history.end() - 1, number) != history.end() - 1;
        case QueueFlag::Reset:
            // Reset to 0 shows the oldest entry, so there must be one; a given number needs no
            // history.
            return number != 0 || !history.empty();
        case QueueFlag::Replace:
            return !history.empty();
        default:
            return true;
    }
}

}  // namespace

SceneBase* SceneBase::create() {
    auto* scene = new SceneBase();
    return engine::finishCreate(scene, scene->init());
}

SceneBase::~SceneBase() = default;

void SceneBase::addTouchListener() {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    // The lambdas call the virtual handlers, so a scene class that overrides one gets the touch
    // without registering a listener of its own.
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

bool SceneBase::init() {
    if (!engine::Layer::init())
        return false;
    mLocalSceneNumber = 0;
    mChangingSceneFlag = false;
    mOptionalTextureCount = 0;
    mDisablerCount = 0;
    mIndicatorCount = 0;

    addTouchListener();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
        onKeyReleased(keyCode, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // Both are shared singletons: whatever levels and windows an earlier scene left in them are
    // dropped here.
    GZOrderManager::getInstance().init();
    WindowQueue::getInstance().init();
    return true;
}

bool SceneBase::onTouchBegan(engine::Touch* touch, engine::Event*) {
    LocalSceneBase* current = mLocalScene.get();
    return current != nullptr && current->onTouchBegan(touch);
}

void SceneBase::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (LocalSceneBase* current = mLocalScene.get())
        current->onTouchMoved(touch);
}

void SceneBase::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (LocalSceneBase* current = mLocalScene.get())
        current->onTouchEnded(touch);
}

void SceneBase::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // Goes through the virtual onTouchEnded, so a scene class's override of it sees cancelled
    // touches as well.
    if (!mLocalScene.isNull())
        onTouchEnded(touch, event);
}

bool SceneBase::isBackKeyBlocked() const {
    // Looks for the blocker's node rather than its count, since the node is what stops touches.
    return mChangingSceneFlag || getChildByName(kDisablerName) != nullptr;
}

void SceneBase::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK || isBackKeyBlocked())
        return;
    if (LocalSceneBase* current = mLocalScene.get())
        current->goBack();
}

void SceneBase::setLocalScene(int32_t number) {
    mLocalSceneNumber = number;
}

bool SceneBase::getChangingSceneFlag() const {
    return mChangingSceneFlag;
}

// Call this after historyAllows has agreed: pop_back, back and front have no checks of their own,
// and the Back loop relies on finding the number. From {1, 2, 3, 4}, Back 2 drops 4 and then 3 and
// returns 2; Back 0 returns 3; Reset 0 leaves {1}; Reset 7 leaves {7}.
int32_t SceneBase::applyHistory(QueueFlag flag, int32_t number) {
    switch (flag) {
        case QueueFlag::Push:
            mHistory.push_back(number);
            return number;
        case QueueFlag::Back:
            // The top goes before the search, so going back to the number now shown finds its
            // earlier entry instead of stopping at once.
            mHistory.pop_back();
            if (number != 0) {
                while (mHistory.back() != number)
                    mHistory.pop_back();
            }
            return mHistory.back();
        case QueueFlag::Reset: {
            // Read before assign, which overwrites the entries.
            const int32_t shown = number == 0 ? mHistory.front() : number;
            mHistory.assign(1, shown);
            return shown;
        }
        case QueueFlag::Replace:
            mHistory.back() = number;
            return number;
        // Leave ends up here: the history stays as it is and the number passes through.
        default:
            return number;
    }
}

void SceneBase::changeLocalScene(QueueFlag flag, int32_t number) {
    if (mChangingSceneFlag)
        return;
    // The check and the making of the curtain come before the flag and the history are touched, so
    // a dropped change leaves no trace and a later one can still run.
    if (!historyAllows(mHistory, flag, number)) {
        engine::log("SceneBase: change %d to %d dropped: the history does not allow it",
                    static_cast<int>(flag), static_cast<int>(number));
        return;
    }
    vlt::ColorButton* curtain = createScreenCover();
    if (curtain == nullptr) {
        engine::log("SceneBase: no curtain; change to %d dropped", static_cast<int>(number));
        return;
    }
    mChangingSceneFlag = true;
    const int32_t shown = applyHistory(flag, number);
    curtain->setGlobalZOrder(kCurtainLevel);
    addChild(curtain);

    vlt::TaskList* list = vlt::TaskList::create();
    // Number 0 means that no sub-screen has been current yet, so there is nothing to tear down and
    // the curtain starts out black.
    if (mLocalSceneNumber != 0) {
        list->addTask(engine::CallFunc::create([this, list, curtain, flag] {
            LocalSceneBase* old = mLocalScene.get();
            if (old != nullptr)
                old->afterFunc(flag);
            // Asked after afterFunc, so that hook can still switch the fade on or off with
            // setAnimated.
            const bool animated = old != nullptr && old->getAnimated();
            // The task ends from the last step of the sequence, which keeps the old sub-screen in
            // place until the curtain has finished fading in.
            curtain->runAction(sequenceOf({curtainFade(animated, 255),
                                           engine::CallFunc::create([list] { list->endTask(); })}));
        }));
        list->addTask(engine::CallFunc::create([this, list, flag] {
            // The holder keeps the old sub-screen until setLocalScene, which cannot run before
            // the continuation has returned. The continuation holds no reference: a sub-screen
            // that keeps it would otherwise keep itself alive.
            LocalSceneBase* old = mLocalScene.get();
            if (old == nullptr) {
                list->endTask();
                return;
            }
            old->afterLoad(flag, [list, old, flag] {
                list->endTask();
                old->destroy(flag);
            });
        }));
        list->addTask(engine::CallFunc::create([list, flag] {
            // The remaining tasks would bring in a new sub-screen. Ending the list here keeps the
            // curtain up and mChangingSceneFlag set, so no other change and no back key gets
            // through while the scene itself is being replaced.
            if (flag == QueueFlag::Leave) {
                list->endAllTasks();
            } else {
                list->endTask();
            }
        }));
    } else {
        curtain->setOpacity(255);
    }

    list->addTask(engine::CallFunc::create([this, list, shown] {
        setLocalScene(shown);
        // Tested after setLocalScene, so textures that the new sub-screen records while it is
        // being made load with this change.
        if (!mRequiredTextures.empty()) {
            createAndAddIndicator();
            mRequiredTextureCount = 0;
            // No callback: the completions just count, and a later task polls the count. This task
            // ends at once, so the loads run while beforeLoad does its own work.
            startRequiredLoads(nullptr);
        }
        list->endTask();
    }));
    list->addTask(engine::CallFunc::create([this, list] {
        // Cleared first, so a request left by an earlier change cannot send this one back.
        mGoBackRequest = false;
        LocalSceneBase* current = mLocalScene.get();
        if (current == nullptr) {
            list->endTask();
            return;
        }
        // The list stands still until the continuation is called, which may be much later, for
        // instance when a server has answered.
        current->beforeLoad([this, list](bool goBack) {
            mGoBackRequest = goBack;
            list->endTask();
        });
    }));
    list->addTask(engine::CallFunc::create([this, list, curtain] {
        auto proceed = [this, list, curtain] {
            if (mGoBackRequest && historyAllows(mHistory, QueueFlag::Back, 0)) {
                // The flag must fall first, or the nested changeLocalScene would return at its
                // opening test. That change brings its own curtain, so this one goes. Example: a
                // Push of 3 on {1, 2} made {1, 2, 3}; the request takes it back to {1, 2} and
                // shows 2. The refused sub-screen then gets afterFunc, afterLoad and destroy
                // without having had initScene, so those hooks must not rely on it.
                mChangingSceneFlag = false;
                curtain->removeFromParent();
                changeLocalScene(QueueFlag::Back, 0);
                list->endAllTasks();
                return;
            }
            // With nothing to go back to, the sub-screen is shown as a plain change shows it,
            // rather than left current without its initScene and beforeFunc.
            if (mGoBackRequest) {
                engine::log(
                    "SceneBase: sub-screen %d asked to go back on a one-entry history; "
                    "shown instead",
                    static_cast<int>(mLocalSceneNumber));
            }
            list->endTask();
        };
        if (mRequiredTextures.empty()) {
            proceed();
            return;
        }
        addChild(vlt::Task::create([this, proceed](vlt::Task* task, float) {
            // Failed loads are in the count, so it still reaches the size. addRequiredTexture
            // alone starts no load: a name recorded after the loads have begun raises the target
            // but not the count, so names must be in by the end of setLocalScene.
            if (mRequiredTextureCount < static_cast<int32_t>(mRequiredTextures.size()))
                return;
            // Done before proceed, because initScene may need the sprite frames, and a nested
            // change back must find the required set empty or it would load it again.
            finishRequiredLoad();
            proceed();
            task->removeFromParent();
        }));
    }));
    list->addTask(engine::CallFunc::create([this, list, curtain] {
        LocalSceneBase* current = mLocalScene.get();
        if (current != nullptr)
            current->initScene();
        // Asked after initScene, so the sub-screen can still choose its fade while it builds.
        const bool animated = current != nullptr && current->getAnimated();
        curtain->runAction(
            sequenceOf({curtainFade(animated, 0), engine::CallFunc::create([this, list] {
                            // Lowered before beforeFunc, so that hook may itself start the next
                            // change; with the flag still up, that change would be dropped.
                            mChangingSceneFlag = false;
                            if (LocalSceneBase* shownScene = mLocalScene.get())
                                shownScene->beforeFunc();
                            list->endTask();
                        }),
                        engine::RemoveSelf::create()}));
    }));
    list->runTask(this);
}

void SceneBase::createAndAddContentRoot() {
    const engine::Size size = GameManager::getInstance().getSize();
    engine::Node* root = engine::Node::create();
    root->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // Lets a fade of the root carry over to the nodes that the sub-screens build under it.
    root->setCascadeOpacityEnabled(true);
    root->setContentSize(engine::Size(kContentWidth, size.height));
    // On a screen 1280 wide the root starts at x = 280. On one 640 wide it starts at -40, so 40
    // points are cut off on either side.
    root->setPosition((size.width - kContentWidth) / 2, 0);
    addChild(root);
    mContentRoot = root;
}

void SceneBase::addRequiredTexture(const std::string& name, int32_t group) {
    mRequiredTextures[name] = group;
}

void SceneBase::addRequiredPlist(const std::string& name, int32_t group) {
    mRequiredPlists[name] = group;
}

void SceneBase::startRequiredLoads(const std::function<void()>& onEachCompletion) {
    // A texture the cache already holds completes inside addImageAsync and may end the load,
    // emptying the map: walk a copy of the names.
    std::vector<std::string> names;
    for (const auto& entry : mRequiredTextures)
        names.push_back(entry.first);
    // The raw this in the callback may outlive the scene base; the weak pointer is tested before
    // this is used.
    std::weak_ptr<bool> alive = mAlive;
    for (const std::string& name : names) {
        engine::TextureCache::getInstance()->addImageAsync(
            name, [this, alive, name, onEachCompletion](engine::Texture2D* texture) {
                if (alive.expired())
                    return;
                // Counted before the callback runs, because loadTextures compares the count inside
                // it and would otherwise miss the last completion.
                countRequiredTexture(name, texture);
                if (onEachCompletion)
                    onEachCompletion();
            });
    }
}

void SceneBase::countRequiredTexture(const std::string& name, engine::Texture2D* texture) {
    // A failed load counts too, so that the curtain and the indicator do not stay for ever.
    ++mRequiredTextureCount;
    if (texture == nullptr) {
        engine::log("SceneBase: the texture \"%s\" could not be loaded", name.c_str());
        return;
    }
    // The group is read now, not when the load began, so a name recorded again meanwhile is
    // registered under its newer group.
    auto entry = mRequiredTextures.find(name);
    if (entry != mRequiredTextures.end())
        TextureManager::getInstance().addTexture(name, entry->second);
}

void SceneBase::addPlists(const TextureGroups& plists) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& entry : plists) {
        cache->addSpriteFramesWithFile(entry.first);
        // A list that did not load is not registered, so its group does not hold a name with no
        // frames behind it.
        if (cache->isSpriteFramesWithFileLoaded(entry.first))
            TextureManager::getInstance().addPlist(entry.first, entry.second);
    }
}

void SceneBase::finishRequiredLoad() {
    addPlists(mRequiredPlists);
    removeIndicator();
    mRequiredTextureCount = 0;
    // Emptied together with the count, so the next change or loadTextures starts from zero.
    mRequiredTextures.clear();
    mRequiredPlists.clear();
}

void SceneBase::loadTextures(const std::function<void()>& continuation) {
    if (mRequiredTextures.empty()) {
        if (continuation)
            continuation();
        return;
    }
    // The indicator and the zero count must be in place before the loads start: cached textures
    // complete inside startRequiredLoads, and the last of them takes the indicator down again.
    createAndAddIndicator();
    mRequiredTextureCount = 0;
    startRequiredLoads([this, continuation] {
        // Runs at each completion and passes at the last: with three textures the counts 1 and 2
        // return here and 3 goes on.
        if (mRequiredTextureCount != static_cast<int32_t>(mRequiredTextures.size()))
            return;
        // The set is forgotten before the continuation runs, so the continuation may record new
        // textures and call loadTextures again.
        finishRequiredLoad();
        if (continuation)
            continuation();
    });
}

// Unlike the required ones, these load without the indicator and hold nothing up; the caller asks
// isOptionalTextureLoaded and then calls loadOptionalData.
void SceneBase::addOptionalTexture(const std::string& name, int32_t group) {
    mOptionalTextures[name] = group;
    std::weak_ptr<bool> alive = mAlive;
    engine::TextureCache::getInstance()->addImageAsync(
        name, [this, alive, name, group](engine::Texture2D* texture) {
            if (alive.expired())
                return;
            // Failures count too, or one missing file would keep isOptionalTextureLoaded false.
            ++mOptionalTextureCount;
            if (texture == nullptr) {
                engine::log("SceneBase: the texture \"%s\" could not be loaded", name.c_str());
                return;
            }
            TextureManager::getInstance().addTexture(name, group);
        });
}

void SceneBase::addOptionalPlist(const std::string& name, int32_t group) {
    mOptionalPlists[name] = group;
}

bool SceneBase::isOptionalTextureExists() const {
    return !mOptionalTextures.empty();
}

bool SceneBase::isOptionalTextureLoaded() const {
    return mOptionalTextureCount >= static_cast<int32_t>(mOptionalTextures.size());
}

void SceneBase::loadOptionalData() {
    addPlists(mOptionalPlists);
    // A completion arriving after this reset would count towards the next set, which is why the
    // textures must be in before the call.
    mOptionalTextureCount = 0;
    mOptionalTextures.clear();
    mOptionalPlists.clear();
}

void SceneBase::createAndAddDisabler(bool dim) {
    if (mDisablerCount == 0) {
        // The level is taken even if the node cannot be made: every removal gives one back.
        const float level = GZOrderManager::getInstance().pushBack();
        if (vlt::ColorButton* disabler = createScreenCover()) {
            disabler->setGlobalZOrder(level);
            disabler->setName(kDisablerName);
            addChild(disabler);
        }
    }
    // Looked up by name, since the blocker may belong to an earlier holder. A later call without
    // dim does not lighten it.
    if (dim) {
        if (engine::Node* disabler = getChildByName(kDisablerName))
            disabler->setOpacity(kDimOpacity);
    }
    ++mDisablerCount;
}

void SceneBase::removeDisabler() {
    // A surplus removal stops here; going on would give back a level that the blocker does not
    // hold.
    if (mDisablerCount <= 0)
        return;
    --mDisablerCount;
    // Other holders remain: after three adds, the first two removals end here and the third takes
    // the node away and returns the level.
    if (mDisablerCount > 0)
        return;
    if (engine::Node* disabler = getChildByName(kDisablerName))
        disabler->removeFromParent();
    GZOrderManager::getInstance().popBack();
}

void SceneBase::createAndAddIndicator() {
    // The blocker takes its level first, so the indicator's later one lies above it.
    createAndAddDisabler(false);
    if (mIndicatorCount == 0) {
        // The data must be registered before setData asks for it by name.
        ss::ResourceManager::getInstance()->addData("nowloading.ssbp");
        ss::Player* indicator = ss::Player::create();
        // Taken even when the player could not be made, because removeIndicator returns a level
        // whenever its count falls to zero.
        const float level = GZOrderManager::getInstance().pushBack();
        if (indicator != nullptr) {
            indicator->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            indicator->setData("nowloading");
            indicator->setGlobalZOrder(level);
            indicator->setName(kIndicatorName);
            const engine::Size size = GameManager::getInstance().getSize();
            indicator->setPosition(size.width / 2, size.height / 2);
            indicator->play("nl0101", 0, 0);
            addChild(indicator);
        }
    }
    ++mIndicatorCount;
}

void SceneBase::removeIndicator() {
    if (mIndicatorCount > 0) {
        --mIndicatorCount;
        if (mIndicatorCount == 0) {
            if (engine::Node* indicator = getChildByName(kIndicatorName))
                indicator->removeFromParent();
            GZOrderManager::getInstance().popBack();
        }
    }
    // The blocker goes last, so the levels are given back in the reverse of the order in which
    // they were taken.
    removeDisabler();
}

void SceneBase::openRetryWindow(const std::vector<std::string>& labels,
                                const std::function<void(int index)>& afterClose) {
    // The window needs its level when it is created, so the level is taken first and handed back
    // below if creation fails.
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window =
        AlertWindow::create("", vlt::LocalizeString::getInstance()->get("retry_request"), labels,
                            level, [afterClose](WindowBase*, int index) {
                                // The answer is acted on once the window has closed, so a request
                                // sent again does not start with the old window still up.
                                WindowQueue::getInstance().closeCurrentWindow(
                                    [afterClose, index] { afterClose(index); });
                            });
    if (window == nullptr) {
        engine::log("SceneBase: the retry window could not be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, this, engine::Vec2(size.width / 2, size.height / 2));
}

void SceneBase::createAndAddRetryWindow() {
    // With a single label there is one answer, so the index is ignored.
    openRetryWindow({vlt::LocalizeString::getInstance()->get("ok")},
                    [](int) { GameManager::getInstance().retryRequest(); });
}

void SceneBase::createAndAddRetryYesNoWindow(const std::function<void()>& onNo) {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    openRetryWindow({texts->get("yes"), texts->get("no")}, [onNo](int index) {
        // The index follows the order of the labels: 0 is yes, and any other value counts as no.
        // An empty onNo just lets the window close.
        if (index == 0) {
            GameManager::getInstance().retryRequest();
        } else if (onNo) {
            onNo();
        }
    });
}
