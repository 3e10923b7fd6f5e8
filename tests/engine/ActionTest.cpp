/*
 * Drives engine actions through whole frames and checks what they did to a node: its position,
 * scale or other state, the number of actions still running, and a log that callbacks append to.
 * The pattern in the engine tests is to run an action, advance a chosen number of frames, then
 * compare. A default frame is 1/60 s, so a 0.5 s action takes 30 frames, and expected values are
 * worked out from that. The fixture supplies a running scene with one node in it, because actions
 * of a node outside a running scene are not stepped. Two parameterised suites follow the single
 * tests: one for the state an action ends in, and one for the easing curves, which are plain
 * functions and need no engine.
 */
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EaseCurves.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared fixture for the tests that need a running scene. Callbacks made here capture the fixture
// itself, so they write to the log of the test that is running.
class ActionTest : public testing_support::EngineTest {
protected:
    // The base set-up comes first because creating and running a scene needs the engine. The
    // closing frame matters to tests that read reference counts: without it the pool's pending
    // release would still count as a holder of the node.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        node = Node::create();
        scene->addChild(node);
        // Drains the autorelease pool: from here on only the scene holds the node.
        runFrames(1);
    }

    // Makes an instant action that leaves a trace. The text is copied into the callback, since the
    // callback runs frames after the argument is gone, while the log is reached through the
    // fixture.
    CallFunc* record(const std::string& text) {
        return CallFunc::create([this, text] { log.push_back(text); });
    }

    // Both pointers are borrowed: nothing in the fixture retains or releases them. Once a test
    // removes the node from the scene, the node pointer must not be used after that update.
    Scene* scene = nullptr;
    Node* node = nullptr;
    // Entries stand in the order in which the callbacks ran, so comparing the whole vector checks
    // order as well as count.
    std::vector<std::string> log;
};

// Running an action only registers it. Even an action without duration waits for the next frame,
// so code after runAction can rely on its effect not having happened yet.
TEST_F(ActionTest, InstantActionNeverRunsInsideRunAction) {
    node->runAction(record("ran"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ran"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The move starts with x at 10, and x is then changed to 20 before the first step. One frame of 60
// points per second adds 1. Writing start plus progress as an absolute position would give 11 and
// lose the change.
TEST_F(ActionTest, StartValuesAreTakenAtRunAction) {
    node->setPosition(10, 0);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->setPositionX(20);
    runFrames(1);
    // The move keeps the change made after runAction and adds its own step.
    EXPECT_FLOAT_EQ(node->getPositionX(), 21);
}

// Instants take no time, so a sequence runs through them until it meets an action with duration.
// The delays end at frames 30 and 60: a and b come in frame 1, nothing more up to frame 29, c and
// d together in frame 30, and e in frame 60.
TEST_F(ActionTest, ConsecutiveInstantsRunInTheSameUpdate) {
    node->runAction(Sequence::create(record("a"), record("b"), DelayTime::create(0.5f), record("c"),
                                     record("d"), DelayTime::create(0.5f), record("e"), nullptr));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    runFrames(28);
    EXPECT_EQ(log.size(), 2u);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    runFrames(30);
    EXPECT_EQ(log.back(), "e");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// After 29 of 30 frames the move stands at 300 × 29/30 = 290. Frame 30 must both land on the end
// point and run the instant behind it; finishing one frame later would leave the log empty here.
TEST_F(ActionTest, ActionCompletesInTheFrameWhereElapsedReachesItsDuration) {
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(300, 0)), record("done"), nullptr));
    runFrames(29);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(node->getPositionX(), 290, 1e-3);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 300);
}

// With a duration of 0 there is no progress to divide up: the first step goes straight to the end
// position and the action is taken off the node in that same frame.
TEST_F(ActionTest, ZeroLengthActionFinishesOnItsFirstStep) {
    node->runAction(MoveTo::create(0, Vec2(50, 60)));
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The callback adds one action to the node being stepped and one to the scene, another target.
// Neither may join the update in progress, or an action that keeps launching others could run
// several generations in one frame. In the next frame they run in the order they were added.
TEST_F(ActionTest, ActionRunDuringAnUpdateStartsAtTheNextOne) {
    node->runAction(CallFunc::create([this] {
        log.push_back("outer");
        node->runAction(record("inner"));
        scene->runAction(record("other target"));
    }));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "other target"}));
}

