/*
 * Checks the enemy phase: who strikes and when, what a strike does to the party's HP and the
 * enemy's counter, and where the phase leads. Each test puts the battle into EnemyAttack, directly
 * or through the opening, and steps time by fractions of a second. Counters fall as the phase
 * begins, due enemies strike one by one, and the turn is closed before the battle goes on to the
 * next turn or to the game over.
 */
#include "BattleSceneTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using State = BattleScene::State;

// Two enemies of ST 10 (element 1, like every chara of the board: no element points) against a
// party of 900 HP.
class BattleSceneEnemyTurnTest : public BattleSceneTest {
protected:
    int32_t partyHP() const { return battle->getPanel().getCurrentHP(); }
    // Searches for a part of the name, so callers can leave out the file extension.
    static bool played(const std::string& sound) {
        const std::vector<std::string> sounds = soundsPlayed();
        return std::any_of(sounds.begin(), sounds.end(), [&sound](const std::string& file) {
            return file.find(sound) != std::string::npos;
        });
    }
};

// A hit lands 17/30 s = 0.57 s after its attack begins: not yet at 0.5 s, but at 0.6 s. The second
// follows at about 1.13 s, before the check at 1.2 s. With the pause of 0.67 s the phase lasts
// about 1.8 s, so at 1.7 s it is still running.
TEST_F(BattleSceneEnemyTurnTest, EnemiesHitOneAfterTheOtherThenTheNextTurnOpens) {
    ASSERT_TRUE(readyWithAttackers());
    ASSERT_EQ(partyHP(), 900);
    EXPECT_FALSE(battle->getDamageFlag());
    battle->setState(State::EnemyAttack);
    // Flash 12/30 s, lunge 5/30 s, then the hit.
    runSeconds(0.5f);
    EXPECT_EQ(partyHP(), 900);
    runSeconds(0.1f);
    EXPECT_EQ(partyHP(), 890);
    EXPECT_TRUE(battle->getDamageFlag());
    EXPECT_TRUE(played("bt_m17"));
    EXPECT_EQ(battle->getEnemy(0)->getRemainingTurn(), 2);
    // Already counted down to 0 but not yet reset: each counter goes back to 2 with the enemy's
    // own attack.
    EXPECT_EQ(battle->getEnemy(1)->getRemainingTurn(), 0);
    runSeconds(0.6f);
    EXPECT_EQ(partyHP(), 880);
    EXPECT_EQ(battle->getState(), State::EnemyAttack);
    // The closing 20/30 s pause, then the turn ends.
    runSeconds(0.5f);
    EXPECT_EQ(battle->getState(), State::EnemyAttack);
    ASSERT_TRUE(waitFor(State::Ready));
    EXPECT_EQ(battle->getBattleTurn(), 2);
    EXPECT_EQ(battle->getEnemy(0)->getRemainingTurn(), 2);
    EXPECT_EQ(battle->getEnemy(1)->getRemainingTurn(), 2);
}

TEST_F(BattleSceneEnemyTurnTest, TurnWithoutAttackersOnlyCountsDown) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    const int32_t remaining = battle->getEnemy(0)->getRemainingTurn();
    // With more than one turn left the countdown cannot reach 0, so no enemy becomes due.
    ASSERT_GT(remaining, 1);
    battle->setState(State::EnemyAttack);
    ASSERT_TRUE(waitFor(State::Ready));
    EXPECT_EQ(partyHP(), 900);
    EXPECT_FALSE(battle->getDamageFlag());
    EXPECT_EQ(battle->getEnemy(0)->getRemainingTurn(), remaining - 1);
    EXPECT_EQ(battle->getBattleTurn(), 2);
}

// A hit of 10 on 5 HP stops at 0 and does not go below. The game over is decided only when the
// phase ends, after the turn has been counted.
TEST_F(BattleSceneEnemyTurnTest, PartyAtZeroHPGoesToGameOverAfterEveryStep) {
    ASSERT_TRUE(readyWithAttackers());
    battle->getPanel().resumeHP(5);
    battle->setState(State::EnemyAttack);
    runSeconds(0.6f);
    EXPECT_EQ(partyHP(), 0);
    EXPECT_EQ(battle->getState(), State::EnemyAttack);
    ASSERT_TRUE(waitFor(State::GameOver));
    // The second enemy's attack still ran and reset its counter.
    EXPECT_EQ(battle->getEnemy(1)->getRemainingTurn(), 2);
    EXPECT_EQ(battle->getBattleTurn(), 2);
}

TEST_F(BattleSceneEnemyTurnTest, OpeningShowsTheEnemysLine) {
    // Only enemy 1 has a serifID (5) that leads to a line; the other two carry 0.
    writeMaster(
        "quest_data.tsv",
        "dataID\thp\tst\tdf\tattackTurn\tinitialTurn\tactionID\tnature\tgetCoin\tserifID\t"
        "charaID\n1\t500\t10\t0\t2\t2\t0\t0\t0\t5\t50\n2\t500\t10\t0\t2\t2\t0\t0\t0\t0\t50\n"
        "3\t500\t10\t0\t2\t2\t0\t0\t0\t0\t50\n");
    writeMaster("serif_data.tsv", "serifID\ttext\n5\tここは通さない\n");
    ASSERT_NE(start(), nullptr);
    // Ends the walk, so the wave is built. The opening then passes through EnemyAttack too, with a
    // line in place of strikes.
    endAnimations();
    ASSERT_TRUE(waitFor(State::EnemyAttack));
    EXPECT_EQ(findNodeByText("ここは通さない"), nullptr);
    runSeconds(0.8f);
    EXPECT_NE(findNodeByText("ここは通さない"), nullptr);
    ASSERT_TRUE(waitFor(State::Ready));
    // The opening counts no turn and no enemy struck.
    EXPECT_EQ(battle->getBattleTurn(), 1);
    EXPECT_EQ(partyHP(), 900);
}

}  // namespace
