#include "battle/BattleScene.h"

#include "battle/Enemy.h"

// FIXME: stand-in for the enemy turn and the damage to the party: no enemy acts and no hit
// lands; the phase only ends the way the state machine expects.

void BattleScene::enemyAttack_init() {
    if (mFirstAttackFlag && mBattleTurn != 1) {
        setState(State::Start);
        return;
    }
    if (!mFirstAttackFlag)
        endTurn();
    if (mPanel.getCurrentHP() == 0)
        setState(State::GameOver);
    else
        setState(mFirstAttackFlag ? State::Start : State::FirstAttack);
}

void BattleScene::enemyAttack_calc() {}

int32_t BattleScene::calcPlayerDamage(Enemy* enemy, EnemySkillData) {
    return enemy->getST();
}

int32_t BattleScene::calcReduceDamage(int32_t damage, int32_t rate, int32_t count) {
    return damage * (100 - rate * count) / 100;
}

void BattleScene::playerDamageHP(Enemy*, EnemySkillData) {}