// The move ends at frame 15 and the scale at frame 30. The instant part fires in frame 1, x is
// already 15 at frame 15, and the sequence moves on only when the scale is finished, so frame 29
// still shows a single log entry.
TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.25f, Vec2(15, 0)), ScaleTo::create(0.5f, 2), record("now"),
                      nullptr),
        record("spawn done"), nullptr));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    runFrames(14);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    runFrames(14);
    EXPECT_EQ(log.size(), 1u);
    runFrames(1);
    EXPECT_EQ(log.back(), "spawn done");
    EXPECT_FLOAT_EQ(node->getScale(), 2);
}

// Three runs of 0.1 s take about 18 frames. The test goes on to frame 120 so that a fourth run, or
// an action left on the node, would show up.
TEST_F(ActionTest, RepeatRunsItsActionTheGivenTimes) {
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), record("tick"), nullptr), 3));
    runFrames(120);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The largest 32-bit unsigned count is treated as having no end, just like RepeatForever. In 600
// frames, or 10 s, a cycle of 0.25 s ticks 40 times and the action is still running.
TEST_F(ActionTest, RepeatOfAllCountsAndRepeatForeverAreEndless) {
    const std::vector<std::function<Action*(FiniteTimeAction*)>> makers = {
        [](FiniteTimeAction* inner) { return Repeat::create(inner, 4294967295u); },
        [](FiniteTimeAction* inner) { return RepeatForever::create(inner); }};
    for (const auto& make : makers) {
        // Both makers share one node and one log, so the log is emptied here and the actions are
        // stopped at the end of the pass; otherwise the second pass would count the first one's
        // ticks too.
        log.clear();
        node->runAction(
            make(Sequence::create(DelayTime::create(0.25f), record("tick"), nullptr)));
        runFrames(600);
        EXPECT_EQ(log.size(), 40u);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        node->stopAllActions();
    }
}

// An endless part must not upset the timing of the finite parts before it. The delay still ends at
// frame 30, and the following 600 frames bring 40 ticks, 41 entries with the start. The sequence
// itself never completes after that.
TEST_F(ActionTest, AnEndlessRepeatRunsInsideASequence) {
    node->runAction(Sequence::create(
        DelayTime::create(0.5f), record("start"),
        Repeat::create(Sequence::create(DelayTime::create(0.25f), record("tick"), nullptr),
                       4294967295u),
        nullptr));
    runFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    runFrames(600);
    EXPECT_EQ(log.size(), 41u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftOverTimeIntoTheNextRun) {
    // 0.1 s moves of 6 points at 1/60 s frames: every 6 frames 6 points, no drift.
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(6, 0))));
    // One second holds ten runs of 0.1 s. If the time left over at a wrap were dropped, each such
    // wrap would cost part of a frame's movement and x would fall short of 60.
    runFrames(60);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-2);
}

// Each move of a repeated sequence runs from where the one before it ended, through its own
// share of the sequence's time, across the repeat's wrap.
TEST_F(ActionTest, RepeatedSequenceOfMovesTracesEachMoveInTurn) {
    // One cycle is 60 frames and shifts the node by (12, -12), at 0.4 points a frame. Frame 31 is
    // therefore at y -0.4, one frame into the second move. Frame 75 is 15 frames into the next
    // cycle, at x 12 + 6 = 18, and frame 105 has finished that move and half of the one after it.
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(12, 0)), MoveBy::create(0.5f, Vec2(0, -12)), nullptr)));
    const struct {
        int frames;
        Vec2 position;
    } steps[] = {{15, {6, 0}},   {15, {12, 0}},  {1, {12, -0.4f}}, {14, {12, -6}},
                 {15, {12, -12}}, {15, {18, -12}}, {30, {24, -18}}};
    int frame = 0;
    for (const auto& step : steps) {
        runFrames(step.frames);
        frame += step.frames;
        EXPECT_TRUE(node->getPosition().fuzzyEquals(step.position, 1e-3f))
            << "frame " << frame << ": " << node->getPositionX() << ", " << node->getPositionY();
    }
}

