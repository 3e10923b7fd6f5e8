/*
 * Plans an enemy phase as a list of steps instead of acting it out. chooseActionSets must run
 * first: it stores a set index in each enemy that acts, and planPhase reads that index, steps the
 * set's skill order and lets the builders append flashes, windows, effects and pauses. The
 * builders share one closing pause that each overwrites, so only the last one's value reaches the
 * end of the phase. Effects are not applied here; the steps carry the skill for when they run.
 */
#include "battle/EnemyTurn.h"

#include "battle/EnemyActionList.h"
#include "battle/EnemyActionSelector.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "engine/Log.h"

namespace {

// Pauses in thirtieths of a second.
constexpr int32_t kOpeningPause = 20;
constexpr int32_t kFlashPause = 12;
constexpr int32_t kLungePause = 5;
constexpr int32_t kAttackPause = 10;
// Returned by the attack builder rather than appended, so it is spent only when the attack is the
// last thing in the phase.
constexpr int32_t kAttackClosingPause = 20;
constexpr int32_t kLinePause = 77;
constexpr int32_t kSkillTextPause = 37;
constexpr int32_t kEffectPause = 30;
// A combined skill runs its parts; deeper nesting than this (a skill that names itself) stops.
constexpr int kMaxCombinationDepth = 5;

// The values go into the step's serifType for the scene; kLine also selects the longer pause.
constexpr int32_t kLine = 0;
constexpr int32_t kSkillName = 1;
constexpr int32_t kSkillDescription = 2;

EnemyTurnStep step(EnemyTurnStep::Kind kind, int enemyIndex) {
    EnemyTurnStep s;
    s.kind = kind;
    s.enemyIndex = enemyIndex;
    return s;
}

// Pauses belong to no enemy, hence index −1.
void addPause(EnemyTurnSteps& steps, int32_t frames) {
    EnemyTurnStep s = step(EnemyTurnStep::Kind::Pause, -1);
    s.frames = frames;
    steps.push_back(s);
}

// A count of 0 or less still appends the step, with an empty list, and its pause.
void addItems(EnemyTurnSteps& steps, BattleItem item, int32_t count) {
    EnemyTurnStep s = step(EnemyTurnStep::Kind::PopItems, -1);
    for (int32_t i = 0; i < count; ++i)
        s.items.push_back(item);
    steps.push_back(s);
    addPause(steps, kEffectPause);
}

}  // namespace

void EnemyTurn::chooseActionSets(const std::vector<Enemy*>& enemies, const EnemyActionList& list,
                                 const Battle& battle) {
    EnemyActionSelector::BattleState state;
    state.partyHP = battle.partyHP;
    state.partyMaxHP = battle.partyMaxHP;
    state.battleTurn = battle.battleTurn;
    // Counted once before the loop, so all enemies choose from the same figures.
    for (const Enemy* enemy : enemies)
        state.livingEnemyCount += enemy->getCurrentHP() > 0 ? 1 : 0;
    const auto phase = battle.firstAttack ? EnemyActionSelector::Phase::FirstStrike
                                          : EnemyActionSelector::Phase::Normal;
    for (Enemy* enemy : enemies) {
        if (enemy->getCurrentHP() == 0)
            continue;
        if (!battle.firstAttack) {
            enemy->nextTurn();
            // An enemy still waiting keeps its earlier set index, from which its next walk
            // resumes.
            if (!enemy->isAttackTurn())
                continue;
        }
        // Storing −1 makes the enemy's next walk start at set 0.
        enemy->setActionSetIndex(EnemyActionSelector::chooseActionSet(*enemy, list, state, phase));
    }
}

