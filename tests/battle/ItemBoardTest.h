#pragma once

#include "BattleTest.h"
#include "app/LocalSceneBase.h"
#include "battle/BattleChara.h"
#include "data/SkillLists.h"

#include <string>
#include <vector>

// A battle scene that records the calls the board makes into it instead of acting on them.
class RecordingBattleScene : public BareBattleScene {
public:
    static RecordingBattleScene* create() {
        auto* scene = new RecordingBattleScene();
        return engine::finishCreate(scene, scene->engine::Layer::init());
    }
    void reviveCursor(const std::function<void()>& callback, ReviceCursorType kind,
                      bool playSound) override {
        calls.push_back("revive " + std::to_string(kind) + (playSound ? " sound" : ""));
        if (callback)
            callback();
    }
    void removeCursor(bool playSound) override {
        calls.push_back(std::string("remove") + (playSound ? " sound" : ""));
    }
    void quickEnemyTurn(int32_t n) override { calls.push_back("quick " + std::to_string(n)); }

    std::vector<std::string> calls;

private:
    RecordingBattleScene() : BareBattleScene(BattleScene::StartMode::NewQuest) {}
};

// A board of nine charas of 1000 HP each (9000 in all) on a recording scene. Elements in board
// order 1 1 2 2 3 3 4 5 1; every chara but the one in cell 1 has stock skill 7, which needs 5
// turns at level 1. Leader in the centre, the friend helper in the bottom-right cell; both
// leader skills are empty.
class ItemBoardTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string rows = kCharaHeader;
        const int elements[] = {1, 1, 2, 2, 3, 3, 4, 5, 1};
        for (int i = 0; i < 9; ++i) {
            const int id = i + 1;
            const int leaderSkill = id == 5 ? 1 : id == 9 ? 2 : 0;
            rows += std::to_string(id) + "\t" + std::to_string(100 + id) + "\t" +
                    std::to_string(elements[i]) + "\t1\t1\t1000\t1000\t100\t100\t0\t3\t0\t0\t" +
                    (id == 2 ? "0" : "7") + "\t" + std::to_string(leaderSkill) + "\n";
        }
        writeMaster("chara_data.tsv", rows);
        writeMaster("s_skill_data.tsv",
                    "sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\n7\t0\t1\t5\t5\n");
        StockSkillList::getInstance().load();
        writeLeaderSkills("");
        for (int item = 1; item <= 14; ++item) {
            addFrame(frameName("ui011201_%02d.png", item));
            addFrame(frameName("gf011201_%02d.png", item));
        }
        setTeam({1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, 8);
    }

    Panel& buildItemBoard() {
        if (scene != nullptr)
            scene->removeFromParent();
        recording = RecordingBattleScene::create();
        scene = recording;
        layer->addChild(scene);
        panel = std::make_unique<Panel>();
        panel->createAndAddSprite(scene);
        return *panel;
    }

    RecordingBattleScene* recording = nullptr;
};