// A step may end on an action's boundary, cross one or more of them, or come within EPSILON of
// the sequence's end.
TEST_F(ActionTest, SequenceStepsLandOnAndCrossItsActionsBoundaries) {
    // The moves occupy 0 to 0.5 s, 0.5 to 0.75 s and 0.75 to 1 s. A single step of 0.6 s completes
    // the first and goes 0.1/0.25 through the second, to y -4.8. A step of 0.9 s also completes
    // the second and goes 0.15/0.25 through the third, to x 12 - 7.2 = 4.8. The step of 0.99995 s
    // must count as finished, with nothing left running.
    const struct {
        float dt;
        int steps;
        Vec2 position;
        size_t running;
    } cases[] = {
        {0.25f, 1, {6, 0}, 1},      {0.25f, 2, {12, 0}, 1},  {0.25f, 3, {12, -12}, 1},
        {0.6f, 1, {12, -4.8f}, 1},  {0.9f, 1, {4.8f, -12}, 1}, {0.25f, 4, {0, -12}, 0},
        {0.99995f, 1, {0, -12}, 0},
    };
    for (const auto& c : cases) {
        // A new node per case gives each one a start at the origin and an action count of its own.
        Node* moved = Node::create();
        scene->addChild(moved);
        moved->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(12, 0)),
                                          MoveBy::create(0.25f, Vec2(0, -12)),
                                          MoveBy::create(0.25f, Vec2(-12, 0)), nullptr));
        runFrames(c.steps, c.dt);
        EXPECT_TRUE(moved->getPosition().fuzzyEquals(c.position, 1e-3f))
            << c.steps << " × " << c.dt << ": " << moved->getPositionX() << ", "
            << moved->getPositionY();
        EXPECT_EQ(moved->getNumberOfRunningActions(), c.running) << c.steps << " × " << c.dt;
        moved->removeFromParent();
    }
}

// A sequence whose running action is a move, then a scale, then a move to a point, beside a move
// of its own: each quarter second changes only what the running action changes, and the two
// moves add up. The move to a point takes its start in the update where the scale ends, before
// the other move's step in that update (one frame, 1/3 short of y 20).
TEST_F(ActionTest, SequenceOfMovesAndAScaleBesideAnotherMove) {
    // The move to a point starts in frame 60, when y is 20 - 1/3 = 19.6667, so it contributes
    // -19.6667 over its half second. Halfway, y is 25 - 9.8333 = 15.1667. At the end it is 30 -
    // 19.6667 = 10.3333, not 0, because the other move's contribution is kept.
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(12, 0)), ScaleTo::create(0.5f, 3),
                                     MoveTo::create(0.5f, Vec2(0, 0)), nullptr));
    node->runAction(MoveBy::create(1.5f, Vec2(0, 30)));
    const struct {
        Vec2 position;
        float scale;
    } steps[] = {{{6, 5}, 1},  {{12, 10}, 1},   {{12, 15}, 2},
                 {{12, 20}, 3}, {{6, 15.1667f}, 3}, {{0, 10.3333f}, 3}};
    for (size_t step = 0; step < std::size(steps); ++step) {
        runFrames(15);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(steps[step].position, 1e-3f))
            << "step " << step + 1 << ": " << node->getPositionX() << ", "
            << node->getPositionY();
        EXPECT_NEAR(node->getScale(), steps[step].scale, 1e-4f) << "step " << step + 1;
    }
}

