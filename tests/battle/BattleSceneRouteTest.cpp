/*
 * Plays routes over the three-by-three board by touch and checks what each step costs, which cells
 * it opens and what ends the route. Entering a cell uses up the cursor that pointed to it from the
 * cell before, and every fifth step asks for a cursor to be revived. A route ends on release or on
 * reaching a cell without cursors, and from there the battle goes to the attack or back to the
 * turn. The remaining tests cover the manual target and the revival and removal of cursors outside
 * a route. Most begin by setting the cursors by hand, so the paths do not depend on the battle's
 * own layout.
 */
#include "BattleSceneTest.h"

#include "battle/BattleEffect.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Direction = BattleChara::Direction;
using Texts = std::vector<std::string>;

// Adds two cursor layouts to the battle fixture. Cells are numbered row by row from 0 at the top
// left, the leader's cell, to 8 at the bottom right.
class BattleSceneRouteTest : public BattleSceneTest {
protected:
    // Every chara cursor-full, so that no revival finds room.
    void fillCursors() const {
        for (int index = 0; index < 9; ++index) {
            for (int d = 0; d < BattleChara::kDirectionCount; ++d)
                chara(index)->addCursor(static_cast<Direction>(d));
        }
    }
    // The cursors of the ring, each pointing clockwise to the next ring cell, of the type.
    void ringCursors(BattleChara::CursorType type) const {
        // Clockwise from the top left: 0, 1, 2, 5, 8, 7, 6, 3 and back to 0. Each cell has a
        // single way out, so a lap cannot stray.
        const std::vector<std::pair<int, Direction>> ring = {
            {0, BattleChara::RIGHT}, {1, BattleChara::RIGHT}, {2, BattleChara::DOWN},
            {5, BattleChara::DOWN},  {8, BattleChara::LEFT},  {7, BattleChara::LEFT},
            {6, BattleChara::UP},    {3, BattleChara::UP}};
        for (const auto& [index, direction] : ring)
            setCursors(index, {{direction, type}});
        // The centre is no part of the ring, and cursors left on it would add ways that a lap does
        // not use.
        setCursors(4, {});
    }
};

TEST_F(BattleSceneRouteTest, LeavingACellUsesUpItsCursorStepByStep) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    setCursors(0, {{BattleChara::RIGHT, BattleChara::LASTING_TWICE}});
    setCursors(1, {{BattleChara::LEFT, BattleChara::LASTING_TWICE}});
    BattleChara::CursorData* right = chara(0)->getCursorData(BattleChara::RIGHT);
    struct Step {
        bool exists;
        BattleChara::CursorType type;
    } after[] = {{true, BattleChara::LASTING_ONCE},
                 {true, BattleChara::LASTING_ONCE},
                 {true, BattleChara::NORMAL},
                 {true, BattleChara::NORMAL},
                 {false, BattleChara::NORMAL}};
    touchBegan(bodyOf(0));
    for (size_t i = 0; i < 5; ++i) {
        touchMoved(bodyOf(i % 2 == 0 ? 1 : 0));
        EXPECT_EQ(right->getExists(), after[i].exists) << "step " << i + 1;
        EXPECT_EQ(right->getCursorType(), after[i].type) << "step " << i + 1;
    }
    EXPECT_EQ(battle->getState(), State::Touch);
    // The fifth step revives one cursor from the current cell.
    EXPECT_EQ(battle->revives, Texts{"0"});
    // Back on the leader, which has no cursor left: the route ends as on a release.
    battle->saves.clear();
    // This is the sixth step and the third use of cell 1's left cursor. Six steps after the
    // starting cell make the seven cells expected below.
    touchMoved(bodyOf(0));
    EXPECT_EQ(battle->getState(), State::PlayerAttack);
    EXPECT_EQ(battle->getRouteList().size(), 7u);
    // The single save is of type 2, the one a resume replays. The release after it finds the route
    // already ended and must not start anything more.
    EXPECT_EQ(battle->saves, std::vector<int32_t>{2});
    touchEnded(bodyOf(0));
    EXPECT_EQ(battle->getState(), State::PlayerAttack);
}

