/*
 * Runs the battle through the start of a turn and checks what has been settled by the time it
 * reaches Ready: cursors, brightness, revivals, cursor upgrades and stock skill flags. Leader
 * skills are written as master rows and given to the team before the battle starts, and their
 * effects are then read back from the board. The tutorial lessons are the exception to the drawn
 * cursors, since they fix cursors and the item by step. Helpers count cursors by type or pack one
 * chara's directions into bits.
 */
#include "BattleSceneTest.h"

#include "battle/TurnStartRules.h"
#include "ui/WindowQueue.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;

class BattleSceneTurnStartTest : public BattleSceneTest {
protected:
    // The leader (cell 0) with leader skill 1 and the friend (cell 8) with leader skill 2.
    void setLeaderSkills(const std::string& leaderRow, const std::string& friendRow) {
        // Each argument is the tail of a row: "7\t100\t2\t2" for the leader becomes
        // "1\t0\t7\t100\t2\t2". Call this before start(), so that the battle begins with these
        // skills on the team.
        writeLeaderSkills("1\t0\t" + leaderRow + "\n2\t0\t" + friendRow + "\n3\t0\t0\n");
        std::vector<Member> members = defaultTeam();
        members[0].leaderSkillID = 1;
        members[8].leaderSkillID = 2;
        setTeam(members);
    }
    // How many cursors of the type the board holds.
    int cursorsOfType(BattleChara::CursorType type) const {
        int count = 0;
        for (int index = 0; index < 9; ++index) {
            for (int d = 0; d < BattleChara::kDirectionCount; ++d) {
                BattleChara::CursorData* cursor =
                    chara(index)->getCursorData(static_cast<BattleChara::Direction>(d));
                // A direction's slot can be read even when it holds no cursor, so its type counts
                // only if the cursor exists.
                if (cursor->getExists() && cursor->getCursorType() == type)
                    ++count;
            }
        }
        return count;
    }
    // The directions that hold a cursor, as bits.
    int cursorBits(int index) const {
        // Direction d sets bit d. Comparing the result with a single 1 << d therefore proves both
        // that this cursor exists and that no other does.
        int bits = 0;
        for (int d = 0; d < BattleChara::kDirectionCount; ++d) {
            if (chara(index)->getCursorData(static_cast<BattleChara::Direction>(d))->getExists())
                bits |= 1 << d;
        }
        return bits;
    }
};

TEST_F(BattleSceneTurnStartTest, EveryCharaGetsItsCursorsAndTheHopEndsScaledBack) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    for (int index = 0; index < 9; ++index) {
        // Two cursors on each of nine charas make the 18 that the upgrade test relies on as its
        // upper limit.
        EXPECT_EQ(chara(index)->getCursorCount(), 2) << index;
        EXPECT_FLOAT_EQ(chara(index)->getCharaSprite()->getScaleY(), 1.0f) << index;
    }
    // Only the leader and the friend's chara stay bright.
    runSeconds(0.2f);
    for (int index = 0; index < 9; ++index) {
        const bool bright = index == 0 || index == 8;
        EXPECT_EQ(chara(index)->getCharaSprite()->getColor(),
                  bright ? engine::Color3B::WHITE : engine::Color3B(127, 127, 127))
            << index;
    }
}

TEST_F(BattleSceneTurnStartTest, LeaderAndFriendRevivalsAddUp) {
    setLeaderSkills("7\t100\t2\t2", "7\t100\t1\t1");
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Each entry is one revival, so the number of entries is what adds up: 2 from the leader and 1
    // from the friend give three. The text "3" is not that total, as it is the same in the test
    // below with two entries.
    EXPECT_EQ(battle->revives, (std::vector<std::string>{"3", "3", "3"}));
}

TEST_F(BattleSceneTurnStartTest, WithoutAFriendCellOnlyTheLeaderRevives) {
    writeLeaderSkills("1\t0\t7\t100\t2\t2\n");
    std::vector<Member> members = defaultTeam();
    members[0].leaderSkillID = 1;
    // The board has no friend cell here, so only the leader's 2 revivals remain.
    setTeamWithoutFriendCell(members);
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    EXPECT_EQ(battle->revives, (std::vector<std::string>{"3", "3"}));
}

TEST_F(BattleSceneTurnStartTest, RevivalChanceBelowTheDrawRevivesNothing) {
    // The same skill as in the tests above with 0 in place of 100, so the amounts of 2 must have
    // no effect.
    setLeaderSkills("7\t0\t2\t2", "0\t0\t0\t0");
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    EXPECT_TRUE(battle->revives.empty());
}

