/*
 * Plays the enemies' turn from a plan made in advance. EnemyTurn picks the actions and lays them
 * out as a list of steps; the scene turns that list into a single action sequence of pauses and
 * calls, and carries out a step when its call comes up. The same route serves the first attack of
 * a battle and the normal turns, told apart by mFirstAttackFlag. The phase is left through the End
 * step, which chooses the next state.
 */
#include "battle/BattleScene.h"

#include "app/SoundManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/Enemy.h"
#include "battle/EnemyTurn.h"
#include "battle/PartyDamage.h"
#include "data/CalcData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

void BattleScene::enemyAttack_init() {
    // A first attack belongs to battle turn 1 alone; on a later turn the phase is skipped and play
    // starts.
    if (mFirstAttackFlag && mBattleTurn != 1) {
        setState(State::Start);
        return;
    }
    const std::vector<Enemy*> enemies = getEnemies();
    std::map<int32_t, std::string> serifs;
    // A first attack loads its texts and uses the action list as it stands. A normal turn chooses
    // its actions now and passes an empty text map to the plan.
    if (mFirstAttackFlag)
        serifs = EnemyTurn::loadSerifTexts(enemies);
    else
        enemyAttack_calc();
    runEnemyTurnSteps(EnemyTurn::planPhase(enemies, mEnemyActionList, mFirstAttackFlag, serifs),
                      mFirstAttackFlag);
}

// Must run before planPhase, which reads the same mEnemyActionList. The HP and turn values are a
// snapshot taken at the start of the turn.
void BattleScene::enemyAttack_calc() {
    EnemyTurn::Battle battle;
    battle.partyHP = mPanel.getCurrentHP();
    battle.partyMaxHP = mPanel.getMaxHP();
    battle.battleTurn = mBattleTurn;
    battle.firstAttack = mFirstAttackFlag;
    EnemyTurn::chooseActionSets(getEnemies(), mEnemyActionList, battle);
}

std::vector<Enemy*> BattleScene::getEnemies() const {
    return std::vector<Enemy*>(mEnemyList.begin(), mEnemyList.end());
}

void BattleScene::runEnemyTurnSteps(const std::vector<EnemyTurnStep>& steps, bool firstAttack) {
    engine::Vector<engine::FiniteTimeAction*> actions;
    for (const EnemyTurnStep& step : steps) {
        if (step.kind == EnemyTurnStep::Kind::Pause) {
            // Steps count time in frames of 1/30 second, so 15 frames pause for 0.5 seconds.
            actions.pushBack(engine::DelayTime::create(static_cast<float>(step.frames) / 30));
            continue;
        }
        // Each call works on its own copy of the step (skill record, text and items).
        actions.pushBack(engine::CallFunc::create(
            [this, step, firstAttack] { runEnemyTurnStep(step, firstAttack); }));
    }
    // A single sequence keeps the order strict: a step's call comes after the pauses and calls
    // planned before it.
    runAction(engine::Sequence::create(actions));
}

// End, Serif and PopItems come first because they act without looking up an enemy. The other kinds
// need a valid index.
void BattleScene::runEnemyTurnStep(const EnemyTurnStep& step, bool firstAttack) {
    using Kind = EnemyTurnStep::Kind;
    if (step.kind == Kind::End) {
        // endTurn comes before the HP test, so the test sees the HP as it leaves it. A first
        // attack does not end a turn and goes on to Start; a normal turn goes to FirstAttack.
        if (!firstAttack)
            endTurn();
        if (mPanel.getCurrentHP() == 0)
            setState(State::GameOver);
        else
            setState(firstAttack ? State::Start : State::FirstAttack);
        return;
    }
    if (step.kind == Kind::Serif) {
        BattleEffect::createAndAddEnemyWindow(this, step.text,
                                              static_cast<EnemySkillSerifType>(step.serifType));
        return;
    }
    if (step.kind == Kind::PopItems) {
        mPanel.popItem(step.items);
        return;
    }
    // Skips the step when its index is outside the list, before getEnemy is called with it.
    if (step.enemyIndex < 0 || step.enemyIndex >= getEnemyCount())
        return;
    Enemy* enemy = getEnemy(step.enemyIndex);
    switch (step.kind) {
        case Kind::Flash:
            BattleEffect::playEnemyFlashAnimation(enemy);
            break;
        case Kind::Attack:
            BattleEffect::playEnemyAttackAnimation(enemy);
            break;
        case Kind::Damage:
            playerDamageHP(enemy, step.skill);
            break;
        case Kind::Heal: {
            // Option 0 is a percentage of the maximum HP. The product is formed in 64 bits:
            // 50,000,000 HP at 50 percent makes 2,500,000,000 on the way, too much for 32 bits,
            // before it is divided down to 25,000,000. Fractions are cut off.
            enemy->cureHP(static_cast<int32_t>(static_cast<int64_t>(enemy->getMaxHP()) *
                                               step.skill.getOption(0) / 100));
            engine::Node* bar = enemy->getHPGaugeBarSprite();
            if (bar != nullptr && enemy->getMaxHP() > 0) {
                // Ends a scaling still under way, which would otherwise pull the bar towards the
                // old ratio. The check above keeps the ratio from dividing by zero.
                bar->stopAllActions();
                const float ratio = static_cast<float>(enemy->getCurrentHP()) /
                                    static_cast<float>(enemy->getMaxHP());
                bar->runAction(
                    engine::EaseQuinticActionOut::create(engine::ScaleTo::create(1.0f, ratio, 1)));
            }
            break;
        }
        case Kind::StatusUp:
            enemy->addStatusChangeData(step.group, EnemyStatusChangeType::Up,
                                       step.skill.getOption(0), step.skill.getOption(1), 0);
            break;
        case Kind::EndAttackTurn:
            enemy->endAttackTurn();
            break;
        default:
            break;
    }
}

// Gathers the enemy's values and the team's leaders for the formula in PartyDamage; the HP is not
// changed until playerDamageHP applies the result.
int32_t BattleScene::calcPlayerDamage(Enemy* enemy, EnemySkillData skill) {
    PartyDamage::Attacker attacker;
    attacker.st = enemy->getST();
    attacker.element = enemy->getElement();
    attacker.tribe = enemy->getTribe();
    const PartyDamage::Leaders leaders =
        PartyDamage::leadersOf(UserData::getInstance().getSelectedBattleTeam(), getTutorialFlag());
    return PartyDamage::calcPlayerDamage(mPanel, attacker, skill, leaders);
}

void BattleScene::playerDamageHP(Enemy* enemy, EnemySkillData skill) {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            BattleChara* chara = mPanel.getChara(CellPosition(x, y));
            // The loop is for show: it shakes those characters the enemy's element can hurt. The
            // damage itself is taken once from the party's shared HP below.
            if (CalcData::getEnemyElementDamagePoint(enemy->getElement(), chara->getElement()) > 0)
                BattleEffect::playShakeCharaAnimation(chara, enemy->getElement());
        }
    }
    mPanel.damageHP(calcPlayerDamage(enemy, skill));
    mPanel.shakePanel();
    mPanel.shakeHPGauge();
    SoundManager::getInstance().playEffect("bt_m17");
    // Set by any hit, even one of 0 damage; the quest result reports it as is_no_damage.
    mDamageFlag = true;
}
