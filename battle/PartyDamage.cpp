/*
 * Turns one enemy hit into the whole number of HP the party loses. leadersOf gathers the pointers
 * the hit needs, and calcPlayerDamage takes them with the board and the enemy's skill, picks a
 * base from the skill kind and passes it through the element points, the two leader skills and the
 * guard. Each step works on the truncated result of the one before, so changing their order can
 * change the damage. No state is kept between calls, and the pointers in Leaders are borrowed, so
 * they must stay valid for the whole calculation.
 */
#include "battle/PartyDamage.h"

#include "battle/BattleChara.h"
#include "battle/EnemySkillData.h"
#include "battle/Panel.h"
#include "data/CalcData.h"
#include "data/CellPosition.h"
#include "data/CharaData.h"
#include "data/Int32Arithmetic.h"
#include "data/LeaderSkillData.h"
#include "data/TeamData.h"

PartyDamage::Leaders PartyDamage::leadersOf(const TeamData* team, bool tutorial) {
    Leaders leaders;
    // A missing team gives three null pointers, which makes calcPlayerDamage skip both leader
    // skill steps.
    if (team == nullptr)
        return leaders;
    leaders.teamLeader = team->getLeaderChara();
    if (leaders.teamLeader != nullptr)
        leaders.leaderSkill = leaders.teamLeader->getLeaderSkillData();
    const CharaData* helper = team->getFriendChara();
    if (helper != nullptr && !tutorial)
        leaders.friendSkill = helper->getLeaderSkillData();
    return leaders;
}

int32_t PartyDamage::calcPlayerDamage(const Panel& party, const Attacker& enemy,
                                      const EnemySkillData& skill, const Leaders& leaders) {
    const int32_t points = getElementPoints(party, enemy.element);
    int32_t damage = 0;
    bool fixed = false;
    switch (skill.getFuncType()) {
        case EnemySkillData::FuncType::Attack:
            damage = enemy.st;
            break;
        case EnemySkillData::FuncType::RateAttack:
            // The product comes before the division so that no percent is lost: ST 250 at 150
            // gives 37500 / 100 = 375, while dividing first would give 2 × 150 = 300.
            damage = Int32Arithmetic::multiply(enemy.st, skill.getOption(1)) / 100;
            break;
        case EnemySkillData::FuncType::FixedAttack:
            damage = skill.getOption(1);
            // With a value other than 1 in option 0, option 1 is still the base, but the hit goes
            // through the later steps like a normal attack.
            fixed = skill.getOption(0) == 1;
            break;
        case EnemySkillData::FuncType::PartyHPAttack:
            return Int32Arithmetic::multiply(party.getCurrentHP(), skill.getOption(0)) / 100;
        default:
            // Other kinds keep a base of 0, which stays 0 because the later steps only multiply
            // it.
            break;
    }
    if (!fixed) {
        // In this order and in double precision: 7 at −3 points is 4.8999…, so 4. A step that
        // leaves the damage below 0 leaves 0 for the later ones: a second reduction past 100
        // percent must not turn it back into damage.
        damage = notBelowZero(
            Int32Arithmetic::truncate(static_cast<double>(damage) * (1.0 + 0.1 * points)));
        // The leader's skill must come before the friend's, as each truncates: 15 damage cut by 50
        // and then 30 percent goes 7, 4, but by 30 and then 50 percent it goes 10, 5.
        if (leaders.leaderSkill != nullptr)
            damage = notBelowZero(
                applyLeaderSkill(damage, *leaders.leaderSkill, party, leaders.teamLeader));
        if (leaders.friendSkill != nullptr)
            damage = notBelowZero(
                applyLeaderSkill(damage, *leaders.friendSkill, party, leaders.teamLeader));
        damage = applyGuard(damage, party, enemy);
    }
    // The guard's result has not been clamped yet, and a fixed attack has passed no clamp at all,
    // so this one serves both.
    return notBelowZero(damage);
}

int32_t PartyDamage::notBelowZero(int32_t damage) {
    return damage < 0 ? 0 : damage;
}

int32_t PartyDamage::getElementPoints(const Panel& party, Element enemyElement) {
    int32_t points = 0;
    for (int32_t index = 0; index < TeamData::kCellCount; ++index) {
        const BattleChara* chara = party.getChara(CellPosition(index));
        // An empty cell adds no points, so it neither raises nor lowers the damage.
        if (chara != nullptr)
            points += CalcData::getEnemyElementDamagePoint(enemyElement, chara->getElement());
    }
    return points;
}

int32_t PartyDamage::calcReduceDamage(int32_t damage, int32_t rate, int32_t count) {
    // Rate 10 with 3 charas leaves 70 percent, so 500 becomes 350. Rate 30 with 4 leaves −20
    // percent and gives −100, which calcPlayerDamage turns into 0. A count of 0 leaves 100
    // percent.
    const int32_t percent = Int32Arithmetic::subtract(100, Int32Arithmetic::multiply(rate, count));
    return Int32Arithmetic::multiply(damage, percent) / 100;
}

int32_t PartyDamage::applyLeaderSkill(int32_t damage, const LeaderSkillData& skill,
                                      const Panel& party, const CharaData* teamLeader) {
    // The fraction goes before the rate is multiplied by a count: 2.5 with four charas takes off 8
    // percent, not 10.
    const int32_t rate = Int32Arithmetic::truncate(skill.getOption1());
    switch (skill.getFuncType()) {
        case 5:
            return calcReduceDamage(damage, rate, party.countElement(&skill));
        case 6:
            return calcReduceDamage(damage, rate, party.countTribe(&skill));
        case 18:
            return calcReduceDamage(damage, rate, party.countExceptingElement(&skill));
        case 21:
            if (teamLeader == nullptr)
                return damage;
            return calcReduceDamage(damage, rate, party.countExceptingLeaderElement(teamLeader));
        case 23:
        case 25:
            // The negated rate makes this a rise, applied once whatever the board holds: rate 50
            // gives 100 − (−50) = 150 percent, so 200 becomes 300.
            return calcReduceDamage(damage, Int32Arithmetic::subtract(0, rate), 1);
        case 28:
            return party.has5Elements() ? calcReduceDamage(damage, rate, 1) : damage;
        case 33:
            // The position condition is tested first and decides whether the skill acts at all.
            // The size of the cut then comes from a separate count, of the element in option 2.
            if (!party.isWithPositionElement(&skill))
                return damage;
            return calcReduceDamage(damage, rate,
                                    party.countElement(static_cast<Element>(skill.getOption2())));
        case 34:
            if (!party.isWithPositionTribe(&skill))
                return damage;
            return calcReduceDamage(damage, rate,
                                    party.countTribe(static_cast<Tribe>(skill.getOption2())));
        default:
            return damage;
    }
}

int32_t PartyDamage::applyGuard(int32_t damage, const Panel& party, const Attacker& enemy) {
    const Panel::StatusChangeData* guard = party.getStatusChangeData(StatusChangeGroup::Guard);
    if (guard == nullptr)
        return damage;
    // The option is a plain number compared with the element or the tribe depending on the type,
    // so the type has to be tested along with it.
    const bool guards = guard->getType() == StatusChangeType::GuardAll ||
                        (guard->getType() == StatusChangeType::GuardElement &&
                         guard->getOption() == static_cast<int32_t>(enemy.element)) ||
                        (guard->getType() == StatusChangeType::GuardTribe &&
                         guard->getOption() == static_cast<int32_t>(enemy.tribe));
    return guards ? calcReduceDamage(damage, guard->getRate(), 1) : damage;
}