// The battle's step query, asked before every move of a route: the cells it allows are those a
// move takes and no other, also after the fifth step, whose cursor given back opens a step that
// the cursors refused when the route began.
TEST_F(BattleSceneRouteTest, TheStepQueryAgreesWithWhatAMoveTakesPastTheFifthStep) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    battle->revivesCursors = true;
    setCursorsPastTheFifthStep();
    // Refused now, yet the route below makes this very move as its sixth step. The fifth step
    // enters cell 6, and the cursor revived then opens the way to 7.
    EXPECT_FALSE(battle->canRouteStep(CellPosition(6), CellPosition(7)));
    const std::vector<int> route = {0, 1, 2, 4, 3, 6, 7, 8};
    touchBegan(bodyOf(route.front()));
    for (size_t step = 1; step < route.size(); ++step) {
        const CellPosition last = battle->getRouteList().back();
        for (int cell = 0; cell < 9; ++cell) {
            // The current cell is no step, and touching the next one here would make the move too
            // early.
            if (cell == last.getIndex() || cell == route[step])
                continue;
            const bool allowed = battle->canRouteStep(last, CellPosition(cell));
            EXPECT_EQ(allowed, chara(cell)->getTouchable()) << "step " << step << " to " << cell;
            // An allowed cell is not touched, as that would lengthen the route and spoil the rest
            // of the path. Refused cells are touched, and the route has to keep its length.
            if (allowed)
                continue;
            touchMoved(bodyOf(cell));
            EXPECT_EQ(battle->getRouteList().size(), step) << "step " << step << " to " << cell;
        }
        // The query is asked before the move, while the route still ends at last; afterwards the
        // cursor would be used up.
        ASSERT_TRUE(battle->canRouteStep(last, CellPosition(route[step]))) << "step " << step;
        touchMoved(bodyOf(route[step]));
        ASSERT_EQ(battle->getRouteList().size(), step + 1) << "step " << step;
    }
    EXPECT_EQ(battle->revives, Texts{"0"});
    // Cell 8 has no cursor: the route ended on it.
    EXPECT_EQ(battle->getState(), State::PlayerAttack);
}

TEST_F(BattleSceneRouteTest, ALeaderWithoutCursorsMakesAOneCellRoute) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Even without a way out the leader can be touched. The route of one cell is not ended by the
    // lack of cursors but stays in Touch until the release, which goes back to Ready.
    setCursors(0, {});
    touchBegan(bodyOf(0));
    EXPECT_EQ(battle->getState(), State::Touch);
    EXPECT_EQ(shownWindow(), nullptr);
    // Holding this long keeps the release from counting as a tap.
    runSeconds(0.3f);
    touchEnded(bodyOf(0));
    EXPECT_EQ(battle->getState(), State::Ready);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(BattleSceneRouteTest, OnlyTheCellsTheCursorsPointAtCanBeEntered) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    setCursors(
        0, {{BattleChara::RIGHT, BattleChara::CRITICAL}, {BattleChara::DOWN, BattleChara::NORMAL}});
    setCursors(1, {{BattleChara::DOWN, BattleChara::NORMAL}});
    touchBegan(bodyOf(0));
    for (int index = 1; index < 9; ++index) {
        // The leader points right and down, to cells 1 and 3. Every other cell must be closed and
        // keep its normal size, the diagonal 4 included.
        const bool reachable = index == 1 || index == 3;
        EXPECT_EQ(chara(index)->getTouchable(), reachable) << index;
        EXPECT_FLOAT_EQ(chara(index)->getCharaSprite()->getScale(), reachable ? 1.08f : 1.0f)
            << index;
    }
    // The diagonal is no step of the leader's.
    touchMoved(bodyOf(4));
    EXPECT_EQ(battle->getRouteList().size(), 1u);
    touchMoved(bodyOf(1));
    // The same cell that was refused a moment ago is accepted now, because cell 1 points down to
    // it.
    touchMoved(bodyOf(4));
    ASSERT_EQ(battle->getRouteList(),
              (std::vector<CellPosition>{CellPosition(0), CellPosition(1), CellPosition(4)}));
    // The critical cursor marks the cell it was used from; its type stays after the use.
    EXPECT_TRUE(battle->getCriticalFlag(CellPosition(0)));
    EXPECT_FALSE(battle->getCriticalFlag(CellPosition(1)));
    EXPECT_FALSE(chara(0)->getCursorData(BattleChara::RIGHT)->getExists());
    EXPECT_EQ(chara(0)->getCursorData(BattleChara::RIGHT)->getCursorType(), BattleChara::CRITICAL);
    EXPECT_EQ(timesPlayed("bt_m08"), 1);
    EXPECT_EQ(timesPlayed("bt_m07"), 1);
}

