#pragma once

#include "battle/Enemy.h"
#include "battle/EnemySkillData.h"
#include "data/BattleItem.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EnemyActionList;

// One step of an enemy phase as the battle scene plays it: a pause, or a call that acts on the
// enemy at an index of the wave's list (looked up when the step runs) or on the party.
struct EnemyTurnStep {
    enum class Kind {
        Pause,          // frames thirtieths of a second
        Flash,          // the enemy flashes
        Attack,         // the enemy lunges
        Damage,         // the enemy's skill hits the party
        Serif,          // a speech window of text and serifType
        Heal,           // the enemy heals max HP × skill option 1 / 100
        PopItems,       // items drop onto the board
        StatusUp,       // the enemy's group rises for skill option 1 turns by option 2 %
        EndAttackTurn,  // the enemy's countdown starts again
        End,            // the phase hands the battle on
    };

    Kind kind = Kind::Pause;
    int32_t frames = 0;
    int enemyIndex = -1;
    EnemySkillData skill;
    std::string text;
    // A BattleScene::EnemySkillSerifType: 0 a line, 1 a skill's name, 2 its description.
    int32_t serifType = 0;
    std::vector<BattleItem> items;
    EnemyStatusChangeGroup group = EnemyStatusChangeGroup::ST;
};
using EnemyTurnSteps = std::vector<EnemyTurnStep>;

// The rules of an enemy phase: which enemies act and with which action set, and the steps their
// actions make, with the pauses between them in thirtieths of a second. The choices are made
// while the steps are built, before any of them runs, so every condition sees the battle as it
// was before the phase. Draws through vlt::Math (condition kind 9, shuffled skill orders).
class EnemyTurn {
public:
    // What the conditions read of the party and the wave.
    struct Battle {
        int32_t partyHP = 0;
        int32_t partyMaxHP = 0;
        // The turn number inside the wave, 1 at its start.
        int32_t battleTurn = 1;
        // The wave's opening: no turn is counted and only opening sets are chosen.
        bool firstAttack = false;
    };

    // The action set of every living enemy that acts now, stored in the enemy (−1: none, the
    // plain attack outside the opening). Outside the opening each living enemy's countdown goes
    // one down first, and only those at 0 choose.
    static void chooseActionSets(const std::vector<Enemy*>& enemies, const EnemyActionList& list,
                                 const Battle& battle);

    // The steps of a phase whose sets are chosen: at the opening the enemies' lines (serifs:
    // serif ID to text) after a 20/30 s pause; then every enemy whose turn it is, in list order;
    // then the closing pause of the last builder that ran, and the End step. Marks every enemy's
    // status changes for this turn's count-down and steps the chosen sets' skill orders.
    static EnemyTurnSteps planPhase(const std::vector<Enemy*>& enemies, const EnemyActionList& list,
                                    bool firstAttack, const std::map<int32_t, std::string>& serifs);

    // The texts of the serif IDs above 0 of the enemies, from "serif_data.tsv" (the last row of
    // an ID wins; an ID without a row has the empty text). The file is read only when there is
    // such an ID.
    static std::map<int32_t, std::string> loadSerifTexts(const std::vector<Enemy*>& enemies);

    // The builders: each appends its steps and returns its closing pause, which the caller keeps
    // in one variable that every builder overwrites.

    // Appends the steps of one enemy skill (its flash, name, effect, end step and description);
    // a combined skill runs its parts, each with a pause after its attack and without end step.
    static void enemyActionList_func(EnemyTurnSteps& steps, const EnemyActionList& list,
                                     int enemyIndex, int actionSetIndex, int32_t& closingPause,
                                     const EnemySkillData& skill, bool attackPause, bool endStep);
    // The flash, with a 12/30 s pause when pause; returns 0.
    static int32_t enemyActionList_addFlash(EnemyTurnSteps& steps, int enemyIndex, bool pause);
    // The lunge, 5/30 s, the hit, and 10/30 s when pause; returns 20.
    static int32_t enemyActionList_addNormalAttack(EnemyTurnSteps& steps, int enemyIndex,
                                                   const EnemySkillData& skill, bool pause);
    // A speech window and the time it stays: 77/30 s for a line (type 0), else 37/30 s;
    // returns 0.
    static int32_t enemyActionList_addSerif(EnemyTurnSteps& steps, const std::string& text,
                                            int32_t serifType);

private:
    static void addSkillSteps(EnemyTurnSteps& steps, const EnemyActionList& list, int enemyIndex,
                              int actionSetIndex, int32_t& closingPause,
                              const EnemySkillData& skill, bool attackPause, bool endStep,
                              int depth);
};