TEST_F(BattleSceneTurnStartTest, UpgradesMakeTypeTwoBeforeTypeThree) {
    // In the first case 2 cursors become LASTING_ONCE and 1 becomes LASTING_TWICE. Both counts
    // hold only if the upgrades land on different cursors; an overlap would leave just 1 of the
    // first type.
    struct Case {
        const char* leader;
        const char* friendSkill;
        int once;
        int twice;
    } cases[] = {
        {"8\t100\t2\t2", "9\t100\t1\t1", 2, 1},
        // More than the 18 cursors on the board: all of them, and no more.
        {"8\t100\t30\t30", "0\t0\t0\t0", 18, 0},
    };
    for (const Case& c : cases) {
        setLeaderSkills(c.leader, c.friendSkill);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(toReady());
        EXPECT_EQ(cursorsOfType(BattleChara::LASTING_ONCE), c.once) << c.leader;
        EXPECT_EQ(cursorsOfType(BattleChara::LASTING_TWICE), c.twice) << c.leader;
    }
}

TEST_F(BattleSceneTurnStartTest, DirectionSkillMakesThatCursorCriticalEverywhere) {
    setLeaderSkills("11\t6\t0\t0", "0\t0\t0\t0");
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Counts the critical cursors found, since the comparison in the loop would also hold on a
    // board where no chara drew the direction.
    int criticals = 0;
    for (int index = 0; index < 9; ++index) {
        for (int d = 0; d < BattleChara::kDirectionCount; ++d) {
            BattleChara::CursorData* cursor =
                chara(index)->getCursorData(static_cast<BattleChara::Direction>(d));
            if (!cursor->getExists())
                continue;
            // The equality works both ways: a cursor pointing down has to be critical, and one
            // pointing elsewhere must not be.
            EXPECT_EQ(cursor->getCursorType() == BattleChara::CRITICAL, d == BattleChara::DOWN)
                << index << " " << d;
            criticals += cursor->getCursorType() == BattleChara::CRITICAL;
        }
    }
    // The top two rows have room downwards; some chara drew that direction.
    EXPECT_GT(criticals, 0);
}

TEST_F(BattleSceneTurnStartTest, ReadyStockSkillIsAnnouncedOnce) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    chara(3)->setStockSkillEffectAvailable(true);
    chara(6)->setStockSkillEffectAvailable(true);
    // Entering Start again runs another turn start with both flags raised. Both have to be down by
    // Ready, so handling the first chara must not leave the second one pending.
    battle->setState(State::Start);
    ASSERT_TRUE(waitFor(State::Ready));
    EXPECT_FALSE(chara(3)->getStockSkillEffectAvailable());
    EXPECT_FALSE(chara(6)->getStockSkillEffectAvailable());
}

TEST_F(BattleSceneTurnStartTest, TutorialLessonsFixTheirCursorsAndItem) {
    // Step 4 fixes only the leader's cursor, while steps 6 and 7 fix all nine. Steps 4 and 6 stop
    // at their explanation, whereas 7 goes on to Ready.
    struct Case {
        int step;
        State after;
        std::vector<int> fixedCells;
    } cases[] = {
        {4, State::TutorialExplanation, {0}},
        {6, State::TutorialExplanation, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {7, State::Ready, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    // The direction skill does not touch the fixed cursors.
    setLeaderSkills("11\t7\t0\t0", "0\t0\t0\t0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_NE(start(BattleScene::StartMode::Tutorial), nullptr);
        battle->setTutorialStep(c.step);
        endAnimations();
        ASSERT_TRUE(waitFor(c.after));
        for (int index : c.fixedCells) {
            // The expected direction comes from the rules themselves, so this checks that the
            // scene applies them, not which direction they choose.
            const BattleChara::Direction fixed =
                TurnStartRules::tutorialCursor(c.step, CellPosition(index));
            EXPECT_EQ(cursorBits(index), 1 << fixed) << index;
            EXPECT_EQ(chara(index)->getCursorData(fixed)->getCursorType(), BattleChara::NORMAL)
                << index;
        }
        // Only step 4 lists a single cell; there the other charas keep their usual two cursors,
        // and cell 1 stands for them.
        if (c.fixedCells.size() == 1) {
            EXPECT_EQ(chara(1)->getCursorCount(), 2);
        }
        EXPECT_EQ(battle->getPanel().getItem(0, 0),
                  c.step == 4 ? BattleItem::CureS : BattleItem::None);
        // Step 7 is already at Ready, where its balloon shows. The other two steps are still held
        // by their explanation and have none yet.
        EXPECT_EQ(battle->getChildByTag(BattleScene::kTutorialBalloonTag) != nullptr, c.step == 7);
        // The queue is a singleton that outlives each battle, and the explanations were never
        // closed here. Without the reset their windows could carry over into the next case.
        WindowQueue::getInstance().init();
    }
}

}  // namespace
