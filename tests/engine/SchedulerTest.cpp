/*
 * Checks when node updates, timers and posted functions run, with frames of 1/60 second. Nodes
 * write what happens to them into a shared log or raise counters, and the tests run an exact
 * number of frames and compare. Work belongs to a node and advances only while that node is
 * running. Work that is scheduled during a frame first runs in the following one, whichever phase
 * of the frame scheduled it.
 */
#include "engine/ActionInstant.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/EngineTest.h"
#include "tests/engine/LoggedNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Logs its updates; may remove itself from its parent during one.
class Ticker : public LoggedNode<Node> {
public:
    static Ticker* create(std::vector<std::string>* log, const std::string& name) {
        Ticker* node = new Ticker();
        node->mLog = log;
        // The log and the name are set before init, so they are in place for whatever the node
        // writes later.
        node->setName(name);
        return finishCreate(node, node->init());
    }
    void update(float) override {
        write("update");
        if (mRemoveSelf) {
            removeFromParent();
            // Written after the removal to show that the object is still usable until its update
            // returns.
            write("removed");
        }
    }
    void tick(float) { write("tick"); }

    bool mRemoveSelf = false;
};

// Fixture with a running scene and the log that its tickers write to.
class SchedulerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // Clears the log after adding, so that the entry for entering the scene doesn't appear in the
    // expectations. Earlier entries go too, so tickers are added before the part under test.
    Ticker* addTicker(const std::string& name) {
        Ticker* ticker = Ticker::create(&log, name);
        scene->addChild(ticker);
        log.clear();
        return ticker;
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, UpdatesRunEveryFrameInSchedulingOrder) {
    Ticker* a = addTicker("a");
    Ticker* b = addTicker("b");
    b->scheduleUpdate();
    a->scheduleUpdate();
    // Scheduling the same node twice has no further effect: a is updated once per frame. b comes
    // first because it was scheduled first, although it was added second.
    a->scheduleUpdate();
    runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update b", "update a", "update b", "update a"}));
    b->unscheduleUpdate();
    runFrames(1);
    EXPECT_EQ(log.back(), "update a");
    // Four entries from the first two frames and one from the last, which belongs to a.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(SchedulerTest, UpdateOfANodeNotRunningWaitsForItsEnter) {
    Ticker* ticker = Ticker::create(&log, "t");
    // The node has no parent yet, so without this the first frame would destroy it.
    ticker->retain();
    ticker->scheduleUpdate();
    runFrames(3);
    EXPECT_TRUE(log.empty());
    scene->addChild(ticker);
    // From here on the scene's reference keeps the node alive.
    ticker->release();
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter t", "update t"}));
}

TEST_F(SchedulerTest, NodeRemovedInItsOwnUpdateLivesUntilTheCallReturns) {
    Ticker* ticker = addTicker("t");
    ticker->mRemoveSelf = true;
    ticker->scheduleUpdate();
    Ticker* other = addTicker("other");
    other->scheduleUpdate();
    // Only the scene holds the tickers once the pool has drained.
    AutoreleasePool::getInstance()->clear();
    runFrames(2);
    // "destroyed t" comes after "removed t" but before the next node's update, so the object goes
    // as soon as its call returns and not at the end of the frame. The removal doesn't cost the
    // other ticker its turn either.
    EXPECT_EQ(log, (std::vector<std::string>{"update t", "exit t", "cleanup t", "removed t",
                                             "destroyed t", "update other", "update other"}));
}

