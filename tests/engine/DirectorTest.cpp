/*
 * Steps the director frame by frame and checks what each frame does and in which order. Logged
 * nodes and scenes write their enter, exit, cleanup, update and destruction into one shared list,
 * which the tests compare with the expected sequence. Scene changes and end() are only noted when
 * called and are carried out by the next frame, before its updates. Later tests cover how the
 * design area is fitted into a frame, and functions posted to the main thread, including from
 * other threads.
 */
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"
#include "engine/GLView.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/EngineTest.h"
#include "tests/engine/LoggedNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

using Recorder = LoggedNode<Node>;
using RecordingScene = LoggedNode<Scene>;

class DirectorTest : public testing_support::EngineTest {
protected:
    Director* director = Director::getInstance();
    std::vector<std::string> log;
};

TEST_F(DirectorTest, OneFrameRunsItsPhasesInOrder) {
    Scene* scene = Scene::create();
    runScene(scene);
    Recorder* node = Recorder::create(&log, "node");
    scene->addChild(node);
    // Drops what was logged while the scene and node were set up, so that the list holds this one
    // frame.
    log.clear();
    node->scheduleUpdate();
    node->schedule([this](float) { log.push_back("timer"); }, "timer");
    node->runAction(CallFunc::create([this] { log.push_back("action"); }));
    director->getScheduler()->performFunctionInMainThread([this] { log.push_back("posted"); });
    // Nothing retains this node, so the autorelease pool holds its only reference. Its destruction
    // line marks the moment the pool is emptied, after the posted functions.
    Recorder* loose = Recorder::create(&log, "autoreleased");
    (void)loose;
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update node", "timer", "posted",
                                             "destroyed autoreleased"}));
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrame) {
    RecordingScene* first = RecordingScene::create(&log, "first");
    runScene(first);
    // Keeps the old scene alive past the switch so that its counters can be read afterwards. This
    // is also why no "destroyed first" line is expected.
    first->retain();
    first->scheduleUpdate();
    RecordingScene* second = RecordingScene::create(&log, "second");
    second->scheduleUpdate();
    log.clear();

    director->replaceScene(second);
    log.push_back("after replace");
    // The replacement is merely noted at this point; the old scene goes on running until a frame
    // starts.
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"after replace", "exit first", "cleanup first",
                                             "enter second", "update second"}));
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(first->updates, 0) << "the old scene was cleaned up before the frame's updates";
    EXPECT_EQ(second->updates, 1) << "the new scene enters before the frame's updates";
    // The director has let go of the old scene, and the reference taken above is the last one.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();
}

TEST_F(DirectorTest, OnlyTheLastReplaceOfAFrameRuns) {
    runScene(RecordingScene::create(&log, "first"));
    director->replaceScene(RecordingScene::create(&log, "skipped"));
    director->replaceScene(RecordingScene::create(&log, "last"));
    log.clear();
    runFrames(1);
    // "skipped" never enters. Its destruction comes after "enter last" because the autorelease
    // pool still holds it until the end of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "cleanup first", "destroyed first",
                                             "enter last", "destroyed skipped"}));
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushedOverSceneIsPausedAndResumesOnPop) {
    RecordingScene* below = RecordingScene::create(&log, "below");
    runScene(below);
    below->scheduleUpdate();
    Node* mover = Node::create();
    below->addChild(mover);
    // A frame lasts 1/60 s here, so 60 points in one second make one point per frame.
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));
    runFrames(1);
    EXPECT_EQ(below->updates, 1);

    director->pushScene(RecordingScene::create(&log, "above"));
    // Without the pause these three frames would take the mover from 1 to 4.
    runFrames(3);
    EXPECT_EQ(below->updates, 1);
    EXPECT_FALSE(below->isRunning());
    EXPECT_FLOAT_EQ(mover->getPositionX(), 1);
    EXPECT_EQ(director->getSceneCount(), 2u);

    director->popScene();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), below);
    // The pop is carried out before the frame's updates, so this same frame already brings the
    // second update and moves the mover from 1 to 2.
    EXPECT_EQ(below->updates, 2);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 2);
    // Cleanup would have dropped the schedule and the running action, so a scene that is merely
    // covered must not get it; the popped one does.
    EXPECT_EQ(std::count(log.begin(), log.end(), "cleanup below"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "cleanup above"), 1);
}

TEST_F(DirectorTest, StoppedLoopRunsNothing) {
    RecordingScene* scene = RecordingScene::create(&log, "scene");
    runScene(scene);
    scene->scheduleUpdate();
    int posted = 0;
    director->stopAnimation();
    // Both the posted function and the replacement are kept while the loop is stopped, and take
    // effect in the first frame after it starts again.
    director->getScheduler()->performFunctionInMainThread([&] { ++posted; });
    director->replaceScene(RecordingScene::create(&log, "next"));
    runFrames(5);
    EXPECT_EQ(scene->updates, 0);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(director->getRunningScene(), scene);
    director->startAnimation();
    runFrames(1);
    EXPECT_EQ(posted, 1);
    EXPECT_NE(director->getRunningScene(), scene);
}

