/*
 * Plays the start of a turn as a list of steps: the charas hop, charged skills flash, cursors are
 * dealt, leader skills revive and raise cursors, critical cursors are rolled and an item is
 * placed. Each step has to report its end for the next one to begin. It gives that report to one
 * of its animations, or makes it directly when it starts none. The last step chooses between the
 * tutorial and Ready, and ready_init then adds the idle effects.
 */
#include "battle/BattleScene.h"

#include "app/SoundManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/TurnStartRules.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/Math.h"
#include "framework/TaskList.h"

#include <memory>

namespace {

// The leader skills of the selected team's leader and friend, in that order.
std::vector<TurnStartRules::LeaderEffect> leaderEffects() {
    std::vector<TurnStartRules::LeaderEffect> effects;
    const TeamData* team = UserData::getInstance().getSelectedBattleTeam();
    // Without a selected team both owners are null and effectOf gets a null skill, so the list has
    // two entries in any case.
    for (const CharaData* owner : {team != nullptr ? team->getLeaderChara() : nullptr,
                                   team != nullptr ? team->getFriendChara() : nullptr})
        effects.push_back(
            TurnStartRules::effectOf(owner != nullptr ? owner->getLeaderSkillData() : nullptr));
    return effects;
}

vlt::Math& battleRandom() {
    return vlt::Singleton<vlt::Math>::getInstance();
}

}  // namespace

// Only builds the list; the steps run later, one after another, so they capture by value. Which
// charas flash is decided here, before the first step has run.
void BattleScene::start_init() {
    mFirstAttackFlag = false;
    vlt::TaskList* steps = vlt::TaskList::create();
    auto end = [steps] { steps->endTask(); };

    steps->addTask(engine::CallFunc::create([this, end] {
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                BattleChara* chara = mPanel.getChara(CellPosition(x, y));
                engine::Node* picture = chara->getCharaSprite();
                // Older actions would otherwise keep changing the scale that is reset on the next
                // line.
                picture->stopAllActions();
                picture->setScale(1.0f);
                // Only the arrow pictures go here; the cursor data is replaced later in
                // dealCursor.
                chara->getCursorSprite()->removeAllChildren();
                // Ends the chain reduction that a stock skill of type 32 may have set in an
                // earlier turn.
                chara->setReduceChain(0);
                chara->updateChainSkillIcon(false, 0);

                // The charas move in waves by y, starting at 0, 0.1 and 0.2 seconds.
                const float delay = static_cast<float>(y) / 10;
                engine::Vector<engine::FiniteTimeAction*> hop;
                hop.pushBack(engine::DelayTime::create(delay));
                hop.pushBack(engine::ScaleTo::create(1.0f / 15, 1.2f, 1.0f));
                // The negative height turns the picture upside down; the next two steps bring it
                // through almost flat back to upright, so it seems to flip over.
                hop.pushBack(engine::ScaleTo::create(1.0f / 15, 1.171f, -1.0f));
                hop.pushBack(engine::ScaleTo::create(0.1f, 1.129f, 0.01f));
                hop.pushBack(
                    engine::EaseCubicActionOut::create(engine::ScaleTo::create(0.3f, 1.0f, 1.0f)));
                // This chara is in the latest wave and all hops last equally long, so its end,
                // after about 0.73 seconds, closes the step for the whole board.
                if (x == 2 && y == 2)
                    hop.pushBack(engine::CallFunc::create(end));
                picture->runAction(engine::Sequence::create(hop));
                // Runs beside the flip and takes just as long: 1/15 up and 7/15 down make the same
                // 8/15 of a second.
                picture->runAction(engine::Sequence::create(
                    engine::DelayTime::create(delay),
                    engine::MoveTo::create(1.0f / 15, engine::Vec2(0, 40)),
                    engine::MoveTo::create(7.0f / 15, engine::Vec2(0, 0)), nullptr));
            }
        }
        SoundManager::getInstance().playEffect("bt_m01");
    }));

    std::vector<int> readyCharas;
    for (int index = 0; index < 9; ++index) {
        if (mPanel.getChara(CellPosition(index))->getStockSkillEffectAvailable())
            readyCharas.push_back(index);
    }
    if (!readyCharas.empty()) {
        steps->addTask(engine::CallFunc::create([this, end, readyCharas] {
            bool ended = false;
            for (size_t i = 0; i < readyCharas.size(); ++i) {
                BattleChara* chara = mPanel.getChara(CellPosition(readyCharas[i]));
                // The flag is read again because the list was made before the earlier step ran.
                if (!chara->getStockSkillEffectAvailable())
                    continue;
                // Cleared so that the burst is not repeated in the next turn unless the flag is
                // set again.
                chara->setStockSkillEffectAvailable(false);
                // Goes by place in the list: with charas 2, 5 and 8 listed, 8 carries the end.
                const bool last = i + 1 == readyCharas.size();
                BattleEffect::createAndAddStockSkillOKEffect(this, chara,
                                                             last ? end : std::function<void()>());
                ended = ended || last;
            }
            // NOTE: a last listed chara whose burst was already shown carries no end; the step
            // must still end.
            if (!ended)
                end();
        }));
    }

    steps->addTask(engine::CallFunc::create([this, end] {
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                const CellPosition cell(x, y);
                // Each cell has its own sequence on the scene, so the waves overlap, 1/15 of a
                // second apart.
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(static_cast<float>(y) / 15),
                    engine::CallFunc::create([this, cell, end] {
                        // Cell (2, 2) is in the last wave, so its appearance ends the step.
                        dealCursor(cell,
                                   cell == CellPosition(2, 2) ? end : std::function<void()>());
                    }),
                    nullptr));
            }
        }
        SoundManager::getInstance().playEffect("bt_m02");
    }));
    // The order matters: upgrades choose among the cursors on the board, so the dealt and the
    // revived ones must be there first.
    steps->addTask(engine::CallFunc::create([this, end] { reviveLeaderCursors(end); }));
    steps->addTask(engine::CallFunc::create([this, end] { upgradeLeaderCursors(end); }));
    steps->addTask(engine::CallFunc::create([this, end] { rollCriticalCursors(end); }));
    steps->addTask(engine::CallFunc::create([this, end] {
        placeTurnItem();
        // Tutorial steps 0, 4 and 6 stop for an explanation; step 7 only shows a balloon and lets
        // play go on.
        if (mTutorialFlag && (mTutorialStep == 0 || mTutorialStep == 4 || mTutorialStep == 6)) {
            setState(State::TutorialExplanation);
        } else {
            if (mTutorialFlag && mTutorialStep == 7)
                createAndAddTutorialBalloon("hlp0009.png");
            setState(State::Ready);
        }
        end();
    }));
    // Nothing above has been played until this call.
    steps->runTask(this);
}