TEST_F(SchedulerTest, IntervalTimerFirstFiresOneIntervalAfterScheduling) {
    Ticker* ticker = addTicker("t");
    int calls = 0;
    ticker->schedule([&](float) { ++calls; }, 0.5f, "half");
    // Half a second is 30 frames, so 29 must not be enough. The second call comes another full 30
    // frames later, at frame 60.
    runFrames(29);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    runFrames(29);
    EXPECT_EQ(calls, 1);
    runFrames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, TimerScheduledDuringAFrameCountsFromThatFrame) {
    Ticker* ticker = addTicker("t");
    int calls = 0;
    int scheduledInFrame = -1;
    const int framesBefore = static_cast<int>(Director::getInstance()->getTotalFrames());
    ticker->scheduleOnce(
        [&](float) {
            scheduledInFrame = static_cast<int>(Director::getInstance()->getTotalFrames());
            // The arguments after the callback are interval, repeat count, delay and key.
            ticker->schedule([&](float) { ++calls; }, 0.25f, 0, 0, "inner");
        },
        0, "outer");
    runFrames(1);
    // The frame counter hasn't moved on yet while the timers of a frame run, so it still shows the
    // value read before.
    EXPECT_EQ(scheduledInFrame, framesBefore);
    runFrames(14);
    EXPECT_EQ(calls, 0);
    // A quarter second is 15 frames, counted after the one that scheduled the timer: 14 are not
    // enough, the 15th fires it.
    runFrames(1);
    EXPECT_EQ(calls, 1);
    runFrames(60);
    EXPECT_EQ(calls, 1) << "repeat 0 fires once";
}

// Runs a function once in its next update.
class UpdateHook : public Node {
public:
    static UpdateHook* create() {
        auto* node = new UpdateHook();
        return finishCreate(node, node->init());
    }
    void update(float) override {
        if (!mOnUpdate) return;
        // Moves the function out of the member before calling it, so the call can store a new one
        // for a later update without overwriting the function being run.
        const std::function<void()> once = mOnUpdate;
        mOnUpdate = nullptr;
        once();
    }

    std::function<void()> mOnUpdate;
};

// The number stays the same through all phases of a frame, which lets the tests below compare the
// scheduling frame with the first run.
unsigned int frameNow() { return Director::getInstance()->getTotalFrames(); }

// A phase of the frame, given as a way to get a function called from inside it.
struct PhaseCase {
    const char* name;
    // Runs work once in one phase of the next frame.
    std::function<void(Node* host, UpdateHook* hook, const std::function<void()>& work)> during;
    friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
};

// A kind of work, given as a way to schedule it on a node.
struct WorkCase {
    const char* name;
    // Schedules work that records the frame of its first call.
    std::function<void(Node* target, std::function<void()> ran)> schedule;
    friend void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }
};

// The four places from which code can run within a frame: an action, a node's update, a timer and
// a function posted to the scheduler.
const PhaseCase kPhases[] = {
    {"Action",
     [](Node* host, UpdateHook*, const std::function<void()>& work) {
         host->runAction(CallFunc::create(work));
     }},
    {"Update",
     [](Node*, UpdateHook* hook, const std::function<void()>& work) { hook->mOnUpdate = work; }},
    {"Timer",
     [](Node* host, UpdateHook*, const std::function<void()>& work) {
         host->scheduleOnce([work](float) { work(); }, 0, "phase");
     }},
    {"Posted",
     [](Node*, UpdateHook*, const std::function<void()>& work) {
         Director::getInstance()->getScheduler()->performFunctionInMainThread(work);
     }},
};

const WorkCase kWork[] = {
    {"EveryFrameTimer",
     [](Node* target, std::function<void()> ran) {
         target->schedule([ran](float) { ran(); }, 0, "work");
     }},
    {"OnceWithoutDelay",
     [](Node* target, std::function<void()> ran) {
         target->scheduleOnce([ran](float) { ran(); }, 0, "work");
     }},
    {"Update",
     [](Node* target, std::function<void()> ran) {
         // The cast relies on the target being an UpdateHook, which is what the test below
         // creates. A new kind of work that uses it needs the same.
         static_cast<UpdateHook*>(target)->mOnUpdate = ran;
         target->scheduleUpdate();
     }},
};