// Steps of 0.3 s through a cycle of 1 s: the time past a cycle's end goes into the next one.
TEST_F(ActionTest, EndlessRepeatsOfASequenceCarryLeftOverTimeAcrossTheWrap) {
    // The makers are written so that both kinds of endless repeat face the same expected
    // positions; a difference between them fails with the index of the repeat in the message.
    const std::vector<std::function<Action*(FiniteTimeAction*)>> makers = {
        [](FiniteTimeAction* inner) { return RepeatForever::create(inner); },
        [](FiniteTimeAction* inner) { return Repeat::create(inner, 4294967295u); }};
    // Step 4 ends at 1.2 s, 0.2 s into the second cycle: x is 12 + 12 × 0.2/0.5 = 16.8. Starting
    // the cycle afresh at the wrap would leave x at 12. Step 7, at 2.1 s, crosses the second wrap
    // in the same way and reaches 24 + 2.4 = 26.4.
    const Vec2 positions[] = {{7.2f, 0},   {12, -2.4f}, {12, -9.6f}, {16.8f, -12},
                              {24, -12},   {24, -19.2f}, {26.4f, -24}};
    for (size_t m = 0; m < makers.size(); ++m) {
        Node* moved = Node::create();
        scene->addChild(moved);
        moved->runAction(makers[m](Sequence::create(MoveBy::create(0.5f, Vec2(12, 0)),
                                                    MoveBy::create(0.5f, Vec2(0, -12)), nullptr)));
        for (size_t step = 0; step < std::size(positions); ++step) {
            runFrames(1, 0.3f);
            EXPECT_TRUE(moved->getPosition().fuzzyEquals(positions[step], 1e-3f))
                << "repeat " << m << ", step " << step + 1 << ": " << moved->getPositionX()
                << ", " << moved->getPositionY();
        }
        EXPECT_EQ(moved->getNumberOfRunningActions(), 1u);
        moved->removeFromParent();
    }
}

// Three nodes moving back and forth (x grows by 1 a frame for a second); the first one's
// callback, after half a second, does something to the second one's action in the same update.
class ActionChangedDuringAnUpdate : public ActionTest {
protected:
    // Looping by reference fills the member array itself. The base set-up has to run before it, as
    // it creates the scene that these nodes are added to and owned by.
    void SetUp() override {
        ActionTest::SetUp();
        for (Node*& moved : nodes) {
            moved = Node::create();
            scene->addChild(moved);
        }
    }
    Action* moveBackAndForth(Node* moved) {
        return moved->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(1, Vec2(60, 0)), MoveBy::create(1, Vec2(-60, 0)), nullptr)));
    }
    // Runs change in the callback, with the nodes' actions run after the callback's. The
    // callback's sequence goes on after it, so that its own end changes nothing in the update.
    void runWithChangeAfterHalfASecond(const std::function<void()>& change) {
        // This is registered before the three moves, and the tests rely on that order: in frame 30
        // the callback runs when the moving nodes have made 29 steps and have their thirtieth
        // still ahead of them.
        node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(change),
                                         DelayTime::create(10), nullptr));
        for (Node* moved : nodes)
            moveBackAndForth(moved);
    }

    Node* nodes[3] = {};
};

// The second node stops at 29 because the callback in frame 30 comes before its step, while its
// neighbours reach 30. This also shows that removing an entry in the middle of an update neither
// skips nor repeats the one after it. When rerun, the action begins anew from 29 and reaches 30 in
// frame 31.
TEST_F(ActionChangedDuringAnUpdate, StoppedOrRerunActionStepsNoMoreInThatUpdate) {
    for (const bool rerun : {false, true}) {
        for (Node* moved : nodes)
            moved->setPosition(0, 0);
        runWithChangeAfterHalfASecond([this, rerun] {
            // The moves are never given a tag, so looking up the invalid tag finds the one action
            // on this node.
            Action* action = nodes[1]->getActionByTag(Action::INVALID_TAG);
            nodes[1]->stopAction(action);
            if (rerun) nodes[1]->runAction(action);
        });
        runFrames(30);
        EXPECT_NEAR(nodes[0]->getPositionX(), 30, 1e-3) << rerun;
        EXPECT_NEAR(nodes[1]->getPositionX(), 29, 1e-3) << rerun;
        EXPECT_NEAR(nodes[2]->getPositionX(), 30, 1e-3) << rerun;
        EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), rerun ? 1u : 0u);
        runFrames(1);
        // A rerun action took its start values in the callback and steps from the next update.
        EXPECT_NEAR(nodes[1]->getPositionX(), rerun ? 30 : 29, 1e-3) << rerun;
        EXPECT_NEAR(nodes[2]->getPositionX(), 31, 1e-3) << rerun;
        // The callback's sequence has a delay of 10 s still to go, so it has to be stopped before
        // the second pass starts its own.
        node->stopAllActions();
        for (Node* moved : nodes)
            moved->stopAllActions();
    }
}

