/*
 * Sends touches at the board of a running battle and checks what the battle makes of them. A touch
 * starts as a begin event, may move, and ends with a release; between these events the tests read
 * the state, the route list and the recorded saves. The cases separate the three results of a
 * touch: a route, a stock skill menu, or nothing. Ready is the state in which a touch can begin
 * something, so most tests run there first, and one deliberately stays in the walk-in.
 */
#include "BattleSceneTest.h"

#include "battle/BattleEffect.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;

class BattleSceneTouchTest : public BattleSceneTest {};

TEST_F(BattleSceneTouchTest, TouchesInReadyStartRoutesOrStockSkillTaps) {
    // Cell 0 is the leader, 8 the helper and 4 an ordinary member. The two state columns are read
    // before and after the release, so a case can tell a route that began on touch from a tap that
    // acts on release. On a member's body 0.2 s still counts as a tap and 0.3 s does not.
    struct Case {
        const char* name;
        bool tutorial;
        CharaOwnerType helper;
        int cell;
        bool onIcon;
        float heldSeconds;
        State whileHeld;
        State afterRelease;
        size_t routeLength;
    } cases[] = {
        {"the leader starts a route", false, CharaOwnerType::Friend, 0, false, 0, State::Touch,
         State::StockSkillMenu, 1},
        {"a friend's chara starts a route", false, CharaOwnerType::Friend, 8, false, 0,
         State::Touch, State::StockSkillMenu, 1},
        {"a guest helper does not", false, CharaOwnerType::Guest, 8, false, 0, State::Ready,
         State::StockSkillMenu, 0},
        {"a quick tap on a member opens its stock skill", false, CharaOwnerType::Friend, 4, false,
         0.2f, State::Ready, State::StockSkillMenu, 0},
        {"a long press on a member opens nothing", false, CharaOwnerType::Friend, 4, false, 0.3f,
         State::Ready, State::Ready, 0},
        {"the leader's element icon opens its stock skill", false, CharaOwnerType::Friend, 0, true,
         1.0f, State::Ready, State::StockSkillMenu, 0},
        {"a member's element icon however long", false, CharaOwnerType::Friend, 4, true, 1.0f,
         State::Ready, State::StockSkillMenu, 0},
        {"the tutorial's leader still starts a route", true, CharaOwnerType::Friend, 0, false, 0,
         State::Touch, State::Ready, 1},
        {"the tutorial's charas open no stock skill", true, CharaOwnerType::Friend, 4, false, 0,
         State::Ready, State::Ready, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTeam(defaultTeam(), c.helper);
        ASSERT_NE(
            start(c.tutorial ? BattleScene::StartMode::Tutorial : BattleScene::StartMode::NewQuest),
            nullptr);
        // Step 1 has no lesson window, so the tutorial cases reach Ready without one to close.
        battle->setTutorialStep(1);
        ASSERT_TRUE(toReady());
        const engine::Vec2 point = c.onIcon ? iconOf(c.cell) : bodyOf(c.cell);
        touchBegan(point);
        EXPECT_EQ(battle->getState(), c.whileHeld);
        EXPECT_EQ(battle->getRouteList().size(), c.routeLength);
        // Calling front() on an empty route would be undefined, so cases expecting no route skip
        // this check.
        if (c.routeLength > 0) {
            EXPECT_EQ(battle->getRouteList().front(), CellPosition(c.cell));
        }
        runSeconds(c.heldSeconds);
        touchEnded(point);
        EXPECT_EQ(battle->getState(), c.afterRelease);
    }
}

TEST_F(BattleSceneTouchTest, TouchOutsideTheBoardIsNotClaimed) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // The touch begins off the board and then slides onto the leader, which shows that a route
    // needs its begin event on a chara, not just a later move over one.
    const engine::Vec2 sky(360, 900);
    touchBegan(sky);
    touchMoved(bodyOf(0));
    touchEnded(bodyOf(0));
    EXPECT_EQ(battle->getState(), State::Ready);
    EXPECT_TRUE(battle->getRouteList().empty());
}

TEST_F(BattleSceneTouchTest, MovingGrowsTheRouteOnlyOverTouchableCharas) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    touchBegan(bodyOf(0));
    ASSERT_EQ(battle->getState(), State::Touch);
    // The same move is sent twice with only the touchable flag changed between. The first leaves
    // the route at one cell and the second makes it two, so a refused chara can still join later.
    chara(1)->setTouchable(false);
    touchMoved(bodyOf(1));
    EXPECT_EQ(battle->getRouteList().size(), 1u);
    chara(1)->setTouchable(true);
    touchMoved(bodyOf(1));
    EXPECT_EQ(battle->getRouteList(),
              (std::vector<CellPosition>{CellPosition(0), CellPosition(1)}));
    // Clearing here leaves only what the release records, which has to be exactly one entry.
    battle->saves.clear();
    touchEnded(bodyOf(1));
    EXPECT_EQ(battle->getState(), State::PlayerAttack);
    EXPECT_EQ(battle->saves, std::vector<int32_t>{2});
}

TEST_F(BattleSceneTouchTest, TouchesOutsideReadyAndTouchDoNothing) {
    ASSERT_NE(start(), nullptr);
    // Still walking in.
    touchBegan(bodyOf(0));
    touchEnded(bodyOf(0));
    EXPECT_EQ(battle->getState(), State::Move);
    EXPECT_TRUE(battle->getRouteList().empty());
}

}  // namespace

namespace {

TEST_F(BattleSceneTouchTest, StartingARouteTakesDownTheReadySigns) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Checked before the touch, because a sign that had never been there would also satisfy the
    // null check below.
    EXPECT_NE(battle->getChildByTag(BattleEffect::kLeaderTag), nullptr);
    touchBegan(bodyOf(0));
    ASSERT_EQ(battle->getState(), State::Touch);
    EXPECT_EQ(battle->getChildByTag(BattleEffect::kLeaderTag), nullptr);
}

}  // namespace