// Runs every phase with every kind of work, 4 × 3 = 12 tests.
class WorkScheduledDuringAPhase
    : public SchedulerTest,
      public testing::WithParamInterface<std::tuple<PhaseCase, WorkCase>> {};

TEST_P(WorkScheduledDuringAPhase, FirstRunsInTheNextFrame) {
    const PhaseCase& phase = std::get<0>(GetParam());
    const WorkCase& work = std::get<1>(GetParam());
    Node* host = addTicker("host");
    UpdateHook* hook = UpdateHook::create();
    // The hook is scheduled in all cases, but its update does nothing unless the phase gave it a
    // function.
    hook->scheduleUpdate();
    scene->addChild(hook);
    // The target of the work: created, scheduled and entered all within the phase.
    UpdateHook* target = nullptr;
    unsigned int scheduledIn = 0;
    std::vector<unsigned int> ranIn;
    // The lambda refers to locals of this test. They stay valid because the frames that call it
    // run below, in the same body.
    phase.during(host, hook, [&] {
        scheduledIn = frameNow();
        target = UpdateHook::create();
        work.schedule(target, [&] { ranIn.push_back(frameNow()); });
        scene->addChild(target);
    });
    runFrames(3);
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(ranIn.empty());
    // Only the first run matters, as the repeating timer goes on in later frames. A run in the
    // same frame would give scheduledIn itself, and a lost frame would give more than one above
    // it.
    EXPECT_EQ(ranIn.front(), scheduledIn + 1);
}