// A target paused by an earlier callback steps no more in that update; one resumed by an
// earlier callback steps in it.
TEST_F(ActionChangedDuringAnUpdate, PauseAndResumeTakeEffectWithinTheUpdate) {
    // The pause arrives in frame 30 before the second node's step, leaving it at 29. Paused time
    // is not made up later: one frame after the resume the node is at 30, a point behind the
    // third.
    runWithChangeAfterHalfASecond([this] { nodes[1]->pause(); });
    runFrames(30);
    EXPECT_NEAR(nodes[1]->getPositionX(), 29, 1e-3);
    EXPECT_NEAR(nodes[2]->getPositionX(), 30, 1e-3);
    nodes[1]->resume();
    runFrames(1);
    EXPECT_NEAR(nodes[1]->getPositionX(), 30, 1e-3);

    // The first node's actions step before the third's.
    nodes[0]->runAction(CallFunc::create([this] { nodes[2]->resume(); }));
    // The third node is paused at 31 before the frame begins and resumed by the first node's
    // callback during it. Reaching 32 proves that the paused state is looked at when the node's
    // turn comes, not once at the start of the update.
    nodes[2]->pause();
    runFrames(1);
    EXPECT_NEAR(nodes[1]->getPositionX(), 31, 1e-3);
    EXPECT_NEAR(nodes[2]->getPositionX(), 32, 1e-3);
}

// However deep in a repeated action a callback sits, its target stays alive until it returns.
TEST_F(ActionTest, ACallbackDeepInARepeatedActionMayRemoveItsTarget) {
    // The callback is placed last in a sequence, in an inner sequence with a move still to follow,
    // in one branch of a spawn, and under an easing. In all four it falls due after 0.1 s, around
    // frame 6, so the 10 frames below reach it.
    const std::vector<std::function<FiniteTimeAction*(FiniteTimeAction*)>> wrappers = {
        [](FiniteTimeAction* callback) {
            return Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)), callback, nullptr);
        },
        [](FiniteTimeAction* callback) {
            return Sequence::create(
                Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)), callback, nullptr),
                MoveBy::create(0.1f, Vec2(-6, 0)), nullptr);
        },
        [](FiniteTimeAction* callback) {
            return Spawn::create(MoveBy::create(0.1f, Vec2(6, 0)),
                                 Sequence::create(DelayTime::create(0.1f), callback, nullptr),
                                 nullptr);
        },
        [](FiniteTimeAction* callback) {
            return EaseSineInOut::create(
                Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)), callback, nullptr));
        },
    };
    for (size_t w = 0; w < wrappers.size(); ++w) {
        log.clear();
        Node* doomed = Node::create();
        scene->addChild(doomed);
        // This frame drains the pool, so that the scene is the new node's sole owner. After
        // removeFromParent the count of 1 is then a reference kept while the callback runs;
        // without it the node would be destroyed under its own action.
        runFrames(1);
        doomed->runAction(RepeatForever::create(wrappers[w](CallFunc::create([this, doomed] {
            doomed->removeFromParent();
            log.push_back("removed, count " + std::to_string(doomed->getReferenceCount()));
        }))));
        runFrames(10);
        EXPECT_EQ(log, (std::vector<std::string>{"removed, count 1"})) << "wrapper " << w;
    }
}

// Each run takes its start from the node's current position. The first ends at (6, 6). Ten frames
// of the second add 6 × 10/15 = 4, giving (10, 6). After the stop, the third run makes both moves
// in full from there and ends at (16, 12), so no progress survives from the interrupted run.
TEST_F(ActionTest, SequenceRunAgainMovesAgainFromWhereItStands) {
    Sequence* there = Sequence::create(MoveBy::create(0.25f, Vec2(6, 0)),
                                       MoveBy::create(0.25f, Vec2(0, 6)), nullptr);
    // The test keeps its own reference because it runs the same object again after it has finished
    // and after it was stopped, when the node no longer holds it. The release at the end balances
    // this.
    there->retain();
    node->runAction(there);
    runFrames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(6, 6), 1e-3f));
    node->runAction(there);
    runFrames(10);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10, 6), 1e-3f));
    // Stopped inside its first move, then run again.
    node->stopAction(there);
    node->runAction(there);
    runFrames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(16, 12), 1e-3f));
    there->release();
}

