/*
 * Checks the wave rules as plain functions, without a scene or a server. Waves are read from a
 * quest answer, and their enemy lists then give the distinct IDs to load. The layout tests work as
 * the callers must: the scale is computed from the total width first, and the widths already
 * scaled go into the positions together with that scale. The remaining tests cover the warning
 * marks and the tutorial steps tied to wave changes.
 */
#include "battle/BattleWaveRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using json11::Json;
using Ids = std::vector<int32_t>;

// Wraps the waves in the nesting of a quest answer, result, quest_info, data, where readWaves
// looks for them.
Json questOf(const Json::array& waves) {
    return Json::object{{"result", Json::object{{"quest_info", Json::object{{"data", waves}}}}}};
}

TEST(BattleWaveRulesTest, WavesKeepTheirEnemiesAndOnlyKnownDropTypes) {
    // The drop type decides which values survive. Type 1 keeps the character and level and zeroes
    // the coin 9; type 2 keeps the 300 coins and zeroes character 77. Types -1 and 3 both become 0
    // with no reward, yet the drop index is still read, as the 1 in the -1 case shows. Enemy lists
    // keep their order and repeats, since a wave may hold the same enemy twice.
    struct Case {
        const char* name;
        Json wave;
        Ids enemies;
        int32_t dropType, dropIndex, coin, charaID, level;
    } cases[] = {
        {"character",
         Json::object{{"enemy", Json::array{3, 1, 3}},
                      {"drop_type", 1},
                      {"drop_chara", 2},
                      {"drop_character_id", 77},
                      {"drop_character_level", 5},
                      {"drop_coin", 9}},
         {3, 1, 3},
         1,
         2,
         0,
         77,
         5},
        {"coins",
         Json::object{{"enemy", Json::array{4}},
                      {"drop_type", 2},
                      {"drop_chara", 0},
                      {"drop_coin", 300},
                      {"drop_character_id", 77}},
         {4},
         2,
         0,
         300,
         0,
         0},
        {"none (-1) with a character given",
         Json::object{{"enemy", Json::array{5}},
                      {"drop_type", -1},
                      {"drop_chara", 1},
                      {"drop_character_id", 77},
                      {"drop_coin", 9}},
         {5},
         0,
         1,
         0,
         0,
         0},
        {"unknown type",
         Json::object{{"enemy", Json::array{6}}, {"drop_type", 3}},
         {6},
         0,
         0,
         0,
         0,
         0},
        {"missing keys", Json::object{}, {}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto waves = BattleWaveRules::readWaves(questOf({c.wave}));
        ASSERT_EQ(waves.size(), 1u) << c.name;
        EXPECT_EQ(waves[0].mEnemyIDList, c.enemies) << c.name;
        EXPECT_EQ(waves[0].mDropType, c.dropType) << c.name;
        EXPECT_EQ(waves[0].mDropEnemyIndex, c.dropIndex) << c.name;
        EXPECT_EQ(waves[0].mDropCoin, c.coin) << c.name;
        EXPECT_EQ(waves[0].mDropCharaID, c.charaID) << c.name;
        EXPECT_EQ(waves[0].mDropCharaLevel, c.level) << c.name;
    }
}

TEST(BattleWaveRulesTest, AnswerWithoutWavesGivesNone) {
    // A null Json yields null for each key looked up in it, so an answer lacking the whole nesting
    // ends as an empty list just like one with an empty array.
    EXPECT_TRUE(BattleWaveRules::readWaves(Json()).empty());
    EXPECT_TRUE(BattleWaveRules::readWaves(questOf({})).empty());
}

TEST(BattleWaveRulesTest, EachEnemyRowIsReadOnceWhereItFirstAppears) {
    const auto waves = BattleWaveRules::readWaves(questOf(
        {Json::object{{"enemy", Json::array{7, 2, 7}}}, Json::object{{"enemy", Json::array{2, 9}}},
         Json::object{{"enemy", Json::array{1, 7}}}}));
    // The first wave gives 7 and 2 and skips its second 7, the next adds only 9, and the last only
    // 1. The order is that of first appearance, not sorted.
    EXPECT_EQ(BattleWaveRules::distinctEnemyIDs(waves), (Ids{7, 2, 9, 1}));
}

TEST(BattleWaveRulesTest, AWideRowShrinksToExactly600AndRises) {
    // The limit is 600: a total of 400 or exactly 600 keeps scale 1, and 1200 gives 600 / 1200 =
    // 0.5.
    struct Case {
        std::vector<float> widths;
        float scale;
    } cases[] = {{{200, 200}, 1.0f}, {{300, 300}, 1.0f}, {{400, 400, 400}, 0.5f}};
    // At this height the unscaled row stands at y 475, so the checks below need no term for the
    // screen height.
    const float height = 960;
    for (const Case& c : cases) {
        float total = 0;
        for (float width : c.widths)
            total += width;
        const float scale = BattleWaveRules::enemyRowScale(total);
        EXPECT_FLOAT_EQ(scale, c.scale) << total;
        std::vector<float> scaled;
        for (float width : c.widths)
            scaled.push_back(width * scale);
        const auto positions = BattleWaveRules::enemyRowPositions(scaled, scale, height);
        ASSERT_EQ(positions.size(), c.widths.size());
        // For the three enemies of 400 this is 600, so the row runs from x 60 to 660 on the 720
        // wide design, and y is 475 + 100 - 50 = 525. For the pair of 200 it is 400, from 160 to
        // 560.
        const float rowWidth = total * scale;
        // Centred on the design, touching each other, on the line raised by 100 × (1 − s).
        EXPECT_FLOAT_EQ(positions.front().x - scaled.front() / 2, (720 - rowWidth) / 2) << total;
        EXPECT_FLOAT_EQ(positions.back().x + scaled.back() / 2, (720 + rowWidth) / 2) << total;
        for (const engine::Vec2& position : positions)
            EXPECT_FLOAT_EQ(position.y, 475 + 100 - 100 * c.scale) << total;
    }
}

TEST(BattleWaveRulesTest, TheBottomLineFollowsTheScreenHeight) {
    const auto positions = BattleWaveRules::enemyRowPositions({100}, 1.0f, 1136);
    // 1136 is 176 more than 960, and the line rises by 56 over that distance, to 531.
    EXPECT_FLOAT_EQ(positions[0].y, 176.0f * 56 / 176 + 475);
    EXPECT_FLOAT_EQ(positions[0].x, 360);
}

TEST(BattleWaveRulesTest, MarksWarnOfHeavyAttacksAndNatures) {
    // A heavy attack takes at least four fifths of the maximum HP, with the limit itself included:
    // 800 of 1000 is marked and 799 is not. Natures 2, 4 and 5 have marks of their own, while 0
    // and 3 add none. When both kinds apply, the heavy attack comes first in the list.
    struct Case {
        int32_t damage, maxHP, nature;
        std::vector<int32_t> marks;
    } cases[] = {
        {800, 1000, 0, {BattleWaveRules::HEAVY_ATTACK}},
        {799, 1000, 0, {}},
        // Four fifths rounded down: 4 × 999 / 5 = 799.
        {799, 999, 0, {BattleWaveRules::HEAVY_ATTACK}},
        {798, 999, 0, {}},
        {100, 1000, 2, {BattleWaveRules::NATURE_2}},
        {900, 1000, 4, {BattleWaveRules::HEAVY_ATTACK, BattleWaveRules::NATURE_4}},
        {100, 1000, 5, {BattleWaveRules::NATURE_5}},
        {100, 1000, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleWaveRules::warningMarks(c.damage, c.maxHP, c.nature), c.marks)
            << c.damage << "/" << c.maxHP << " nature " << c.nature;
}

TEST(BattleWaveRulesTest, TutorialAdvancesAndReportsAtTheSecondAndThirdWave) {
    // Indexed by the step before the move. Only 3 and 5 change, to 4 and 6; the others have to
    // stay, so that a wave change during another lesson skips nothing.
    const int32_t stepAfter[] = {0, 1, 2, 4, 4, 6, 6, 7, 8};
    for (int32_t step = 0; step <= 8; ++step)
        EXPECT_EQ(BattleWaveRules::tutorialStepOnMove(step), stepAfter[step]) << step;
    // The argument here is the battle number, counted from 0, and not the tutorial step. The
    // second and third waves report 4 and 5; 0 stands for nothing to report, which is the answer
    // for the first wave and for a number past the third.
    EXPECT_EQ(BattleWaveRules::tutorialProgressStep(0), 0);
    EXPECT_EQ(BattleWaveRules::tutorialProgressStep(1), 4);
    EXPECT_EQ(BattleWaveRules::tutorialProgressStep(2), 5);
    EXPECT_EQ(BattleWaveRules::tutorialProgressStep(3), 0);
}

}  // namespace
