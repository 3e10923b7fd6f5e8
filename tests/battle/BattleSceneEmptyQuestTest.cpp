#include "BattleSceneTest.h"

#include "platform/EncryptedUserDefault.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;

// A resume whose stored quest answer is lost hands the battle an empty value: a battle of stage
// 601 without a wave. It must still run and end.
class BattleSceneEmptyQuestTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        store("battle_resume_data3",
              Json(Json::object{{"selected_area_id", 6},
                                {"selected_stage_id", 601},
                                {"selected_battle_team", 0},
                                {"helper_owner_type", 0},
                                {"helper_json_data", Json()}})
                  .dump());
        EncryptedUserDefault::getInstance().setIntegerForKey("battle_resume_data_version", 10400);
    }
    // The battle of the stored snapshot, in the player's turn.
    bool resumedToReady(const std::string& snapshot) {
        store("battle_resume_data4", snapshot);
        return start(Json(), BattleScene::StartMode::Resume) != nullptr && toReady();
    }
};

TEST_F(BattleSceneEmptyQuestTest, ResumeWithoutItsQuestReachesThePlayersTurnAndEndsByRetiring) {
    // The snapshot's wave lies outside a quest of no waves, so every kind starts afresh.
    for (const char* snapshot :
         {"", R"({"resume_type": 0})",
          R"({"resume_type": 2, "battle": {"battle_number": 1}, "panel": {"current_hp": 5}})"}) {
        SCOPED_TRACE(snapshot);
        ASSERT_TRUE(resumedToReady(snapshot));
        EXPECT_EQ(battle->getEnemyCount(), 0);
        EXPECT_FALSE(battle->isEnemyAlive());
    }

    // An attack meets no enemy: the battle walks on and the player's turn comes again.
    const int32_t wave = battle->getBattleNumber();
    setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
    trace({0, 1});
    ASSERT_TRUE(finishAttack());
    ASSERT_TRUE(toReady());
    EXPECT_EQ(battle->getBattleNumber(), wave + 1);
    EXPECT_EQ(battle->getEnemyCount(), 0);

    // The pause menu's retire gives the quest up, as in any battle.
    tapNode(battle->getChildByTag(BattleScene::kHeaderTag)
                ->getChildByName("BattleScene/pause")
                ->getChildren()
                .at(0));
    ASSERT_TRUE(tapText("リタイア"));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the confirmation"));
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the give-up"));
    EXPECT_EQ(server->pending().apiName, "give_up_quest");
}

}  // namespace