// Gives one chara its cursors for the turn. A tutorial may fix the direction; where it gives NONE,
// and outside the tutorial, the chara draws its own.
void BattleScene::dealCursor(CellPosition cell, const std::function<void()>& done) {
    BattleChara* chara = mPanel.getChara(cell);
    const BattleChara::Direction fixed =
        mTutorialFlag ? TurnStartRules::tutorialCursor(mTutorialStep, cell) : BattleChara::NONE;
    if (fixed != BattleChara::NONE) {
        chara->removeCursor();
        chara->addCursor(fixed);
    } else {
        chara->generateCursor();
        // Both leader skills are applied in turn, the friend's to the outcome of the leader's.
        // Fixed tutorial cursors do not pass through here.
        for (const TurnStartRules::LeaderEffect& skill : leaderEffects()) {
            if (skill.funcType == 11)
                chara->changeCriticalCursor(
                    static_cast<BattleChara::Direction>(static_cast<int32_t>(skill.option1)));
        }
    }
    // The arrows were removed in the first step, so they are rebuilt before the effect shows them.
    chara->updateCursorSprite();
    BattleEffect::createAndAddCursorAppearanceEffect(chara, done);
    // NOTE: the appearance never calls back for a chara without cursors; the step must not
    // wait for it then.
    if (done && chara->getCursorCount() == 0)
        done();
}

