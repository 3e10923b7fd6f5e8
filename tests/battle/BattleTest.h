#pragma once

#include "battle/Enemy.h"
#include "battle/EnemyActionList.h"
#include "data/MasterTsvReader.h"
#include "data/StageEnemyData.h"
#include "engine/FileUtils.h"
#include "framework/Math.h"
#include "support/TemporaryFolder.h"
#include "engine/Layer.h"
#include "support/UiTest.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// Battle-piece tests: the UI fixture with a running layer, master files and enemy pictures written
// to a temporary folder searched before the UI fixtures, and enemies built from stage and
// character rows as the battle builds them.
class BattleTest : public testing_support::UiTest {
protected:
    // The columns of a stage enemy row ("quest_data.tsv") that an enemy copies.
    struct EnemyRow {
        int32_t hp = 1000;
        int32_t st = 100;
        int32_t df = 50;
        int32_t attackTurn = 3;
        int32_t initialTurn = 2;
        int32_t actionID = 0;
        int32_t passiveSkillFuncID = 0;
        int32_t passiveSkillOption = 0;
        int32_t nature = 0;
        int32_t coin = 0;
        int32_t serifID = 0;
    };

    // The picture of the test enemies: ch0000012.png (48 × 30) and its cut with the picture's
    // rectangle, the foot shadow and the body. Cuts are cached by name for the whole process, so
    // a test with another cut takes another image ID.
    static constexpr int32_t kImageID = 12;

    void SetUp() override {
        UiTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths(
            {mFolder.path(), testing_support::uiFixturesPath()});
        std::ifstream picture(std::string(HOLLOWICK_TEST_FIXTURES) + "/engine/picture.png",
                              std::ios::binary);
        std::ostringstream bytes;
        bytes << picture.rdbuf();
        mFolder.write("ch0000012.png", bytes.str());
        writeCut(kImageID, {"0,0,200,300", "50,250,100,40", "40,60,120,200"});
        vlt::Math::getInstance().seed(1);
        dropScriptedDraws();
    }
    void TearDown() override {
        dropScriptedDraws();
        UiTest::TearDown();
    }

    // Draws a test scripted but did not use would be answered to the next test of the process.
    static void dropScriptedDraws() {
        vlt::Math& math = vlt::Math::getInstance();
        while (math.scriptedDrawsLeft() > 0)
            math.rand(0, 0);
    }

    void writeFile(const std::string& name, const std::string& text) { mFolder.write(name, text); }
    // Writes the lines joined by LF, with a final LF.
    void writeLines(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        writeFile(name, text);
    }
    // The cut file of an image with these "x,y,width,height" lines.
    void writeCut(int32_t imageID, const std::vector<std::string>& rectangles) {
        std::string text = "cut\n200x300\nversion\n" + std::to_string(rectangles.size()) + "\n";
        for (const std::string& rectangle : rectangles)
            text += rectangle + "\n";
        char name[32];
        std::snprintf(name, sizeof name, "ch%07d.imgcut", static_cast<int>(imageID));
        writeFile(name, text);
    }

    // An enemy of the row at slot, not loaded yet.
    Enemy* createEnemy(const EnemyRow& row, int slot = 0) {
        std::ostringstream text;
        text << "dataID\thp\tst\tdf\tattackTurn\tinitialTurn\tactionID\tpassiveSkillFuncID\t"
                "passiveSkillOption\tnature\tgetCoin\tserifID\tcharaID\n"
             << "1\t" << row.hp << "\t" << row.st << "\t" << row.df << "\t" << row.attackTurn
             << "\t" << row.initialTurn << "\t" << row.actionID << "\t" << row.passiveSkillFuncID
             << "\t" << row.passiveSkillOption << "\t" << row.nature << "\t" << row.coin << "\t"
             << row.serifID << "\t7\n";
        writeFile("quest_data.tsv", text.str());
        const MasterTsvReader reader = MasterTsvReader::open("quest_data.tsv");
        return Enemy::create(slot, StageEnemyData::create(reader.getRows(2).at(0)));
    }
    // An enemy of the row, loaded from a character row of the image (element 2, tribe 3,
    // rarity 4).
    Enemy* makeEnemy(const EnemyRow& row, int slot = 0, int32_t imageID = kImageID) {
        Enemy* enemy = createEnemy(row, slot);
        writeFile("enemy_chara.tsv", "charaID\telement\timageID\ttribe\trarity\n7\t2\t" +
                                         std::to_string(imageID) + "\t3\t4\n");
        const MasterTsvReader reader = MasterTsvReader::open("enemy_chara.tsv");
        enemy->load(reader.getRows(2).at(0));
        return enemy;
    }
    // makeEnemy with its node built in the test layer at scale 1.
    Enemy* makeEnemyWithNode(const EnemyRow& row, int slot = 0) {
        Enemy* enemy = makeEnemy(row, slot);
        enemy->createAndAddSprite(layer, 1.0f);
        return enemy;
    }

    TemporaryFolder mFolder;
};
