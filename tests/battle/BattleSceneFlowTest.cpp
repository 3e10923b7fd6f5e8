#include "BattleSceneTest.h"

#include "engine/AudioEngine.h"
#include "platform/EncryptedUserDefault.h"
#include "ui/WindowQueue.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Texts = std::vector<std::string>;

class BattleSceneFlowTest : public BattleSceneTest {};

TEST_F(BattleSceneFlowTest, NewQuestWalksInBuildsTheWaveAndWaitsForThePlayer) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(battle->getState(), State::Move);
    EXPECT_EQ(battle->getBattleNumber(), 0);
    EXPECT_EQ(battle->getBattleTurn(), 1);
    EXPECT_EQ(battle->getEnemyCount(), 0);
    ASSERT_TRUE(toReady());
    ASSERT_EQ(battle->getEnemyCount(), 2);
    EXPECT_EQ(battle->getEnemy(0)->getSlotIndex(), 0);
    EXPECT_EQ(battle->getEnemy(1)->getSlotIndex(), 1);
    EXPECT_TRUE(battle->isEnemyAlive());
    EXPECT_FALSE(battle->getFirstAttackFlag());
    // The turn is saved on entering Ready from Start.
    EXPECT_EQ(battle->saves, std::vector<int32_t>{1});
}

}  // namespace