void BattleScene::reviveLeaderCursors(const std::function<void()>& done) {
    const int32_t count = TurnStartRules::cursorRevivalCount(leaderEffects(), battleRandom());
    // No revival means no animation to call back, so the step ends here.
    if (count < 1) {
        done();
        return;
    }
    SoundManager::getInstance().playEffect("bt_m02");
    // Only the first revival reports the end. With a count of 3 the other two play without a
    // callback, so the step does not end three times.
    for (int32_t j = 0; j < count; ++j)
        reviveCursor(j == 0 ? done : std::function<void()>(), REVIVE_CURSOR_FLY_IN_AGAIN, false);
}

void BattleScene::upgradeLeaderCursors(const std::function<void()>& done) {
    // The first number is for cursors that become LASTING_ONCE, the second for LASTING_TWICE.
    auto [toOnce, toTwice] = TurnStartRules::cursorUpgradeCounts(leaderEffects(), battleRandom());
    const int32_t total = toOnce + toTwice;
    if (total < 1) {
        done();
        return;
    }
    SoundManager::getInstance().playEffect("bt_m15");
    bool upgraded = false;
    for (int32_t t = 0; t < total; ++t) {
        TurnStartRules::CursorSlot slot;
        // The test reads the live cursor data, so a cursor raised in an earlier round no longer
        // qualifies.
        const bool found = TurnStartRules::findUpgradableCursor(
            [this](int32_t index, int32_t direction) {
                BattleChara::CursorData* cursor =
                    mPanel.getChara(CellPosition(index))
                        ->getCursorData(static_cast<BattleChara::Direction>(direction));
                return cursor->getExists() && (cursor->getCursorType() == BattleChara::NORMAL ||
                                               cursor->getCursorType() == BattleChara::CRITICAL);
            },
            battleRandom(), slot);
        // A failed search uses up none of toOnce.
        if (!found)
            continue;
        BattleChara::CursorType type = BattleChara::LASTING_TWICE;
        // The weaker upgrades are handed out first: counts of 2 and 1 give ONCE, ONCE, TWICE.
        if (toOnce > 0) {
            type = BattleChara::LASTING_ONCE;
            --toOnce;
        }
        BattleChara* chara = mPanel.getChara(CellPosition(slot.index));
        chara->getCursorData(slot.direction)->setCursorType(type);
        // The first upgrade that succeeds carries done, which need not be tied to a certain round.
        BattleEffect::createAndAddReviveCursorEffect(this, chara, slot.direction, type,
                                                     upgraded ? std::function<void()>() : done,
                                                     REVIVE_CURSOR_FLY_IN);
        upgraded = true;
    }
    // Every search failed, so no effect will report the end.
    if (!upgraded) {
        done();
        return;
    }
    for (int index = 0; index < 9; ++index)
        mPanel.getChara(CellPosition(index))->updateCursorSprite();
}

// Lets each chara roll for a critical cursor. The first one to get it carries done, and one sound
// serves them all.
void BattleScene::rollCriticalCursors(const std::function<void()>& done) {
    bool any = false;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            BattleChara* chara = mPanel.getChara(CellPosition(x, y));
            // NONE means the roll gave this chara nothing, so there is nothing to redraw or show.
            if (chara->generateCriticalCursor() == BattleChara::NONE)
                continue;
            chara->updateCursorSprite();
            BattleEffect::createAndAddCriticalCursorAppearanceEffect(
                chara, any ? std::function<void()>() : done);
            any = true;
        }
    }
    if (any)
        SoundManager::getInstance().playEffect("bt_m03");
    else
        done();
}

// Tutorial step 4 needs its set item; in other cases the stage, battle number and turn decide.
void BattleScene::placeTurnItem() {
    if (mTutorialFlag && mTutorialStep == 4)
        mPanel.setTutorialItem();
    else
        mPanel.updateItem(mStageData.get(), mBattleNumber, mBattleTurn);
}

void BattleScene::ready_init() {
    showRouteStarters();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            BattleChara* chara = mPanel.getChara(CellPosition(x, y));
            // The count alone is not enough, since a chara without a skill could also stand at 0.
            // stockSkillMenu_init takes these signs and the leader effect off again.
            if (chara->getStockSkillID() >= 1 && chara->getCurrentStockSkillCount() == 0)
                BattleEffect::createAndAddStockSkillSignEffect(this, chara);
        }
    }
    BattleEffect::createAndAddLeaderEffect(this, &mPanel);
}