// Removing the node in mid-sequence must stop the instant behind the callback, which would
// otherwise run in the same update. The other node's move was registered first and has to continue
// undisturbed, one point in each of the two frames.
TEST_F(ActionTest, CallFuncMayRemoveItsOwnTarget) {
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(Sequence::create(CallFunc::create([this] {
                                         node->removeFromParent();
                                         log.push_back("removed, count " +
                                                       std::to_string(node->getReferenceCount()));
                                     }),
                                     record("after"), nullptr));
    runFrames(1);
    // The stopped sequence runs nothing more; other targets go on.
    EXPECT_EQ(log, (std::vector<std::string>{"removed, count 1"}));
    // The scene has one child besides those the tests add, which with the other node makes 2. The
    // same child accounts for the 1 expected once RemoveSelf has taken the node away.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(other->getPositionX(), 1);
    runFrames(1);
    EXPECT_FLOAT_EQ(other->getPositionX(), 2);
}

// The fade ends in frame 6, and both instants behind it are due in that same update. The removal
// has to end the sequence before the last one gets its turn.
TEST_F(ActionTest, RemoveSelfEndsTheTargetsSequence) {
    node->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(), record("never"),
                                     nullptr));
    runFrames(6);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(log.empty());
}

// Both the node and its action are created in the middle of an update. The action takes no step in
// that frame, so x is still 0, and it makes its first step of 1 point in the next.
TEST_F(ActionTest, CallFuncMayAddNodesThatActAtTheNextFrame) {
    node->runAction(CallFunc::create([this] {
        Node* added = Node::create();
        added->setName("added");
        scene->addChild(added);
        added->runAction(MoveBy::create(1, Vec2(60, 0)));
    }));
    runFrames(1);
    Node* added = findNode("added");
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->getPositionX(), 0);
    runFrames(1);
    EXPECT_FLOAT_EQ(added->getPositionX(), 1);
}

TEST_F(ActionTest, ActionsOfANodeNotRunningWaitForItsEnter) {
    Node* detached = Node::create();
    // No parent holds this node during the ten frames, and the pool drains meanwhile, so the test
    // must hold it. Once the scene has it as a child, the reference is given up.
    detached->retain();
    detached->runAction(MoveBy::create(1, Vec2(60, 0)));
    runFrames(10);
    EXPECT_FLOAT_EQ(detached->getPositionX(), 0);
    scene->addChild(detached);
    detached->release();
    // After ten frames of waiting, the first frame in the scene moves the node by 1, not 11: time
    // spent outside does not count towards the action.
    runFrames(1);
    EXPECT_FLOAT_EQ(detached->getPositionX(), 1);
}

// The tag is set through the pointer that runAction returns, after the action was registered, and
// still takes effect. Stopping by tag removes the move before it has made a step, so x stays 0,
// and leaves the untagged scale running.
TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
    Action* tagged = node->runAction(MoveBy::create(1, Vec2(60, 0)));
    tagged->setTag(3);
    node->runAction(ScaleTo::create(1, 2));
    EXPECT_EQ(node->getActionByTag(3), tagged);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
}

// Two things are still due in the frame when the callback stops everything: the rest of its own
// sequence and a second action of the node. The extra frame shows that they are gone for good and
// not merely put off.
TEST_F(ActionTest, StopAllActionsInsideACallFuncStopsTheRestOfTheFrame) {
    node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }),
                                     record("never"), nullptr));
    node->runAction(record("also stopped"));
    runFrames(2);
    EXPECT_TRUE(log.empty());
}

// A pause differs from a stop in that the waiting action is kept. It stays out of the log for
// three frames and runs in the first frame after the resume.
TEST_F(ActionTest, PausingTheTargetInsideACallFuncHoldsItsOtherActions) {
    node->runAction(CallFunc::create([this] {
        log.push_back("pause");
        node->pause();
    }));
    node->runAction(record("held"));
    runFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"pause"}));
    node->resume();
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "held"}));
}

TEST_F(ActionTest, StopAllActionsStopsEveryActionOfTheNode) {
    for (int i = 0; i < 3; ++i)
        node->runAction(MoveBy::create(1, Vec2(10, 0)));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    runFrames(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
}

// Each action adds its own change to the position, so the moves do not overwrite one another: x is
// 60 + 60 = 120. The jump is back at height 0 after its second hop, so it contributes nothing to y
// at the end.
TEST_F(ActionTest, MovesRunningTogetherAddUp) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 30)));
    node->runAction(JumpBy::create(1, Vec2(60, 0), 10, 2));
    runFrames(60);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
}

