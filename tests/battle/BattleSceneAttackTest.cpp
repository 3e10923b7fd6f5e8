#include "BattleSceneTest.h"

#include "framework/NumberSprite.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;

class BattleSceneAttackTest : public BattleSceneTest {
protected:
    // Chain skill 1 of the function type and options 1 and 2.
    void writeChainSkill(int32_t type, int32_t option1, int32_t option2 = 0) {
        writeMaster("c_skill_data.tsv",
                    "cSkillID\tcSkillNameID\tcSkillFuncID\toption1\toption2\n1\t0\t" +
                        std::to_string(type) + "\t" + std::to_string(option1) + "\t" +
                        std::to_string(option2) + "\n");
        ChainSkillList::getInstance().load();
    }
    // The leader in cell 0 points right at cell 1, which has no cursor: the route 0, 1 ends on
    // arrival.
    void traceLeaderAndRight() {
        setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
        setCursors(1, {});
        traceWithoutRelease({0, 1});
    }
    int hpOf(int enemy) const { return battle->getEnemy(enemy)->getCurrentHP(); }
};

TEST_F(BattleSceneAttackTest, TwoCellRouteAttacksWithGrowingSTAndHandsOverToTheEnemies) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    traceLeaderAndRight();
    ASSERT_EQ(battle->getState(), State::PlayerAttack);
    EXPECT_EQ(battle->getTotalAttackCount(), 1);
    EXPECT_EQ(battle->getTotalChainCount(), 2);
    EXPECT_EQ(battle->getMaxChainCount(), 2);
    EXPECT_EQ(battle->getTotalFinishSkillCount(), 0);
    // Nothing is hit before the chain labels have played.
    runSeconds(0.5f);
    EXPECT_EQ(hpOf(0), 500);
    ASSERT_TRUE(finishAttack());
    EXPECT_EQ(battle->getChainST(CellPosition(0)), 10);
    EXPECT_EQ(battle->getChainST(CellPosition(1)), 12);
    EXPECT_EQ(battle->getAttackOrderList(),
              (std::vector<CellPosition>{CellPosition(0), CellPosition(1)}));
    // Equal damage on both enemies: the lower index takes both hits.
    EXPECT_EQ(hpOf(0), 500 - 10 - 12);
    EXPECT_EQ(hpOf(1), 500);
    EXPECT_EQ(battle->getState(), State::EnemyAttack);
    EXPECT_EQ(battle->getChildByTag(BattleScene::kChainSTTag), nullptr);
}

