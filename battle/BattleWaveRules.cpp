/*
 * Turns a quest answer into wave data and works out the numbers a wave's start needs. The
 * functions depend on their arguments alone. distinctEnemyIDs takes the result of readWaves, and
 * enemyRowPositions takes the scale from enemyRowScale along with widths that have already been
 * multiplied by it.
 */
#include "battle/BattleWaveRules.h"

#include <algorithm>

std::vector<BattleScene::EnemyPopData> BattleWaveRules::readWaves(const json11::Json& quest) {
    std::vector<BattleScene::EnemyPopData> waves;
    // A missing key reads as an empty array or 0 in json11, so an incomplete answer gives fewer
    // waves or zero values rather than an error.
    for (const json11::Json& element : quest["result"]["quest_info"]["data"].array_items()) {
        BattleScene::EnemyPopData wave;
        for (const json11::Json& id : element["enemy"].array_items())
            wave.mEnemyIDList.push_back(id.int_value());
        wave.mDropEnemyIndex = element["drop_chara"].int_value();
        switch (element["drop_type"].int_value()) {
            case 1:
                wave.mDropType = 1;
                wave.mDropCharaID = element["drop_character_id"].int_value();
                wave.mDropCharaLevel = element["drop_character_level"].int_value();
                break;
            case 2:
                wave.mDropType = 2;
                wave.mDropCoin = element["drop_coin"].int_value();
                break;
            default:
                wave.mDropType = 0;
                break;
        }
        waves.push_back(wave);
    }
    return waves;
}

std::vector<int32_t> BattleWaveRules::distinctEnemyIDs(
    const std::vector<BattleScene::EnemyPopData>& waves) {
    std::vector<int32_t> ids;
    for (const BattleScene::EnemyPopData& wave : waves) {
        for (int32_t id : wave.mEnemyIDList) {
            // The linear search keeps the order of first appearance: waves {5, 7} and {7, 9} give
            // 5, 7, 9.
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    }
    return ids;
}

float BattleWaveRules::enemyRowScale(float totalWidth) {
    return totalWidth > 600 ? 600 / totalWidth : 1.0f;
}

std::vector<engine::Vec2> BattleWaveRules::enemyRowPositions(const std::vector<float>& scaledWidths,
                                                             float scale, float screenHeight) {
    float total = 0;
    for (float width : scaledWidths)
        total += width;
    // Rises by 56 for each 176 of height above 960: at scale 1 a height of 960 gives 475 and 1136
    // gives 531. A scale of 0.75 adds 25.
    const float bottom = (screenHeight - 960) * 56 / 176 + 475 + (100 - 100 * scale);
    std::vector<engine::Vec2> positions;
    // Widths of 200 and 300 start at x = 110 and get the centres 210 and 460, leaving 110 free on
    // either side.
    float x = (720 - total) / 2;
    for (float width : scaledWidths) {
        x += width / 2;
        positions.emplace_back(x, bottom);
        x += width / 2;
    }
    return positions;
}

std::vector<int32_t> BattleWaveRules::warningMarks(int32_t plainAttackDamage, int32_t partyMaxHP,
                                                   int32_t nature) {
    std::vector<int32_t> marks;
    // Integer arithmetic: a maximum of 1001 gives a limit of 800, and damage of exactly 800
    // already earns the mark.
    if (plainAttackDamage >= 4 * partyMaxHP / 5)
        marks.push_back(HEAVY_ATTACK);
    // Natures other than 2, 4 and 5 add no mark, so the result may be empty.
    switch (nature) {
        case 2:
            marks.push_back(NATURE_2);
            break;
        case 4:
            marks.push_back(NATURE_4);
            break;
        case 5:
            marks.push_back(NATURE_5);
            break;
        default:
            break;
    }
    return marks;
}

int32_t BattleWaveRules::tutorialStepOnMove(int32_t step) {
    if (step == 3)
        return 4;
    if (step == 5)
        return 6;
    return step;
}

int32_t BattleWaveRules::tutorialProgressStep(int32_t battleNumber) {
    if (battleNumber == 1)
        return 4;
    if (battleNumber == 2)
        return 5;
    return 0;
}