// One row of the end-state table. The name serves as the suffix of the test's name and as its
// printed form.
struct EndValueCase {
    const char* name;
    // A factory, not a ready action: the table is evaluated when the tests are registered, before
    // any fixture has been set up, so the action must be created inside the test.
    std::function<FiniteTimeAction*()> make;
    std::function<void(const Node*)> check;
    // GoogleTest finds this by argument-dependent lookup. Without it, it would print the raw bytes
    // of the struct in its messages.
    friend void PrintTo(const EndValueCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class EndValues : public ActionTest, public testing::WithParamInterface<EndValueCase> {};

// Each action from the node's start state (position (100, 100), rotation 350, scale 2,
// opacity 200, colour white) lands exactly on its end state.
TEST_P(EndValues, ActionLandsOnItsEndState) {
    node->setPosition(100, 100);
    node->setRotation(350);
    node->setScale(2);
    node->setOpacity(200);
    node->runAction(GetParam().make());
    // Half a second is 30 frames. One more makes sure the action is over, and that nothing alters
    // its end state afterwards.
    runFrames(31);
    GetParam().check(node);
}

// Expected values follow from the start state: the relative scale gives 2 × 1.5 = 3, the relative
// turn 350 - 90 = 260, and the relative curve (100, 100) + (10, 20) = (110, 120). The first point
// of a BezierConfig is the end point. Rotation is not brought back into 0 to 360, hence 370 for
// the short way to 10.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndValues,
    testing::Values(
        EndValueCase{"FadeTo", [] { return FadeTo::create(0.5f, 20); },
                     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 20); }},
        EndValueCase{"FadeIn", [] { return FadeIn::create(0.5f); },
                     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndValueCase{"FadeOut", [] { return FadeOut::create(0.5f); },
                     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndValueCase{"TintTo", [] { return TintTo::create(0.5f, 255, 0, 10); },
                     [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 10)); }},
        EndValueCase{"ScaleToPerAxis", [] { return ScaleTo::create(0.5f, 3, -1); },
                     [](const Node* n) {
                         // The axes end apart, so they are read separately. Both start at 2, and y
                         // passes through zero on its way to -1.
                         EXPECT_FLOAT_EQ(n->getScaleX(), 3);
                         EXPECT_FLOAT_EQ(n->getScaleY(), -1);
                     }},
        EndValueCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 1.5f); },
                     [](const Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 3); }},
        // 350 to 10 goes the short way: +20.
        EndValueCase{"RotateToShortWay", [] { return RotateTo::create(0.5f, 10); },
                     [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370); }},
        EndValueCase{"RotateBy", [] { return RotateBy::create(0.5f, -90); },
                     [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 260); }},
        EndValueCase{"MoveBy", [] { return MoveBy::create(0.5f, Vec2(-30, 40)); },
                     [](const Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(70, 140), 1e-3f)); }},
        EndValueCase{"JumpTo", [] { return JumpTo::create(0.5f, Vec2(200, 50), 80, 3); },
                     [](const Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(200, 50), 1e-3f)); }},
        EndValueCase{"BezierTo",
                     [] { return BezierTo::create(0.5f, BezierConfig{Vec2(300, 100), Vec2(150, 400), Vec2(250, 400)}); },
                     [](const Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(300, 100), 1e-3f)); }},
        EndValueCase{"BezierBy",
                     [] { return BezierBy::create(0.5f, BezierConfig{Vec2(10, 20), Vec2(0, 50), Vec2(10, 50)}); },
                     [](const Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(110, 120), 1e-3f)); }},
        EndValueCase{"Hide", [] { return Hide::create(); },
                     [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        EndValueCase{"Place", [] { return Place::create(Vec2(5, 6)); },
                     [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 6)); }}),
    [](const testing::TestParamInfo<EndValueCase>& info) { return info.param.name; });