EnemyTurnSteps EnemyTurn::planPhase(const std::vector<Enemy*>& enemies, const EnemyActionList& list,
                                    bool firstAttack,
                                    const std::map<int32_t, std::string>& serifs) {
    EnemyTurnSteps steps;
    if (firstAttack) {
        addPause(steps, kOpeningPause);
        for (size_t i = 0; i < enemies.size(); ++i) {
            const int32_t serifID = enemies[i]->getSerifID();
            if (serifID <= 0)
                continue;
            // No pause after the flash, since the line's window brings its own.
            enemyActionList_addFlash(steps, static_cast<int>(i), false);
            // An ID missing from the map still gets a window, with empty text and the full pause.
            const auto text = serifs.find(serifID);
            enemyActionList_addSerif(steps, text != serifs.end() ? text->second : std::string(),
                                     kLine);
        }
    }

    int32_t closingPause = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        Enemy& enemy = *enemies[i];
        const int index = static_cast<int>(i);
        // Set before the turn check, so waiting enemies are marked too.
        enemy.setStatusChangeUpdateflag(true);
        if (!enemy.isAttackTurn())
            continue;
        const int32_t set = enemy.getActionSetIndex();
        if (set == -1) {
            if (firstAttack)
                continue;
            // The flash's 0 is replaced at once by the attack's 20. A single plain attack gives
            // Flash, pause 12, Attack, pause 5, Damage, EndAttackTurn, pause 20, End.
            closingPause = enemyActionList_addFlash(steps, index, true);
            closingPause = enemyActionList_addNormalAttack(
                steps, index, EnemySkillData(EnemySkillData::FuncType::Attack), false);
            steps.push_back(step(EnemyTurnStep::Kind::EndAttackTurn, index));
            continue;
        }
        const EnemyActionSetData data = list.getEnemyActionSetData(enemy.getActionID(), set);
        // This moves the enemy's stored position, so planning the same phase twice would skip a
        // skill.
        const int32_t skillID = EnemyActionSelector::nextSkillID(enemy, set, data);
        if (skillID == -1) {
            // A set without skills still ends the enemy's turn, or it would never act again.
            engine::log("enemy %d: action set %d has no skills", index, set);
            steps.push_back(step(EnemyTurnStep::Kind::EndAttackTurn, index));
            continue;
        }
        enemyActionList_func(steps, list, index, set, closingPause, list.getEnemySkillData(skillID),
                             false, true);
    }
    if (closingPause > 0)
        addPause(steps, closingPause);
    steps.push_back(step(EnemyTurnStep::Kind::End, -1));
    return steps;
}

std::map<int32_t, std::string> EnemyTurn::loadSerifTexts(const std::vector<Enemy*>& enemies) {
    std::map<int32_t, std::string> texts;
    for (const Enemy* enemy : enemies) {
        // The keys are entered first with empty texts; the rows below only fill keys already
        // present, and enemies with the same ID share one entry.
        if (enemy->getSerifID() > 0)
            texts[enemy->getSerifID()] = std::string();
    }
    if (texts.empty())
        return texts;
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kSerifData);
    for (const MasterTsvRow& row : reader.getRows(2)) {
        const auto text = texts.find(row.getInt("serifID"));
        if (text != texts.end())
            text->second = row.getString("text");
    }
    return texts;
}

void EnemyTurn::enemyActionList_func(EnemyTurnSteps& steps, const EnemyActionList& list,
                                     int enemyIndex, int actionSetIndex, int32_t& closingPause,
                                     const EnemySkillData& skill, bool attackPause, bool endStep) {
    // The outermost skill has depth 0; addSkillSteps calls itself for the parts of a combination.
    addSkillSteps(steps, list, enemyIndex, actionSetIndex, closingPause, skill, attackPause,
                  endStep, 0);
}