TEST_F(BattleSceneAttackTest, TheBallsStartOnceTheLastChainLabelHasPlayed) {
    // The finish flash (2/3 s), one chain step of 8/30 s and the last label's 0.2 + 1/3 + 1/6 s,
    // and 0.3666667 s more when a bonus raises the values.
    struct Case {
        const char* name;
        bool bonus;
        float seconds;
    } cases[] = {{"plain", false, 1.6333333f}, {"with the party's ST up", true, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(toReady());
        if (c.bonus)
            battle->getPanel().addStatusChangeData(StatusChangeGroup::STUp, StatusChangeType::STUp,
                                                   2, 50, 0, false);
        // Sounds played in this case.
        const int bonusSounds = timesPlayed("bt_m18");
        const int firstStep = timesPlayed("bt_m06_01");
        const int secondStep = timesPlayed("bt_m06_02");
        traceLeaderAndRight();
        runSeconds(c.seconds - 0.05f);
        EXPECT_TRUE(battle->getAttackOrderList().empty());
        runSeconds(0.1f);
        EXPECT_EQ(battle->getAttackOrderList().size(), 2u);
        EXPECT_EQ(timesPlayed("bt_m18") - bonusSounds, c.bonus ? 1 : 0);
        // The chain sounds rise with the count.
        EXPECT_EQ(timesPlayed("bt_m06_01") - firstStep, 1);
        EXPECT_EQ(timesPlayed("bt_m06_02") - secondStep, 1);
    }
}

TEST_F(BattleSceneAttackTest, EachAttackerAimsAtAKillUnlessTheManualTargetLives) {
    struct Case {
        const char* name;
        int manualTarget;
        int hp0;
        int hp1;
    } cases[] = {
        // The first attacker (10) kills enemy 1; the second (12) hits the one still standing.
        {"kills first", -1, 20 - 12, 0},
        // Both hit the manual target, which falls and takes its marker with it.
        {"the manual target", 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRow first{1};
        first.hp = 20;
        first.initialTurn = 3;
        EnemyRow second{2};
        second.hp = 10;
        writeEnemies({first, second, EnemyRow{3}});
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(toReady());
        battle->setManualTarget(c.manualTarget);
        traceLeaderAndRight();
        ASSERT_TRUE(finishAttack());
        EXPECT_EQ(hpOf(0), c.hp0);
        EXPECT_EQ(hpOf(1), c.hp1);
        for (int enemy : {0, 1})
            EXPECT_EQ(battle->getEnemy(enemy)->getAliveFlag(), hpOf(enemy) > 0) << enemy;
        EXPECT_EQ(battle->getManualTarget(), -1);
        EXPECT_EQ(battle->getChildByTag(BattleScene::kManualTargetTag), nullptr);
        EXPECT_EQ(battle->getState(), State::EnemyAttack);
    }
}

TEST_F(BattleSceneAttackTest, GutsLooksAtTheHPTheEnemyBeganTheAttackWith) {
    // The leader's 100 takes the lone enemy to 0; the second attacker's 12 falls back to it.
    struct Case {
        const char* name;
        int32_t hpAtStart;
        int32_t option;
        int hpAfter;
    } cases[] = {
        // Saved from both hits: the second one still sees the full HP of the attack's start.
        {"full HP, option 100", 100, 100, 1},
        {"full HP, option 1", 100, 1, 1},
        // 60 / 100 is 0 as a quotient, though it is 60 percent.
        {"60 of 100 HP, option 50", 60, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRow row{1};
        row.hp = 100;
        writeEnemies({row, EnemyRow{2}});
        ASSERT_NE(start(questOf({{1}, {2}})), nullptr);
        ASSERT_TRUE(toReady());
        // Held here: an enemy that falls gives its place to the next wave's.
        Enemy* enemy = battle->getEnemy(0);
        enemy->retain();
        enemy->setCurrentHP(c.hpAtStart);
        enemy->setPassiveSkillFuncID(1);
        enemy->setPassiveSkillOption(c.option);
        chara(0)->setST(100);
        traceLeaderAndRight();
        ASSERT_TRUE(finishAttack());
        EXPECT_EQ(battle->getAttackOrderList(),
                  (std::vector<CellPosition>{CellPosition(0), CellPosition(1)}));
        EXPECT_EQ(enemy->getCurrentHP(), c.hpAfter);
        enemy->release();
    }
}

TEST_F(BattleSceneAttackTest, FinishSkillsBoostHealOrWidenTheFinishersAttack) {
    struct Case {
        const char* name;
        int32_t type;
        int32_t option1;
        int32_t option2;
        std::vector<CellPosition> order;
        int hp0;
        int hp1;
        int healed;
    } cases[] = {
        // Finisher 12 × 200 % = 24, first; then the leader's 10 on the same enemy.
        {"type 2 doubles and goes first",
         2,
         200,
         0,
         {CellPosition(1), CellPosition(0)},
         466,
         500,
         0},
        // 24 on every enemy; the leader's 10 on enemy 0.
        {"type 3 hits every enemy", 3, 200, 0, {CellPosition(1), CellPosition(0)}, 466, 476, 0},
        // Enemies of tribe 1 take 12 × 300 %.
        {"type 4 against its tribe", 4, 300, 1, {CellPosition(1), CellPosition(0)}, 454, 500, 0},
        {"type 4 against another tribe",
         4,
         300,
         2,
         {CellPosition(1), CellPosition(0)},
         478,
         500,
         0},
        // Half of the finisher's 100 HP; it attacks in its place.
        {"type 1 heals", 1, 50, 0, {CellPosition(0), CellPosition(1)}, 478, 500, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeChainSkill(c.type, c.option1, c.option2);
        std::vector<Member> members = defaultTeam();
        members[1].chainSkillID = 1;
        members[1].chainCount = 1;
        setTeam(members);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(toReady());
        Panel& panel = battle->getPanel();
        panel.damageHP(300);
        const int32_t hpBefore = panel.getCurrentHP();
        traceLeaderAndRight();
        ASSERT_NE(battle->getChainSkillData(), nullptr);
        EXPECT_EQ(battle->getTotalFinishSkillCount(), 1);
        ASSERT_TRUE(finishAttack());
        runSeconds(2);
        EXPECT_EQ(battle->getAttackOrderList(), c.order);
        EXPECT_EQ(hpOf(0), c.hp0);
        EXPECT_EQ(hpOf(1), c.hp1);
        EXPECT_EQ(panel.getCurrentHP() - hpBefore, c.healed);
    }
}

TEST_F(BattleSceneAttackTest, AHealingLeaderSkillHealsForEachHitOfTheRoutesLastChara) {
    // 5 % of the party's 900 HP per target of the last chara, with the leader's and the friend's
    // skill adding up.
    struct Case {
        const char* name;
        int friendSkill;
        int32_t finishType;
        int healed;
        bool friendCell = true;
    } cases[] = {
        {"the leader's skill", 0, 0, 45},
        {"the leader's and the friend's", 1, 0, 90},
        {"a finisher hitting both enemies", 0, 3, 90},
        // The leader in cell 0 is not the friend as well.
        {"no friend cell", 0, 0, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLeaderSkills("1\t0\t10\t5\n");
        writeChainSkill(c.finishType, 100);
        std::vector<Member> members = defaultTeam();
        members[0].leaderSkillID = 1;
        members[8].leaderSkillID = c.friendSkill;
        members[1].chainSkillID = c.finishType != 0 ? 1 : 0;
        members[1].chainCount = 1;
        if (c.friendCell)
            setTeam(members);
        else
            setTeamWithoutFriendCell(members);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(toReady());
        Panel& panel = battle->getPanel();
        ASSERT_EQ(panel.getMaxHP(), 900);
        panel.damageHP(500);
        traceLeaderAndRight();
        ASSERT_TRUE(finishAttack());
        runSeconds(2);
        EXPECT_EQ(panel.getCurrentHP() - 400, c.healed);
    }
}

TEST_F(BattleSceneAttackTest, TheLastEnemyOfTheLastWaveClearsTheStageWithItsCoinsAndDrop) {
    EnemyRow weak{1};
    weak.hp = 5;
    weak.coin = 40;
    writeEnemies({weak});
    const Json quest = Json::object{
        {"result_code", 0},
        {"result",
         Json::object{{"quest_info",
                       Json::object{{"data", Json::array{Json::object{{"enemy", Json::array{1}},
                                                                      {"drop_type", 2},
                                                                      {"drop_chara", 0},
                                                                      {"drop_coin", 30}}}}}}}}};
    ASSERT_NE(start(quest), nullptr);
    ASSERT_TRUE(toReady());
    traceLeaderAndRight();
    ASSERT_TRUE(finishAttack());
    EXPECT_EQ(battle->getState(), State::StageClear);
    EXPECT_EQ(battle->getBattleNumber(), 1);
    EXPECT_EQ(GameManager::getInstance().getBattleCoin(), 70);
    runSeconds(1);
    auto* coins =
        dynamic_cast<vlt::NumberSprite*>(battle->getChildByTag(BattleScene::kHeaderTag)
                                             ->getChildByTag(BattleScene::kCoinCounterTag));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getChildrenCount(), 2u);
    EXPECT_GE(timesPlayed("bt_m05"), 1);
}

TEST_F(BattleSceneAttackTest, ARouteAttackAdvancesTheStockSkillCharge) {
    writeMaster("s_skill_data.tsv",
                "sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\n1\t0\t18\t4\t1\n");
    StockSkillList::getInstance().load();
    std::vector<Member> members = defaultTeam();
    members[4].stockSkillID = 1;
    setTeam(members);
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    const int32_t before = chara(4)->getCurrentStockSkillCount();
    ASSERT_GT(before, 0);
    traceLeaderAndRight();
    ASSERT_TRUE(finishAttack());
    EXPECT_EQ(chara(4)->getCurrentStockSkillCount(), before - 1);
}

}  // namespace
