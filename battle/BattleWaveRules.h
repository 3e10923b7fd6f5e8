#pragma once

#include "battle/BattleScene.h"
#include "engine/Types.h"
#include "json/Json.h"

#include <cstdint>
#include <vector>

// The rules of a wave's arrival: the waves of a quest answer, the enemy rows the stage must
// read, the layout of the enemy row, the warning marks of the opening turn and the tutorial's
// progress at a wave change. No state of its own.
class BattleWaveRules {
public:
    // The warning marks, in the order they stack (the first highest).
    enum Mark : int32_t {
        HEAVY_ATTACK = 0,
        NATURE_2 = 1,
        NATURE_4 = 2,
        NATURE_5 = 3,
    };

    // One wave per element of "result" → "quest_info" → "data", in order; a "drop_type" other
    // than 1 or 2 gives a wave without a drop.
    static std::vector<BattleScene::EnemyPopData> readWaves(const json11::Json& quest);
    // Every stage-enemy ID of every wave once, in order of first appearance.
    static std::vector<int32_t> distinctEnemyIDs(
        const std::vector<BattleScene::EnemyPopData>& waves);
    // 1, or 600 / totalWidth when the enemies are wider than 600 together.
    static float enemyRowScale(float totalWidth);
    // The bottom centres of the enemies of the scaled widths in one row centred on the 720-wide
    // design, on the line raised by 100 × (1 − scale) for a screen of the height.
    static std::vector<engine::Vec2> enemyRowPositions(const std::vector<float>& scaledWidths,
                                                       float scale, float screenHeight);
    // The marks of one enemy: the heavy attack when its plain attack takes at least four fifths
    // of the party's maximum HP (rounded down), then the mark of its nature.
    static std::vector<int32_t> warningMarks(int32_t plainAttackDamage, int32_t partyMaxHP,
                                             int32_t nature);
    // The tutorial step once the party walks on (3 becomes 4, 5 becomes 6).
    static int32_t tutorialStepOnMove(int32_t step);
    // The "tutorial_step" reported when the wave of that index starts; 0 for none.
    static int32_t tutorialProgressStep(int32_t battleNumber);
};