void EnemyTurn::addSkillSteps(EnemyTurnSteps& steps, const EnemyActionList& list, int enemyIndex,
                              int actionSetIndex, int32_t& closingPause,
                              const EnemySkillData& skill, bool attackPause, bool endStep,
                              int depth) {
    using FuncType = EnemySkillData::FuncType;
    const EnemySkillNameData name = list.getEnemySkillNameData(skill.getSkillNameID());
    // A flash without a name needs its own pause; otherwise the name's window holds the phase for
    // 37/30 s.
    closingPause = enemyActionList_addFlash(steps, enemyIndex, !name.getHasName());
    if (name.getHasName())
        closingPause = enemyActionList_addSerif(steps, name.getName(), kSkillName);

    switch (skill.getFuncType()) {
        case FuncType::Attack:
        case FuncType::RateAttack:
        case FuncType::FixedAttack:
        case FuncType::PartyHPAttack:
            closingPause = enemyActionList_addNormalAttack(steps, enemyIndex, skill, attackPause);
            break;
        case FuncType::Combination:
            // Depths 0 to 4 expand their parts. At depth 5 the flash and name are already appended
            // and only the parts are left out, so a skill whose single part is itself flashes six
            // times.
            if (depth >= kMaxCombinationDepth) {
                engine::log("enemy skill: combinations nested deeper than %d", depth);
                break;
            }
            // Options 501, 502, 0, 504 run two parts. A part that was not loaded comes back as an
            // empty record and adds only a flash and its pause.
            for (int n = 0; n < EnemySkillData::kOptionCount && skill.getOption(n) != 0; ++n) {
                // Parts add no end step, so the enemy's countdown restarts once, after the last
                // part. The closing pause is shared by reference: two attack parts each have 10/30
                // s after the hit, and the second leaves 20 for the end.
                addSkillSteps(steps, list, enemyIndex, actionSetIndex, closingPause,
                              list.getEnemySkillData(skill.getOption(n)), true, false, depth + 1);
            }
            break;
        case FuncType::Heal: {
            EnemyTurnStep heal = step(EnemyTurnStep::Kind::Heal, enemyIndex);
            heal.skill = skill;
            steps.push_back(heal);
            // Effects other than attacks append their full pause here and leave the closing pause
            // at the 0 of the flash or name.
            addPause(steps, kEffectPause);
            break;
        }
        case FuncType::Bomb: {
            // getOption counts from 0, so index 2 is option 3 and index 3 below is option 4.
            const int32_t size = skill.getOption(2);
            const BattleItem bomb = size == 1   ? BattleItem::BombS
                                    : size == 2 ? BattleItem::BombL
                                                : BattleItem::None;
            // An unknown size drops nothing but keeps the step and its pause.
            addItems(steps, bomb, bomb == BattleItem::None ? 0 : skill.getOption(3));
            break;
        }
        case FuncType::STUp:
        case FuncType::DFUp: {
            EnemyTurnStep up = step(EnemyTurnStep::Kind::StatusUp, enemyIndex);
            up.skill = skill;
            up.group = skill.getFuncType() == FuncType::STUp ? EnemyStatusChangeGroup::ST
                                                             : EnemyStatusChangeGroup::DF;
            steps.push_back(up);
            addPause(steps, kEffectPause);
            break;
        }
        case FuncType::Item: {
            // Option 1 counts the board items from 1; others would name no item.
            const int32_t number = skill.getOption(0);
            if (number < 1 || number > static_cast<int32_t>(BattleItem::SirenaL)) {
                engine::log("enemy skill: no board item %d", number - 1);
                addItems(steps, BattleItem::None, 0);
            } else {
                addItems(steps, static_cast<BattleItem>(number - 1), skill.getOption(1));
            }
            break;
        }
        // A type without a case still gets its flash, name, end step and description.
        default:
            break;
    }

    // The end step comes before the description, so the countdown restarts before that window
    // opens.
    if (endStep)
        steps.push_back(step(EnemyTurnStep::Kind::EndAttackTurn, enemyIndex));
    // The description's window has its own pause, so an attack's closing 20 becomes 0 here.
    if (name.getHasDescription())
        closingPause = enemyActionList_addSerif(steps, name.getDescription(), kSkillDescription);
}

int32_t EnemyTurn::enemyActionList_addFlash(EnemyTurnSteps& steps, int enemyIndex, bool pause) {
    steps.push_back(step(EnemyTurnStep::Kind::Flash, enemyIndex));
    if (pause)
        addPause(steps, kFlashPause);
    return 0;
}

int32_t EnemyTurn::enemyActionList_addNormalAttack(EnemyTurnSteps& steps, int enemyIndex,
                                                   const EnemySkillData& skill, bool pause) {
    steps.push_back(step(EnemyTurnStep::Kind::Attack, enemyIndex));
    addPause(steps, kLungePause);
    EnemyTurnStep hit = step(EnemyTurnStep::Kind::Damage, enemyIndex);
    // The skill travels with the Damage step; the lunge before it needs only the enemy.
    hit.skill = skill;
    steps.push_back(hit);
    if (pause)
        addPause(steps, kAttackPause);
    return kAttackClosingPause;
}

int32_t EnemyTurn::enemyActionList_addSerif(EnemyTurnSteps& steps, const std::string& text,
                                            int32_t serifType) {
    // The window is tied to no enemy; the flash before it shows who speaks.
    EnemyTurnStep serif = step(EnemyTurnStep::Kind::Serif, -1);
    serif.text = text;
    serif.serifType = serifType;
    steps.push_back(serif);
    addPause(steps, serifType == kLine ? kLinePause : kSkillTextPause);
    return 0;
}