TEST_F(BattleSceneRouteTest, ALapOfTheRingClosesOneMagicSquarePerRoute) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Two laps leave each ring cell twice, and a LASTING_TWICE cursor allows three uses. With
    // NORMAL ones cell 0 would be bare after the first lap and the route would end there.
    ringCursors(BattleChara::LASTING_TWICE);
    const std::vector<int> lap = {0, 1, 2, 5, 8, 7, 6, 3};
    traceWithoutRelease(lap);
    // All eight cells of the ring have been visited, but the square closes with the return to the
    // first of them.
    EXPECT_FALSE(battle->getMagicSquareFlag());
    EXPECT_EQ(battle->getChildByTag(BattleScene::kMagicSquareTag), nullptr);
    touchMoved(bodyOf(0));
    EXPECT_TRUE(battle->getMagicSquareFlag());
    EXPECT_EQ(battle->getTotalMagicSquareCount(), 1);
    EXPECT_NE(battle->getChildByTag(BattleScene::kMagicSquareTag), nullptr);
    // A second lap in the same route.
    for (size_t i = 1; i < lap.size(); ++i)
        touchMoved(bodyOf(lap[i]));
    touchMoved(bodyOf(0));
    // The start and two laps of eight steps make 17 cells. Revivals come at steps 5, 10 and 15 of
    // the 16, hence the three recorded below, while the square is counted once.
    ASSERT_EQ(battle->getRouteList().size(), 17u);
    EXPECT_EQ(battle->getTotalMagicSquareCount(), 1);
    EXPECT_EQ(battle->revives, (Texts{"0", "0", "0"}));
    touchEnded(bodyOf(0));
    ASSERT_EQ(battle->getState(), State::PlayerAttack);
    // The attack takes the animation down.
    EXPECT_EQ(battle->getChildByTag(BattleScene::kMagicSquareTag), nullptr);
}