// Two hops in 1 s make each hop 30 frames long, so the top is at frame 15 and the node is back on
// its start height at frame 30. The height applies to each hop and is not shared between them.
TEST_F(ActionTest, JumpPeaksAtItsHeightHalfwayThroughAHop) {
    node->runAction(JumpBy::create(1, Vec2(0, 0), 40, 2));
    runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
    runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTest, EasingWrapsASequence) {
    // Quadratic in over a 1 s sequence of two 0.5 s moves: at half time the eased progress is
    // 0.25, i.e. halfway through the first move.
    node->runAction(EaseQuadraticActionIn::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)), nullptr)));
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    // The eased progress passes 0.5 at about 0.707 s, so the sequence changes from its first move
    // to its second in frame 43, not at half time. Both moves must still end in full.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One row of the curve table, with the expected value at half time. Curves that take a second
// argument are wrapped in a lambda to fit the one-argument signature.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float half;
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
};

class EaseCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const CurveCase& c = GetParam();
    // The ends are held to a tight tolerance because an action scales its whole change by this
    // value. A bare 2^(10(t - 1)), for instance, gives about 0.001 at 0 and would fail here.
    EXPECT_NEAR(c.curve(0), 0, 1e-6);
    EXPECT_NEAR(c.curve(1), 1, 1e-6);
    EXPECT_NEAR(c.curve(0.5f), c.half, 1e-4);
}

// Midpoints come from the formulas at t = 0.5: quintic out is 1 - 0.5^5 = 0.96875 and exponential
// in is 2^-5 = 0.03125. Back in is about -0.088 and back out about 1.088, so values outside 0 to 1
// are expected in between. Bounce in and bounce out mirror each other and add up to 1. Rate in
// raises t to the rate, and rate out to its inverse.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurve,
    testing::Values(
        CurveCase{"SineIn", easing::sineIn, 1 - std::sqrt(0.5f)},
        CurveCase{"SineOut", easing::sineOut, std::sqrt(0.5f)},
        CurveCase{"SineInOut", easing::sineInOut, 0.5f},
        CurveCase{"QuadraticIn", easing::quadraticIn, 0.25f},
        CurveCase{"QuadraticOut", easing::quadraticOut, 0.75f},
        CurveCase{"QuadraticInOut", easing::quadraticInOut, 0.5f},
        CurveCase{"CubicIn", easing::cubicIn, 0.125f},
        CurveCase{"CubicOut", easing::cubicOut, 0.875f},
        CurveCase{"QuinticOut", easing::quinticOut, 0.96875f},
        CurveCase{"ExponentialIn", easing::exponentialIn, 0.03125f},
        CurveCase{"ExponentialOut", easing::exponentialOut, 0.96875f},
        CurveCase{"CircleIn", easing::circleIn, 1 - std::sqrt(0.75f)},
        CurveCase{"CircleOut", easing::circleOut, std::sqrt(0.75f)},
        CurveCase{"BackIn", easing::backIn, 0.125f * (2.70158f - 2 * 1.70158f)},
        CurveCase{"BackOut", easing::backOut, 1 - 0.125f * (2.70158f - 2 * 1.70158f)},
        CurveCase{"BounceOut", easing::bounceOut, 0.765625f},
        CurveCase{"BounceIn", easing::bounceIn, 0.234375f},
        CurveCase{"ElasticOut", [](float t) { return easing::elasticOut(t, 0.3f); },
                  1 + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
        CurveCase{"RateIn", [](float t) { return easing::rateIn(t, 3); }, 0.125f},
        CurveCase{"RateOut", [](float t) { return easing::rateOut(t, 2); }, std::sqrt(0.5f)},
        CurveCase{"RateInOut", [](float t) { return easing::rateInOut(t, 2); }, 0.5f}),
    [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST_F(ActionTest, EaseActionsApplyTheirCurve) {
    // The same curve through the action wrapper, at a quarter of a 1 s move.
    node->runAction(EaseOut::create(MoveBy::create(1, Vec2(100, 0)), 2));
    // A quarter of the time with rate 2 gives 0.25^(1/2) = 0.5, so half of the 100 points.
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-2);
    node->stopAllActions();
    // The stopped move leaves the node at x 50, so it is put back before the elastic move. That
    // one is checked only at its end, where the swing must have settled on the full distance.
    node->setPosition(0, 0);
    node->runAction(EaseElasticOut::create(MoveBy::create(1, Vec2(100, 0))));
    runFrames(60);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

}  // namespace
