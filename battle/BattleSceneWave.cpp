/*
 * Carries the party from one wave to the next: the walk with its banner or boss warning, the
 * creation of the wave's enemies, and the steps of the first-attack state. move_init starts the
 * background animation, whose end callback reaches onWalkEnd; that builds the enemies and sets
 * State::FirstAttack. firstAttack_init then queues its visual steps in a TaskList whose last step
 * sets State::EnemyAttack. mBattleNumber is the zero-based index of the wave in mEnemyPopDataList,
 * and mBattleTurn tells the opening turn from later ones.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/BattleWaveRules.h"
#include "battle/Enemy.h"
#include "data/CharaDataLoader.h"
#include "data/StageEnemyData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "framework/GroupSprite.h"
#include "framework/NumberSprite.h"
#include "framework/SpaceSprite.h"
#include "framework/Task.h"
#include "framework/TaskList.h"
#include "ui/LayoutPoints.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// snprintf cuts the text at the 32-byte buffer rather than running past it. An ID of 7 with
// "bg%02d01" gives "bg0701".
std::string formatID(const char* pattern, int32_t id) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(id));
    return text;
}

// The default branch serves NATURE_5 and also any unknown value, so the caller always gets a
// picture name.
const char* markPicture(int32_t mark) {
    switch (mark) {
        case BattleWaveRules::HEAVY_ATTACK:
            return "gf011303_01.png";
        case BattleWaveRules::NATURE_2:
            return "gf011201_10.png";
        case BattleWaveRules::NATURE_4:
            return "gf011304_04.png";
        default:
            return "gf011304_05.png";
    }
}

}  // namespace

void BattleScene::move_init() {
    mManualTarget = -1;
    // firstAttack_init compares this with 1 to recognise the opening turn, so the count has to
    // restart with each walk.
    mBattleTurn = 1;
    SoundManager::getInstance().playEffect("bt_m00");

    const int32_t backgroundID = mStageData->getBackgroundID();
    auto* background = dynamic_cast<ss::Player*>(getChildByTag(kBackgroundTag));
    if (background != nullptr) {
        // The rest of the flow hangs on this callback, so it is set before the animation starts;
        // the animation is played once so that it has an end.
        background->setPlayEndCallback([this](ss::Player*) { onWalkEnd(); });
        background->play(formatID("bg%02d01", backgroundID), 1, 0);
    }

    const int32_t waveCount = static_cast<int32_t>(mEnemyPopDataList.size());
    // With five waves the indexes 0 to 3 get the banner and index 4 the warning; a quest of a
    // single wave goes straight to the warning.
    if (mBattleNumber < waveCount - 1)
        playWaveBanner();
    else
        playBossWarning();

    if (mTutorialFlag) {
        // The local step follows from its own previous value, while the step sent to the server
        // follows from the wave index alone. The two numberings must not be mixed.
        mTutorialStep = BattleWaveRules::tutorialStepOnMove(mTutorialStep);
        sendTutorialProgress();
    }
}

// The banner slides in from 50 to the left in a third of a second, holds for one second, then
// drifts 25 to the right while fading, and removes itself after about 1.67 seconds.
void BattleScene::playWaveBanner() {
    const float height = GameManager::getInstance().getSize().height;
    // The same vertical centring as in playBossWarning, 80 further along: a height of 960 gives
    // 226 + 508 + 80 = 814 before PointM is applied.
    const engine::Vec2 base = PointM(360, (height - 508) / 2 + 508 + 80);
    auto* banner = vlt::GroupSprite::create(vlt::GroupSprite::ROW_BOTTOM);
    banner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Without the cascade, the fades on the group would not reach the sprites inside it.
    banner->setCascadeOpacityEnabled(true);
    banner->setOpacity(0);
    banner->setGlobalZOrder(129);
    banner->setPosition(base + engine::Vec2(-50, 0));
    banner->addSprite(engine::Sprite::createWithSpriteFrameName("gf010402_01.png"),
                      engine::Vec2::ZERO);
    banner->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    // The index is zero-based, so index 1 of five waves shows the numbers 2 and 5.
    banner->addSprite(vlt::NumberSprite::create(mBattleNumber + 1, "gf010401_%02d.png", 0),
                      engine::Vec2::ZERO);
    banner->addSprite(engine::Sprite::createWithSpriteFrameName("gf010401_10.png"),
                      engine::Vec2::ZERO);
    banner->addSprite(vlt::NumberSprite::create(static_cast<int>(mEnemyPopDataList.size()),
                                                "gf010401_%02d.png", 0),
                      engine::Vec2::ZERO);
    banner->setGlobalZOrder(129);
    addChild(banner);
    banner->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseQuadraticActionOut::create(engine::MoveTo::create(1.0f / 3, base)),
            engine::EaseQuadraticActionOut::create(engine::FadeTo::create(1.0f / 3, 255)), nullptr),
        engine::DelayTime::create(1.0f),
        engine::Spawn::create(
            engine::EaseQuadraticActionIn::create(
                engine::MoveTo::create(1.0f / 3, base + engine::Vec2(25, 0))),
            engine::EaseQuadraticActionIn::create(engine::FadeTo::create(1.0f / 3, 0)), nullptr),
        engine::RemoveSelf::create(), nullptr));
}

void BattleScene::playBossWarning() {
    const float height = GameManager::getInstance().getSize().height;
    ss::Player* warning = ss::Player::create();
    warning->setPosition(PointM(360, (height - 508) / 2 + 508));
    warning->setGlobalZOrder(14);
    warning->setData("effects2");
    // The player removes itself when its single run ends; nothing else here keeps a pointer to it.
    warning->setPlayEndCallback([](ss::Player* player) { player->removeFromParent(); });
    warning->play("ef020501", 1, 0);
    addChild(warning);
    // The stage music is started again by firstAttack_init, which calls playStageMusic(true) for
    // this same last wave.
    SoundManager::getInstance().stopBackGroundMusic();
    SoundManager::getInstance().playEffect("bt_m22");
}

// Sends a step just for the wave indexes 1 (step 4) and 2 (step 5); for other waves the rule gives
// 0 and no request is made.
void BattleScene::sendTutorialProgress() {
    const int32_t step = BattleWaveRules::tutorialProgressStep(mBattleNumber);
    if (step == 0)
        return;
    GameManager& game = GameManager::getInstance();
    game.sendRequest("send_tutorial", json11::Json::object{{"tutorial_step", step}});
    // The answer is not waited for and not examined; it only leaves the queue.
    addChild(vlt::Task::create([](vlt::Task* task, float) {
        GameManager& manager = GameManager::getInstance();
        // Until the response is there the task stays attached and simply looks again the next time
        // it runs.
        if (!manager.isResponseData("send_tutorial"))
            return;
        manager.getAPIClient().GetResponseData();
        manager.nextRequest();
        // Removal comes last because it may destroy the task and this closure with it.
        task->removeFromParent();
    }));
}

void BattleScene::onWalkEnd() {
    if (mStageData->getBackgroundAnimationLoop()) {
        if (auto* background = dynamic_cast<ss::Player*>(getChildByTag(kBackgroundTag)))
            background->play(formatID("bg%02d02", mStageData->getBackgroundID()), 0, 0);
    }
    // When the check fails the flow ends here: no enemies are created and the state does not
    // change.
    if (!GameManager::getInstance().verifyDataSignature())
        return;
    // The enemies must exist before the state changes, since firstAttack_init walks mEnemyList.
    generateEnemy();
    setState(State::FirstAttack);
}

// Builds the wave in a fixed order: stage rows, character rows, actions, sprites, positions. Each
// stage needs what the one before it filled in, above all the picture sizes set by Enemy::load and
// scaled by createAndAddSprite.
void BattleScene::generateEnemy() {
    engine::Node* layer = getChildByTag(kEnemyLayerTag);
    // The old wave is cleared before the range check, so an index outside the list leaves an empty
    // field rather than the previous enemies.
    layer->removeAllChildren();
    mEnemyList.clear();
    if (mBattleNumber < 0 || mBattleNumber >= static_cast<int32_t>(mEnemyPopDataList.size()))
        return;

    // Enemies of one wave may share a character ID. Grouping them lets each ID be requested once
    // and its row be given to each enemy that uses it.
    std::map<int32_t, std::vector<Enemy*>> byCharaID;
    for (int32_t id : mEnemyPopDataList[static_cast<size_t>(mBattleNumber)].mEnemyIDList) {
        StageEnemyData* row = mStageData->getData(id);
        // The count so far becomes the slot index, which Enemy uses as the tag of its root node in
        // the layer; it must therefore differ between the enemies of a wave.
        Enemy* enemy = row != nullptr ? Enemy::create(getEnemyCount(), row) : nullptr;
        if (enemy == nullptr) {
            engine::log("BattleScene: the stage has no enemy row %d", static_cast<int>(id));
            continue;
        }
        addEnemy(enemy);
        byCharaID[row->getCharaID()].push_back(enemy);
    }
    std::vector<int32_t> charaIDs;
    for (const auto& entry : byCharaID)
        charaIDs.push_back(entry.first);
    // The callback must have run before load returns: it refers to the local map, and the width
    // sum below needs the sizes it sets.
    CharaDataLoader::load(charaIDs, [&byCharaID](int32_t charaID, const MasterTsvRow& row) {
        for (Enemy* enemy : byCharaID[charaID])
            enemy->load(row);
    });

    std::vector<int32_t> actionIDs;
    for (const Enemy* enemy : mEnemyList) {
        const int32_t id = enemy->getActionID();
        // An action ID of 0 means the enemy has no action sets; repeated IDs are requested once.
        if (id != 0 && std::find(actionIDs.begin(), actionIDs.end(), id) == actionIDs.end())
            actionIDs.push_back(id);
    }
    mEnemyActionList.load(actionIDs);
    // Has to follow the load above, because the number of sets and skills is read from
    // mEnemyActionList.
    for (Enemy* enemy : mEnemyList)
        enemy->initActionSetParam(mEnemyActionList);

    float totalWidth = 0;
    // These widths are still unscaled. A sum of 800 gives a scale of 600 / 800 = 0.75.
    for (const Enemy* enemy : mEnemyList)
        totalWidth += enemy->getBounds().size.width;
    const float scale = BattleWaveRules::enemyRowScale(totalWidth);
    std::vector<float> widths;
    for (Enemy* enemy : mEnemyList) {
        enemy->createAndAddSprite(layer, scale);
        // createAndAddSprite has just multiplied the size by the scale, so this is the scaled
        // width that enemyRowPositions expects; scaling it again would close up the row.
        widths.push_back(enemy->getSize().width);
    }
    const float height = GameManager::getInstance().getSize().height;
    const std::vector<engine::Vec2> positions =
        BattleWaveRules::enemyRowPositions(widths, scale, height);
    for (size_t i = 0; i < mEnemyList.size(); ++i) {
        Enemy* enemy = mEnemyList.at(i);
        enemy->setBottomPosition(positions[i]);
        engine::Node* gauge = enemy->getHPGaugeSprite();
        // The gauge is a child of the enemy's root, so the root's height is subtracted to put the
        // gauges of a row on one line: a root at 600 gives -41, which is 559 in the layer.
        // setBottomPosition must have run first.
        gauge->setPosition(
            engine::Vec2(gauge->getPosition().x, 519 - enemy->getSprite()->getPosition().y + 40));
        // The enemy starts transparent for its appearance animation, and the countdown number is
        // drawn by the callback with the value valid at that moment.
        enemy->getSprite()->setOpacity(0);
        BattleEffect::playEnemyAppearanceAnimation(enemy, [enemy] { enemy->updateTurnSprite(); });
    }
}

void BattleScene::firstAttack_init() {
    mFirstAttackFlag = true;
    const bool openingTurn = mBattleTurn == 1;
    if (openingTurn) {
        enemyAttack_calc();
        for (Enemy* enemy : mEnemyList) {
            // initActionSetParam may have set the countdown to 0 for a set whose parent is -2. If
            // no set has been chosen after enemyAttack_calc (index still -1), the ordinary initial
            // turn is put back, for example 3 instead of 0.
            if (enemy->getActionID() != 0 && enemy->getActionSetIndex() == -1) {
                enemy->setRemainingTurn(enemy->getInitialTurn());
                enemy->updateTurnSprite();
            }
        }
        if (mBattleNumber == static_cast<int32_t>(mEnemyPopDataList.size()) - 1)
            playStageMusic(true);
    }

    // Each queued step has to call endTask once when it is finished, or the steps after it do not
    // start.
    vlt::TaskList* steps = vlt::TaskList::create();
    if (!openingTurn) {
        steps->addTask(engine::CallFunc::create([this, steps] {
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 3; ++y) {
                    engine::Node* picture = mPanel.getChara(CellPosition(x, y))->getCharaSprite();
                    auto* tint = engine::TintTo::create(1.0f / 6, engine::Color3B::WHITE);
                    // The nine tints take the same sixth of a second, so one of them reports the
                    // end for the whole panel; a callback on each would call endTask nine times.
                    if (x == 0 && y == 0)
                        picture->runAction(engine::Sequence::create(
                            tint, engine::CallFunc::create([steps] { steps->endTask(); }),
                            nullptr));
                    else
                        picture->runAction(tint);
                }
            }
        }));
    } else {
        std::vector<std::vector<int32_t>> marks;
        bool anyMark = false;
        const EnemySkillData plainAttack(EnemySkillData::FuncType(1));
        for (Enemy* enemy : mEnemyList) {
            // One entry per enemy, even an empty one, so that marks[i] belongs to the enemy at
            // index i in playWarningMarks.
            marks.push_back(BattleWaveRules::warningMarks(calcPlayerDamage(enemy, plainAttack),
                                                          mPanel.getMaxHP(), enemy->getNature()));
            anyMark = anyMark || !marks.back().empty();
        }
        // playWarningMarks reports its end through the first mark it shows. With no marks at all,
        // done would not be called and the list would stall, so the step is left out.
        if (anyMark) {
            steps->addTask(engine::CallFunc::create(
                [this, steps, marks] { playWarningMarks(marks, [steps] { steps->endTask(); }); }));
        }
    }
    // Queued last, so that the enemies' attack waits for the tint or the marks.
    steps->addTask(engine::CallFunc::create([this, steps] {
        setState(State::EnemyAttack);
        steps->endTask();
    }));
    steps->runTask(this);
}

// Shows the marks of the enemies together and calls done once, from the first holder created; the
// holders run equally long, so that one stands for the rest.
void BattleScene::playWarningMarks(const std::vector<std::vector<int32_t>>& marks,
                                   const std::function<void()>& done) {
    bool first = true;
    for (size_t i = 0; i < marks.size() && i < mEnemyList.size(); ++i) {
        const engine::Vec2 origin = mEnemyList.at(i)->getSprite()->getPosition();
        const size_t count = marks[i].size();
        for (size_t k = 0; k < count; ++k) {
            engine::Node* holder = engine::Node::create();
            holder->setCascadeOpacityEnabled(true);
            holder->setOpacity(0);
            // The first mark ends up highest: with three marks the offsets are 160, 80 and 0.
            holder->setPosition(origin +
                                engine::Vec2(0, 80.0f * static_cast<float>(count - 1 - k)));
            addChild(holder);

            engine::Sprite* picture =
                engine::Sprite::createWithSpriteFrameName(markPicture(marks[i][k]));
            // A missing picture or frame is skipped, but the holder still runs its fade, so done
            // is still called.
            if (picture != nullptr) {
                picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
                picture->setGlobalZOrder(128);
                holder->addChild(picture);
            }
            engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("ui011505_01.png");
            if (frame != nullptr) {
                frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
                frame->setGlobalZOrder(128);
                holder->addChild(frame);
                if (engine::Sprite* pulse =
                        engine::Sprite::createWithSpriteFrameName("ui011505_02.png")) {
                    const engine::Size size = frame->getContentSize();
                    pulse->setPosition(engine::Vec2(size.width / 2, size.height / 2 - 4));
                    pulse->setGlobalZOrder(128.1f);
                    frame->addChild(pulse);
                    // One beat lasts half a second. The repetition ends when the holder is removed
                    // together with its children.
                    pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        engine::EaseSineIn::create(engine::ScaleTo::create(1.0f / 6, 1.2f)),
                        engine::ScaleTo::create(1.0f / 3, 1.0f), nullptr)));
                }
            }

            engine::Vector<engine::FiniteTimeAction*> fade;
            fade.pushBack(engine::FadeTo::create(1.0f / 12, 255));
            fade.pushBack(engine::DelayTime::create(8.0f / 3));
            fade.pushBack(engine::FadeTo::create(1.0f / 12, 0));
            // done must come before RemoveSelf, because removing the holder stops its sequence. It
            // is called about 2.83 seconds after the start.
            if (first)
                fade.pushBack(engine::CallFunc::create(done));
            fade.pushBack(engine::RemoveSelf::create());
            holder->runAction(engine::Sequence::create(fade));
            first = false;
        }
    }
    SoundManager::getInstance().playEffect("bt_m26");
}
