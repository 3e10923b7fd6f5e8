#pragma once

#include "battle/Enemy.h"
#include "battle/EnemyActionList.h"
#include "data/MasterTsvReader.h"
#include "data/StageEnemyData.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Vector.h"
#include "framework/Math.h"
#include "support/TemporaryFolder.h"
#include "support/UiTest.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One action set as a row of "enemy_action.tsv" spells it.
struct ActionSet {
    int32_t parent = -1;
    int32_t child = 0;
    int32_t option1 = 0;
    int32_t option2 = 0;
    int32_t order = 0;
    std::vector<int32_t> skills;
};

// Enemy tests: the UI fixture with a running layer, master files and enemy pictures written
// to a temporary folder searched before the UI fixtures, and enemies built from stage and
// character rows as the battle builds them.
class EnemyBattleTest : public testing_support::UiTest {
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
        mFolder.write("battle.png", bytes.str());
        mFolder.write("battle.plist", battleFrames());
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle.plist",
                                                                         "battle.png");
        writeCut(kImageID, {"0,0,200,300", "50,250,100,40", "40,60,120,200"});
        vlt::Math::getInstance().seed(1);
        dropScriptedDraws();
    }
    void TearDown() override {
        dropScriptedDraws();
        mEnemies.clear();
        UiTest::TearDown();
    }

    // Draws a test scripted but did not use would be answered to the next test of the process.
    static void dropScriptedDraws() {
        vlt::Math& math = vlt::Math::getInstance();
        while (math.scriptedDrawsLeft() > 0)
            math.rand(0, 0);
    }

    // The sizes of the enemy's frames: digits 20 × 24, icons 32 × 32, the shadow 66 × 30 and the
    // gauge frame 68 × 17.
    static std::string battleFrames() {
        std::vector<std::pair<std::string, std::string>> frames = {
            {"ui011101_01.png", "66,30"}, {"ui010901_01.png", "68,17"},
            {"ui010201_02.png", "32,32"}, {"gf011301_03.png", "32,32"},
            {"ui011501_01.png", "32,32"}, {"ui011501_04.png", "32,32"},
            {"ui011502_03.png", "16,16"}, {"ui011502_04.png", "16,16"}};
        for (int digit = 0; digit < 10; ++digit) {
            char name[32];
            std::snprintf(name, sizeof name, "gf010501_%02d.png", digit);
            frames.emplace_back(name, "20,24");
            std::snprintf(name, sizeof name, "gf010301_%02d.png", digit);
            frames.emplace_back(name, "20,24");
        }
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "<key>frames</key>\n<dict>\n";
        for (const auto& [name, size] : frames) {
            text += "<key>" + name + "</key>\n<dict>\n<key>frame</key><string>{{0,0},{" + size +
                    "}}</string>\n<key>offset</key><string>{0,0}</string>\n"
                    "<key>rotated</key><false/>\n<key>sourceColorRect</key><string>{{0,0},{" +
                    size + "}}</string>\n<key>sourceSize</key><string>{" + size +
                    "}</string>\n</dict>\n";
        }
        return text + "</dict>\n</dict>\n</plist>\n";
    }

    // The row of an action ID with these sets.
    static std::string actionRow(int32_t actionID, const std::vector<ActionSet>& sets) {
        std::string row = std::to_string(actionID);
        for (const ActionSet& set : sets) {
            row += "\t" + std::to_string(set.parent) + "\t" + std::to_string(set.child) + "\t" +
                   std::to_string(set.option1) + "\t" + std::to_string(set.option2) + "\t" +
                   std::to_string(set.order);
            for (size_t skill = 0; skill < 5; ++skill)
                row += "\t" + std::to_string(skill < set.skills.size() ? set.skills[skill] : 0);
        }
        return row;
    }

    // The header of "enemy_action.tsv" with setCount sets.
    static std::string actionHeader(int setCount) {
        std::string header = "actionID";
        for (int n = 1; n <= setCount; ++n) {
            const std::string s = std::to_string(n);
            header += "\tparent" + s + "\tchild" + s + "\toption" + s + "_1\toption" + s +
                      "_2\torder" + s;
            for (int skill = 1; skill <= 5; ++skill)
                header += "\tskill" + s + "_" + std::to_string(skill);
        }
        return header;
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

    // An enemy of the row at slot, not loaded yet. The test holds it until it ends, as the battle
    // holds its enemies across frames.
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
        Enemy* enemy = Enemy::create(slot, StageEnemyData::create(reader.getRows(2).at(0)));
        mEnemies.pushBack(enemy);
        return enemy;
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
    engine::Vector<Enemy*> mEnemies;
};
