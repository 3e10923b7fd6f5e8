#pragma once

#include "BattleTest.h"
#include "battle/BattleChara.h"
#include "engine/Node.h"
#include "framework/NumberSprite.h"

#include <string>

// The party board on two teams. The full team: charas 1 to 9 in board order with 1000 HP and
// 100 ST each, elements 1 1 2 2 3 3 4 5 1 and tribes 1 1 1 2 2 3 3 4 5, the leader in the
// centre (chara 5, element 3, leader skill 1) and the friend helper in the bottom-right cell
// (chara 9, leader skill 2). The HP team: a leader of 10000 HP (leader skill 1) in the centre,
// a friend of 0 HP (leader skill 2) in the bottom-right cell, the other cells empty. Chara 21 is
// the tutorial's friend: 500 HP at level 1.
class PanelTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string rows = kCharaHeader;
        const int elements[] = {1, 1, 2, 2, 3, 3, 4, 5, 1};
        const int tribes[] = {1, 1, 1, 2, 2, 3, 3, 4, 5};
        for (int i = 0; i < 9; ++i) {
            const int id = i + 1;
            const int leaderSkill = id == 5 ? 1 : id == 9 ? 2 : 0;
            rows += std::to_string(id) + "\t" + std::to_string(100 + id) + "\t" +
                    std::to_string(elements[i]) + "\t" + std::to_string(tribes[i]) +
                    "\t1\t1000\t1000\t100\t100\t0\t3\t0\t0\t0\t" + std::to_string(leaderSkill) +
                    "\n";
        }
        rows += "10\t110\t1\t1\t1\t10000\t10000\t100\t100\t0\t3\t0\t0\t0\t1\n";
        rows += "11\t111\t2\t1\t1\t0\t0\t100\t100\t0\t3\t0\t0\t0\t2\n";
        rows += "21\t121\t4\t1\t10\t500\t5000\t70\t700\t0\t3\t0\t0\t0\t0\n";
        writeMaster("chara_data.tsv", rows);
        writeLeaderSkills("");
    }

    void setFullTeam() { setTeam({1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, 8); }
    void setHPTeam() { setTeam({0, 0, 0, 0, 10, 0, 0, 0, 11}, 4, 8); }

    std::string hpDigits() const { return digitsOf(panel->getHPSprite()); }
    std::string maxHPDigits() const { return digitsOf(panel->getMAXHPSprite()); }
    float barScale() const { return panel->getHPGaugeBarSprite()->getScaleX(); }
};