TEST_F(DirectorTest, EndExitsTheSceneAtTheNextFrameAndStops) {
    RecordingScene* scene = RecordingScene::create(&log, "scene");
    runScene(scene);
    log.clear();
    director->end();
    // end() just makes a request, so code running later in the same frame still has its scene.
    EXPECT_FALSE(director->isEnded());
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit scene", "cleanup scene", "destroyed scene"}));
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PoppingTheLastSceneEnds) {
    runScene(Scene::create());
    // Popping the only scene leaves nothing to run, which has the same effect as end().
    director->popScene();
    runFrames(1);
    EXPECT_TRUE(director->isEnded());
}

// A frame size with the viewport and scale expected for it. The smaller of the two ratios wins:
// for 1536×1152 they are 2.4 and 1.2, so the area becomes 768×1152 with (1536 - 768) / 2 = 384
// free on each side.
struct ViewCase {
    const char* name;
    Size frame;
    Rect viewPort;
    float scale;
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class ShowAll : public DirectorTest, public testing::WithParamInterface<ViewCase> {};

// The 640×960 design area fitted into frames of other shapes; touches in the frame land at the
// design point under them.
TEST_P(ShowAll, FitsTheDesignAreaAndMapsTouches) {
    const ViewCase& c = GetParam();
    GLView* view = director->getOpenGLView();
    view->setFrameSize(c.frame.width, c.frame.height);
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director->getVisibleSize(), Size(640, 960));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(director->getWinSize(), Size(640, 960));
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
    EXPECT_TRUE(view->getViewPortRect().equals(c.viewPort));

    Scene* scene = Scene::create();
    runScene(scene);
    Vec2 location;
    Vec2 inView;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        location = touch->getLocation();
        inView = touch->getLocationInView();
        // The touch need not be claimed, since both positions are taken when it begins.
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    // The frame point over design (160, 720), i.e. a quarter in from the left and the top.
    view->handleTouch(EventTouch::EventCode::BEGAN, 0,
                      Vec2(c.viewPort.origin.x + c.viewPort.size.width / 4,
                           c.viewPort.origin.y + c.viewPort.size.height / 4));
    // For the wide tablet the touch is at (576, 288): (576 - 384) / 1.2 = 160 and 288 / 1.2 = 240
    // from the top. Locations count upwards from the bottom, giving 960 - 240 = 720, whereas the
    // in-view location keeps the 240.
    EXPECT_TRUE(location.fuzzyEquals(Vec2(160, 720), 1e-3f));
    EXPECT_TRUE(inView.fuzzyEquals(Vec2(160, 240), 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ShowAll,
    testing::Values(ViewCase{"Same", Size(640, 960), Rect(0, 0, 640, 960), 1},
                    ViewCase{"TallPhone", Size(640, 1136), Rect(0, 88, 640, 960), 1},
                    ViewCase{"WideTablet", Size(1536, 1152), Rect(384, 0, 768, 1152), 1.2f}),
    [](const testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

class MainThreadQueueTest : public DirectorTest {
protected:
    void post(std::function<void()> function) {
        director->getScheduler()->performFunctionInMainThread(std::move(function));
    }
};

TEST_F(MainThreadQueueTest, RunsPostedFunctionsInOrderOnceEachNeverInsidePost) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        post([&order, i] { order.push_back(i); });
        // Even when posted from the main thread, a function waits for the frame.
        EXPECT_TRUE(order.empty());
    }
    runFrames(1);
    // A second frame shows that functions leave the queue once they have run.
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(MainThreadQueueTest, FunctionPostedWhileDrainingRunsNextFrame) {
    std::vector<std::string> calls;
    post([&] {
        calls.push_back("first");
        // Were this run in the same pass, a function that keeps posting itself would never let the
        // frame finish.
        post([&] { calls.push_back("second"); });
    });
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadQueueTest, FunctionsPostedFromOtherThreadsRunOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::atomic<int> posted{0};
    std::vector<std::thread> threads;
    // Each thread has its own list because order is promised within one thread, not between
    // threads. The lists need no lock, as the posted functions that fill them run on the main
    // thread.
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
                ++posted;
            }
        });
    }
    // After the joins all 200 functions are queued, so a single frame must run them all.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(posted.load(), kThreads * kEach);
    runFrames(1);
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, PostWhileAFrameRunsOnAnotherThreadIsNotLost) {
    // A worker posts while the main thread steps frames; every function runs exactly once.
    std::atomic<bool> done{false};
    // A plain int is enough: the worker posts the increments, but the main thread performs them.
    int calls = 0;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) post([&] { ++calls; });
        done = true;
    });
    while (!done) runFrames(1);
    worker.join();
    // The loop may see done just after a frame that missed the last posts, so one more frame picks
    // up what is left.
    runFrames(1);
    EXPECT_EQ(calls, 200);
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 0u);
}

}  // namespace