INSTANTIATE_TEST_SUITE_P(
    PhasesAndWork, WorkScheduledDuringAPhase,
    testing::Combine(testing::ValuesIn(kPhases), testing::ValuesIn(kWork)),
    [](const testing::TestParamInfo<std::tuple<PhaseCase, WorkCase>>& info) {
        // Joins both names, for example Action_Update.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A timer's settings, the frames to run and the calls expected by then.
struct RepeatCase {
    const char* name;
    float interval;
    // Calls after the first one, so 2 gives three in all and 0 gives one.
    unsigned int repeat;
    // A delay above 0 takes the place of the first interval: with delay 1 and interval 0.5 the
    // calls come at frames 60 and 90.
    float delay;
    int frames;
    int expectedCalls;
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class TimerRepeat : public SchedulerTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(TimerRepeat, FiresTheGivenNumberOfTimes) {
    const RepeatCase& c = GetParam();
    Ticker* ticker = addTicker("t");
    int calls = 0;
    // An interval of 0 fires every frame. One of 0.005 s is shorter than a frame, so three frames,
    // 0.05 s, have to deliver 10 calls.
    ticker->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "timer");
    runFrames(c.frames);
    EXPECT_EQ(calls, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerRepeat,
    testing::Values(RepeatCase{"EveryFrame", 0, Scheduler::REPEAT_FOREVER, 0, 10, 10},
                    RepeatCase{"RepeatTwice", 0.1f, 2, 0, 120, 3},
                    RepeatCase{"DelayThenInterval", 0.5f, Scheduler::REPEAT_FOREVER, 1, 60, 1},
                    RepeatCase{"DelayThenIntervalLater", 0.5f, Scheduler::REPEAT_FOREVER, 1, 90, 2},
                    RepeatCase{"OnceAfterDelay", 0, 0, 0.5f, 120, 1},
                    RepeatCase{"OnceAfterDelayNotYet", 0, 0, 0.5f, 29, 0},
                    // An interval shorter than a frame catches up within the frame.
                    RepeatCase{"ShorterThanAFrame", 0.005f, Scheduler::REPEAT_FOREVER, 0, 3, 10}),
    [](const testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

TEST_F(SchedulerTest, EqualDueTimesFireInRegistrationOrder) {
    Ticker* a = addTicker("a");
    Ticker* b = addTicker("b");
    // The key "one" is used by both nodes without a clash, because keys belong to their target.
    b->schedule([&](float) { log.push_back("b1"); }, 0.5f, "one");
    a->schedule([&](float) { log.push_back("a"); }, 0.5f, "one");
    b->schedule([&](float) { log.push_back("b2"); }, 0.5f, "two");
    a->schedule([&](float) { log.push_back("early"); }, 0.3f, "early");
    runFrames(30);
    // The timer due at 0.3 s comes first although it was registered last. The other three fall due
    // together in frame 30 and keep the order of their registration, even across nodes.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b1", "a", "b2"}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTimer) {
    Ticker* ticker = addTicker("t");
    ticker->schedule([&](float) { log.push_back("old"); }, 0.1f, "key");
    ticker->schedule([&](float) { log.push_back("new"); }, 0.1f, "key");
    // 0.1 s is six frames, just enough for one call, and it comes from the replacement alone.
    runFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"new"}));
    EXPECT_TRUE(ticker->isScheduled("key"));
    ticker->unschedule("key");
    EXPECT_FALSE(ticker->isScheduled("key"));
    runFrames(12);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, TimerMayUnscheduleItselfAndOthers) {
    Ticker* ticker = addTicker("t");
    ticker->schedule(
        [&](float) {
            log.push_back("first");
            // The running callback removes its own timer and then goes on using its captures, so
            // the function has to stay alive until it returns.
            ticker->unschedule("first");
            ticker->unschedule("second");
        },
        "first");
    ticker->schedule([&](float) { log.push_back("second"); }, "second");
    runFrames(3);
    // "second" was due in the same frame but is dropped before its turn, so it doesn't run even
    // once.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(SchedulerTest, MemberFunctionTimersAreKeyedByTheMethod) {
    Ticker* ticker = addTicker("t");
    // No key is passed: the pointer to the member function identifies the timer, for isScheduled
    // and unschedule as well.
    ticker->schedule(&Ticker::tick, 0.5f);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    runFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"tick t"}));
    ticker->unschedule(&Ticker::tick);
    runFrames(30);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, PausedTargetsTimersDoNotAdvance) {
    Ticker* ticker = addTicker("t");
    int calls = 0;
    ticker->schedule([&](float) { ++calls; }, 0.5f, "half");
    runFrames(20);
    ticker->retain();
    // Without cleanup the timer is paused and keeps the 20 frames it has already counted.
    ticker->removeFromParentAndCleanup(false);
    runFrames(100);
    EXPECT_EQ(calls, 0);
    scene->addChild(ticker);
    ticker->release();
    // 20 frames before the removal and 9 now make 29, one short of the half second; the 100 frames
    // off the scene count for nothing.
    runFrames(9);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1) << "30 running frames after scheduling";
}

TEST_F(SchedulerTest, TimerOfANodeNotRunningStartsCountingAtEnter) {
    Ticker* ticker = Ticker::create(&log, "t");
    ticker->retain();
    int calls = 0;
    ticker->schedule([&](float) { ++calls; }, 0.5f, "half");
    // Longer than the interval, but the node isn't running, so none of it counts. The full 30
    // frames start when it is added.
    runFrames(60);
    scene->addChild(ticker);
    ticker->release();
    runFrames(29);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsPreviousCall) {
    Ticker* ticker = addTicker("t");
    std::vector<float> deltas;
    ticker->schedule([&](float dt) { deltas.push_back(dt); }, 0.5f, "half");
    ticker->schedule([&](float dt) { deltas.push_back(dt); }, "frame");
    runFrames(30);
    // Thirty calls of the every-frame timer and one of the half-second timer.
    ASSERT_EQ(deltas.size(), 31u);
    EXPECT_NEAR(deltas.front(), 1.0f / 60, 1e-5);
    // The half-second timer gets the whole 0.5 s since it was scheduled, not the length of the
    // last frame. Its call comes last in frame 30, although it was scheduled before the other.
    EXPECT_NEAR(deltas.back(), 0.5f, 1e-5);
}

}  // namespace
