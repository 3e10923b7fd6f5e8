/*
 * Carries a battle from its last blow to the next scene, along one path for a clear and one for a
 * defeat. The clear is a chain of callbacks: effect, tip, black curtain, request, then a task that
 * waits for the answer and opens the menu. The defeat is driven by a step number in GameManager. A
 * task reads that number on every run, while the effect's end callback, the windows and the
 * curtain move it on. Both paths share the curtain, the tip window and takeAnswer, and a request
 * must be sent before its answer is polled.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleNodes.h"
#include "battle/BattleTips.h"
#include "battle/BattleWindow.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "framework/LocalizeString.h"
#include "framework/Math.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "framework/TaskList.h"
#include "menu/MenuScene.h"
#include "platform/EventTracking.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/WindowQueue.h"

namespace {

// The stage-clear tip draws at a fixed level, above the board and the header strip.
constexpr float kStageClearTipLevel = 131;
// The highest of the levels fixed here, so the black covers the tip and the effects.
constexpr float kCurtainLevel = 139;
constexpr float kClearEffectLevel = 16;
constexpr float kGameOverEffectLevel = 15;
constexpr float kHeartBurstLevel = 123;
constexpr float kKnockOutFlashLevel = 20;
// Reviving costs 100 gems, which the server takes.
constexpr int32_t kReviveGems = 100;

// The game-over steps the game manager keeps for the battle and the gem shop.
constexpr int32_t kGameOverEntered = 0;
// The task has no case for this step: it idles until the end callback of the game-over effect sets
// the offer.
constexpr int32_t kGameOverAnimating = 1;
// Reached from the end of the effect, and again on the way back from the gem shop.
constexpr int32_t kGameOverOfferRevive = 2;
// Also idle in the task, so the offer is not opened a second time while its windows are up.
constexpr int32_t kGameOverReviveShown = 3;
// Set right after either request goes out; the task then polls until one of the two answers is
// taken.
constexpr int32_t kGameOverWaitingAnswer = 4;

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

vlt::Math& math() {
    return vlt::Singleton<vlt::Math>::getInstance();
}

// The middle of the enemies' half of the screen.
engine::Vec2 effectPosition() {
    const float height = GameManager::getInstance().getSize().height;
    // For a height of 1280 the y passed is (1280 - 508) / 2 + 508 = 894, halfway between 508 and
    // the top edge.
    return PointM(360, (height - 508) / 2 + 508);
}

// The player comes back without a parent and without an animation: the caller adds it to a node
// and calls play.
ss::Player* effectPlayer(const engine::Vec2& position, float level) {
    ss::Player* player = ss::Player::create();
    player->setData("effects2");
    player->setPosition(position);
    player->setGlobalZOrder(level);
    return player;
}

bool isKnockOutItem(BattleItem item) {
    return item == BattleItem::BombS || item == BattleItem::BombL || item == BattleItem::SirenaS ||
           item == BattleItem::SirenaL;
}

}  // namespace

// Shared by the end flows.

void BattleScene::fadeToBlack(const std::function<void()>& then) {
    // The curtain is not removed afterwards. It stays opaque over the scene while the request
    // started by the callback is under way.
    const engine::Size size = GameManager::getInstance().getSize();
    engine::Sprite* curtain = engine::Sprite::create();
    curtain->setName("BattleScene/end_curtain");
    curtain->setColor(engine::Color3B::BLACK);
    curtain->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    curtain->setPosition(engine::Vec2::ZERO);
    // The sprite has no image, so this rectangle is what gives it the size of the screen.
    curtain->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    curtain->setGlobalZOrder(kCurtainLevel);
    // Starting clear lets the half-second fade run from nothing to full black.
    curtain->setOpacity(0);
    addChild(curtain);
    curtain->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 255),
                                                engine::CallFunc::create(then), nullptr));
}

// Returns false when there is no tip for the option or the window could not be made. In that case
// onOk will not run, so the caller has to carry on by itself. The window does not close itself on
// OK either: onOk must do that.
bool BattleScene::queueTip(int32_t option, float z, const std::function<void()>& onOk) {
    const std::vector<BattleTip> tips = BattleTips::read(option);
    if (tips.empty())
        return false;
    // Both ends of the range can come up, hence the minus one: three tips ask for 0 to 2. The
    // empty list has already returned above, so the range is not reversed.
    const BattleTip& tip =
        tips[static_cast<size_t>(math().rand(0, static_cast<int32_t>(tips.size()) - 1))];
    BattleWindow* window = BattleWindow::create(tip.title, tip.message, {text("ok")}, z,
                                                [onOk](WindowBase*, int) { onOk(); });
    if (window == nullptr)
        return false;
    WindowQueue::getInstance().add(window, this, PointM(360, 254));
    return true;
}

// True means an answer to this very request has arrived with code 0. False covers the rest:
// nothing there yet, a code that checkResultCode turned down, or a code that led to the retry
// window. The polling tasks simply return on false and ask again on their next run.
bool BattleScene::takeAnswer(const std::string& apiName, json11::Json& answer) {
    GameManager& game = GameManager::getInstance();
    if (!game.isResponseData(apiName))
        return false;
    answer = game.getAPIClient().GetResponseData();
    // A missing or non-numeric result_code reads as 0 here, the same as success.
    const int32_t code = answer["result_code"].int_value();
    if (!checkResultCode(code))
        return false;
    // A code that passed checkResultCode but is not 0 still counts as a failure, and the player is
    // offered a retry.
    if (code != 0) {
        createAndAddRetryWindow();
        return false;
    }
    return true;
}

// Stage clear.

int32_t BattleScene::getChainAverage(int32_t totalChainCount, int32_t totalAttackCount) {
    // Without an attack there is nothing to divide by, and the average is reported as 0.
    if (totalAttackCount < 1)
        return 0;
    const float average =
        static_cast<float>(totalChainCount) / static_cast<float>(totalAttackCount);
    // Adding 0.5 before the cut rounds to the nearest whole number: 7 chains in 2 attacks give 3.5
    // and become 4, while 10 in 3 give 3.33 and become 3.
    return static_cast<int32_t>(static_cast<double>(average) + 0.5);
}

json11::Json BattleScene::getQuestResultRequest() const {
    const GameManager& game = GameManager::getInstance();
    // The attack count goes out as turn_count and is also the divisor of chain_average. The
    // no-damage entry is the reverse of mDamageFlag, which playerDamageHP sets on any enemy hit,
    // whatever the amount.
    return json11::Json::object{
        {"area_data_id", game.getSelectedAreaID()},
        {"stage_data_id", game.getSelectedStageID()},
        {"stock_skill_count", mTotalStockSkillCount},
        {"finish_skill_count", mTotalFinishSkillCount},
        {"chain_max", mMaxChainCount},
        {"chain_average", getChainAverage(mTotalChainCount, mTotalAttackCount)},
        {"magic_count", mTotalMagicSquareCount},
        {"chains", json11::Json::array{0}},
        {"is_no_damage", !mDamageFlag},
        {"turn_count", mTotalAttackCount},
    };
}

void BattleScene::stageClear_init() {
    vlt::TaskList* steps = vlt::TaskList::create();
    SoundManager::getInstance().playEffect("bt_s23");
    SoundManager::getInstance().stopBackGroundMusic();
    // The first step gets the list itself, because it is the effect, not this call, that decides
    // when the step is over.
    steps->addTask(engine::CallFunc::create([this, steps] { playStageClearEffect(steps); }));
    // The tip leads on to the request; the list stays idle until the scene goes.
    steps->addTask(engine::CallFunc::create([this] { showStageClearTip(); }));
    steps->runTask(this);
}

// Plays two animations on one player. The list moves on to the tip when the first has ended and
// the second has just been started, so the tip comes up over the second.
void BattleScene::playStageClearEffect(vlt::TaskList* steps) {
    ss::Player* effect = effectPlayer(effectPosition(), kClearEffectLevel);
    addChild(effect);
    effect->setPlayEndCallback([steps](ss::Player* player) {
        // Not from inside the player's own end: the next play starts on the next frame.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [steps, player] {
                // Replaced before the second play. With the old callback still in place, an end of
                // the second animation would start it again and end the list's task twice.
                player->setPlayEndCallback([](ss::Player* ended) { ended->removeFromParent(); });
                player->play("ef020302", 0, 0);
                steps->endTask();
            });
    });
    effect->play("ef020301", 1, 0);
}

// With or without a tip the path leads to the curtain and then the request. With one, the fade
// waits until the window has closed.
void BattleScene::showStageClearTip() {
    const bool shown = queueTip(BattleTips::kStageClear, kStageClearTipLevel, [this] {
        WindowQueue::getInstance().closeCurrentWindow([this] {
            // The queue gives a level back for every window it closes; this one took none.
            GZOrderManager::getInstance().pushBack();
            fadeToBlack([this] { sendQuestResult(); });
        });
    });
    if (!shown)
        fadeToBlack([this] { sendQuestResult(); });
}

// The tutorial reports its step instead of the battle's figures, under another request name. The
// rest of the path is the same for both.
void BattleScene::sendQuestResult() {
    createAndAddIndicator();
    const std::string apiName = mTutorialFlag ? "send_tutorial" : "get_quest_result";
    GameManager::getInstance().sendRequest(
        apiName, mTutorialFlag ? json11::Json(json11::Json::object{{"tutorial_step", 6}})
                               : getQuestResultRequest());
    // The task runs after this function has returned, so it holds its own copy of the request
    // name.
    addChild(vlt::Task::create([this, apiName](vlt::Task* task, float) {
        json11::Json answer;
        if (!takeAnswer(apiName, answer))
            return;
        GameManager& game = GameManager::getInstance();
        // The answer goes into the game data before the menu scene is created, so the menu is
        // built on the new values.
        game.updateData(answer);
        removeIndicator();
        game.nextRequest();
        if (mTutorialFlag)
            EventTracking::tutorial();
        engine::Director::getInstance()->replaceScene(
            MenuScene::createScene(MenuScene::Flag::FromQuestResult));
        // Gives back one reference to this scene, as the two give-up exits do. The gem shop visit
        // does not, because the battle scene is still needed after it.
        release();
        task->removeFromParent();
    }));
}

// Game over.

void BattleScene::gameOver_init() {
    // The step lives outside the scene and pollGameOverAnswers leaves it at 4 after a revive.
    // Without this reset a second defeat would skip the animation and the offer and go straight to
    // polling.
    GameManager::getInstance().setGameOverStep(kGameOverEntered);
    SoundManager::getInstance().playEffect("bt_s24");
    // Paused, not stopped as after a clear, since a revive lets the battle go on.
    SoundManager::getInstance().pauseBackGroundMusic();
    vlt::Task* task = vlt::Task::create([this](vlt::Task* self, float) { gameOverStep(self); });
    task->setName("BattleScene/game_over");
    addChild(task);
}

// Runs one step per call. A case that starts something also moves the step on in the same call, so
// the knock-out or the window is started once and not again on the next run.
void BattleScene::gameOverStep(vlt::Task* task) {
    GameManager& game = GameManager::getInstance();
    switch (game.getGameOverStep()) {
        case kGameOverEntered:
            playKnockOut();
            game.setGameOverStep(kGameOverAnimating);
            break;
        case kGameOverOfferRevive:
            showReviveWindow();
            game.setGameOverStep(kGameOverReviveShown);
            break;
        case kGameOverWaitingAnswer:
            pollGameOverAnswers(task);
            break;
        default:
            break;
    }
}

// Plays the heart's end in a fixed order: it swells for 2/3 of a second under a brightening flash,
// vanishes in a burst, the party falls 0.13 seconds later and the game-over effect follows after
// another 0.5. That makes about 1.3 seconds in all. Without a heart sprite the last two parts
// start at once, so the effect still leads to the revive offer.
void BattleScene::playKnockOut() {
    engine::Node* heart = mPanel.getHeartSprite();
    if (heart == nullptr) {
        knockOutParty();
        showGameOverEffect();
        return;
    }
    if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("ui010701_02.png")) {
        flash->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        flash->setGlobalZOrder(kKnockOutFlashLevel);
        flash->setOpacity(0);
        const engine::Size size = heart->getContentSize();
        // A child is placed in its parent's own coordinates, so half the content size is the
        // middle of the heart.
        flash->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        heart->addChild(flash);
        flash->runAction(engine::Sequence::create(
            engine::EaseQuadraticActionOut::create(engine::FadeTo::create(2.0f / 3, 255)),
            engine::RemoveSelf::create(), nullptr));
    }
    heart->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(2.0f / 3, 1.3f)),
        engine::Hide::create(), engine::CallFunc::create([this, heart] {
            // The burst is a child of the scene, not of the hidden heart, so it needs the heart's
            // world position.
            ss::Player* burst = effectPlayer(BattleNodes::worldPosition(heart), kHeartBurstLevel);
            addChild(burst);
            burst->play("ef020202", 1, 0);
        }),
        engine::DelayTime::create(0.13333334f),
        engine::CallFunc::create([this] { knockOutParty(); }), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this] { showGameOverEffect(); }), nullptr));
}

void BattleScene::knockOutParty() {
    SoundManager& sound = SoundManager::getInstance();
    sound.playEffect("bt_m47");
    // Up to four items can go, but their sound plays just for the first one removed.
    bool removed = false;
    for (int32_t i = 0; i < 2; ++i) {
        for (int32_t j = 0; j < 2; ++j) {
            if (!isKnockOutItem(mPanel.getItem(i, j)))
                continue;
            mPanel.removeItem(i, j);
            if (!removed)
                sound.playEffect("bt_m14");
            removed = true;
        }
    }
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            BattleChara* chara = mPanel.getChara(CellPosition(x, y));
            if (chara == nullptr || chara->getSprite() == nullptr)
                continue;
            if (engine::Node* cursors = chara->getCursorSprite())
                cursors->removeAllChildren();
            const float f = math().frand(1, 1.5f);
            // The range shifts with x so that the party scatters outwards: x = 0 gives -250 to
            // -50, x = 1 gives -100 to 200 and x = 2 gives 50 to 450.
            const int32_t dx = math().rand(150 * x - 250, 250 * x - 50);
            // The one factor f scales spin, distance and height together, so a wider throw also
            // turns further. With f = 1.25 and dx = 100 the character turns 225 degrees, lands 125
            // to the right and jumps 250 high.
            int32_t angle = static_cast<int32_t>(f * 180);
            // The spin follows the direction of flight; a dx of 0 counts as left.
            if (dx <= 0)
                angle = -angle;
            engine::Node* node = chara->getSprite();
            const engine::Vec2 landing(node->getPositionX() + static_cast<float>(dx) * f, -100);
            // The tint back to white runs first, for 1/6 of a second. Then jump and spin start
            // together, and the spin lasts 1/6 of a second longer than the jump.
            node->runAction(engine::Sequence::create(
                engine::TintTo::create(1.0f / 6, 255, 255, 255),
                engine::Spawn::create(engine::JumpTo::create(0.5f, landing, f * 200, 1),
                                      engine::RotateBy::create(2.0f / 3, static_cast<float>(angle)),
                                      nullptr),
                nullptr));
        }
    }
}

void BattleScene::showGameOverEffect() {
    ss::Player* effect = effectPlayer(effectPosition(), kGameOverEffectLevel);
    // The effect stays on the scene after it has ended; the tag is how pollGameOverAnswers finds
    // and removes it after a revive.
    effect->setTag(kGameOverTag);
    // Sets the step and nothing more. The task opens the window on its next run, outside the
    // player's callback.
    effect->setPlayEndCallback(
        [](ss::Player*) { GameManager::getInstance().setGameOverStep(kGameOverOfferRevive); });
    addChild(effect);
    effect->play("ef020401", 1, 0);
}

void BattleScene::showReviveWindow() {
    const int32_t gems = UserData::getInstance().getGem();
    const std::string message =
        vlt::StringUtils::format(text("battle/window/revive/message"), {gems});
    BattleWindow* window = BattleWindow::create(
        text("battle/window/revive/title"), message, {text("yes"), text("no")},
        GZOrderManager::getInstance().pushBack(), [this](WindowBase*, int index) {
            // Index 1 is "no". The offer stays open beneath the retire question, so refusing that
            // question leads back here.
            if (index == 1) {
                showRetireConfirmation();
                return;
            }
            // The gem count is read again at the press, not taken from the message. Exactly 100 is
            // enough, 99 leads to the shortage window.
            if (UserData::getInstance().getGem() < kReviveGems) {
                showGemShortageWindow();
                return;
            }
            // The request goes out once the window has closed, and the step follows it, so the
            // task does not poll before there is a request to answer.
            WindowQueue::getInstance().closeCurrentWindow([this] {
                createAndAddIndicator();
                GameManager& game = GameManager::getInstance();
                game.sendRequest("continue_quest",
                                 json11::Json::object{{"quest_id", game.getSelectedStageID()}});
                game.setGameOverStep(kGameOverWaitingAnswer);
            });
        });
    WindowQueue::getInstance().add(window, this, PointM(360, 254));
}

void BattleScene::showGemShortageWindow() {
    BattleWindow* window = BattleWindow::create(
        text("gem_is_not_enough"), text("battle/window/gem_is_not_enough/title"),
        {text("yes"), text("no")}, GZOrderManager::getInstance().pushBack(),
        [](WindowBase*, int index) {
            WindowQueue& windows = WindowQueue::getInstance();
            // Closes just this window, which leaves the revive offer below it open for another
            // choice.
            if (index != 0) {
                windows.closeCurrentWindow({});
                return;
            }
            // The shop's back key sets the step to 2 and pops the menu: the offer comes back
            // with the new gem count.
            windows.closeAllWindows([] {
                // Pushed, not replaced: the battle scene stays on the director's stack with its
                // game-over task, ready to carry on when the menu is popped.
                engine::Director::getInstance()->pushScene(
                    MenuScene::createScene(MenuScene::Flag::BattleShop));
            });
        });
    WindowQueue::getInstance().add(window, this, PointM(360, 254));
}

void BattleScene::showRetireConfirmation() {
    BattleWindow* window = BattleWindow::create(
        text("battle/window/retire/title"), text("battle/window/retire/message"),
        {text("yes"), text("no")}, GZOrderManager::getInstance().pushBack(),
        [this](WindowBase*, int index) {
            if (index != 0) {
                WindowQueue::getInstance().closeCurrentWindow({});
                return;
            }
            // Shared by the tip's OK button and the case without a tip. It closes all windows,
            // because the retire question and the revive offer are still open under the tip.
            const auto closeAndGiveUp = [this] {
                WindowQueue::getInstance().closeAllWindows([this] { giveUp(); });
            };
            // The level has to be taken before it is known whether a tip will come up, as the
            // window is created with it.
            if (!queueTip(BattleTips::kGiveUp, GZOrderManager::getInstance().pushBack(),
                          closeAndGiveUp)) {
                // The level taken for the tip goes back unused.
                GZOrderManager::getInstance().popBack();
                closeAndGiveUp();
            }
        });
    WindowQueue::getInstance().add(window, this, PointM(360, 254));
}

// Request and step change both wait for the end of the fade; until then the step stays at 3 and
// the task idles.
void BattleScene::giveUp() {
    fadeToBlack([this] {
        createAndAddIndicator();
        GameManager& game = GameManager::getInstance();
        game.sendRequest("give_up_quest", json11::Json::object{});
        game.setGameOverStep(kGameOverWaitingAnswer);
    });
}

// One step serves both requests, so the answer's name tells which choice was made. The continue
// answer is looked for first; otherwise the give-up branch asks for its own and returns until it
// is there.
void BattleScene::pollGameOverAnswers(vlt::Task* task) {
    GameManager& game = GameManager::getInstance();
    json11::Json answer;
    if (game.isResponseData("continue_quest")) {
        if (!takeAnswer("continue_quest", answer))
            return;
        game.updateData(answer);
        game.nextRequest();
        // Saved after the answer has been merged, so the resume data is written from the updated
        // state.
        save(static_cast<int32_t>(ResumeType::AfterContinue));
        removeIndicator();
        removeChildByTag(kGameOverTag);
        // The scene lives on here: no scene change and no release, just a return to the battle's
        // states. The finished task is removed, and gameOver_init adds a new one at the next
        // defeat.
        setState(State::Revive);
        task->removeFromParent();
        return;
    }
    if (!takeAnswer("give_up_quest", answer))
        return;
    game.updateData(answer);
    removeIndicator();
    game.nextRequest();
    engine::Director::getInstance()->replaceScene(
        MenuScene::createScene(MenuScene::Flag::FromQuestAbandon));
    release();
    task->removeFromParent();
}