TEST_F(BattleSceneRouteTest, TheTutorialSendsShortRoutesBack) {
    struct Case {
        const char* name;
        int32_t step;
        std::vector<int> route;
        State after;
        int32_t stepAfter;
        const char* balloon;
    } cases[] = {
        {"the first touch, released", 1, {0}, State::Ready, 1, "hlp0007.png"},
        {"a finish lesson route ending off the leader", 7, {0, 1}, State::Start, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(start(BattleScene::StartMode::Tutorial), nullptr);
        battle->setTutorialStep(c.step);
        ASSERT_TRUE(toReady());
        setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
        // Cell 1 keeps a way out, so a route that reaches it is ended by the release and not by a
        // lack of cursors.
        setCursors(1, {{BattleChara::DOWN, BattleChara::NORMAL}});
        trace(c.route);
        EXPECT_EQ(battle->getState(), c.after);
        EXPECT_EQ(battle->getTutorialStep(), c.stepAfter);
        engine::Node* balloon = battle->getChildByTag(BattleScene::kTutorialBalloonTag);
        if (c.balloon != nullptr) {
            ASSERT_NE(balloon, nullptr);
            EXPECT_NE(balloon->getChildByName(c.balloon), nullptr);
        } else {
            EXPECT_EQ(balloon, nullptr);
        }
    }
}

TEST_F(BattleSceneRouteTest, TappingAnEnemyTogglesTheManualTarget) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Touches the middle of the enemy's bounds and releases at once at the same point, which makes
    // it a tap.
    auto tapEnemy = [this](int index) {
        const engine::Rect bounds = battle->getEnemy(index)->getBounds();
        const engine::Vec2 centre(bounds.getMidX(), bounds.getMidY());
        touchBegan(centre);
        touchEnded(centre);
    };
    auto iconShown = [this](int index) {
        return battle->getEnemy(index)->getTribeIconSprite()->isVisible();
    };
    tapEnemy(1);
    EXPECT_EQ(battle->getManualTarget(), 1);
    EXPECT_NE(battle->getChildByTag(BattleScene::kManualTargetTag), nullptr);
    EXPECT_TRUE(iconShown(1));
    EXPECT_FALSE(iconShown(0));
    // Tapping another enemy moves the target there directly; it takes a second tap on the same
    // enemy to clear it to -1.
    tapEnemy(0);
    EXPECT_EQ(battle->getManualTarget(), 0);
    EXPECT_TRUE(iconShown(0));
    EXPECT_FALSE(iconShown(1));
    tapEnemy(0);
    EXPECT_EQ(battle->getManualTarget(), -1);
    EXPECT_EQ(battle->getChildByTag(BattleScene::kManualTargetTag), nullptr);
    EXPECT_FALSE(iconShown(0));
    // A dead enemy is no target.
    battle->getEnemy(1)->setCurrentHP(0);
    tapEnemy(1);
    EXPECT_EQ(battle->getManualTarget(), -1);
}

TEST_F(BattleSceneRouteTest, ARevivedCursorGoesToTheFirstCharaWithRoomFromTheRoutesEnd) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // A one-cell route held past the tap window leaves the route at the leader.
    touchBegan(bodyOf(0));
    runSeconds(0.3f);
    touchEnded(bodyOf(0));
    ASSERT_EQ(battle->getState(), State::Ready);
    fillCursors();
    // Cell 1 becomes the one cell with room, so the revived cursor has to end up there although
    // the route ended on the leader.
    setCursors(1, {});
    int calls = 0;
    // The qualified name calls the scene's own reviveCursor, not an override in the test's battle
    // class.
    battle->BattleScene::reviveCursor([&calls] { ++calls; }, BattleScene::REVIVE_CURSOR_FLY_IN,
                                      true);
    EXPECT_EQ(chara(1)->getCursorCount(), 1);
    EXPECT_EQ(timesPlayed("bt_m02"), 2);  // the turn start's and this one
    // The cursor is already counted while the callback is still to come: it waits for the end of
    // the effect. The wait below also keeps the captured counter alive until then.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(runUntil([&calls] { return calls == 1; }, "the revival's end"));

    // A full board calls back at once and plays nothing.
    fillCursors();
    battle->BattleScene::reviveCursor([&calls] { ++calls; }, BattleScene::REVIVE_CURSOR_POP_UP,
                                      true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timesPlayed("bt_m02"), 2);
}

TEST_F(BattleSceneRouteTest, RemovingACursorTakesOneAndBreaksIt) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // With the board empty there is nothing to remove, and the call must pass without the breaking
    // sound.
    for (int index = 0; index < 9; ++index)
        setCursors(index, {});
    battle->removeCursor(true);
    runSeconds(0.5f);
    EXPECT_EQ(timesPlayed("bt_m49"), 0);

    // A single cursor on the board leaves no choice of which one goes. It is taken whole, not worn
    // down from LASTING_ONCE to NORMAL as a step would do.
    setCursors(5, {{BattleChara::LEFT, BattleChara::LASTING_ONCE}});
    battle->removeCursor(true);
    EXPECT_EQ(chara(5)->getCursorCount(), 0);
    // The count drops at once, but the sound follows later, between 0.2 and 0.4 seconds after the
    // call.
    runSeconds(0.2f);
    EXPECT_EQ(timesPlayed("bt_m49"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(timesPlayed("bt_m49"), 1);
}

}  // namespace
