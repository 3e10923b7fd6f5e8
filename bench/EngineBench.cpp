#include "engine/ActionInterval.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include "Ratio.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

void startMoving(Node* node) {
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)), nullptr)));
}

// A running scene on a director started afresh.
Scene* runBenchScene() {
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    return scene;
}

// Adds count nodes to parent in groups of 100 children (groups at local z -1 to 1, nodes at 0
// to 3, one node in seven at a global z of 0 to 4) and answers them.
std::vector<Node*> addNodes(Node* parent, int count) {
    std::vector<Node*> nodes;
    Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            group = Node::create();
            parent->addChild(group, i % 3 - 1);
        }
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 960));
        node->setGlobalZOrder(static_cast<float>(i % 7 == 0 ? i % 5 : 0));
        group->addChild(node, i % 4);
        nodes.push_back(node);
    }
    return nodes;
}

// A running scene of `nodes` nodes, `actions` of them moving for ever and `listeners` of them
// listening to touches without claiming them.
struct BenchScene {
    BenchScene(int nodes, int actions, int listeners) {
        Director* director = Director::getInstance();
        all = addNodes(runBenchScene(), nodes);
        for (int i = 0; i < actions; ++i)
            startMoving(all[i * nodes / actions]);
        for (int i = 0; i < listeners; ++i) {
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                listener, all[i * nodes / listeners]);
        }
        director->mainLoop(1.0f / 60);
    }
    ~BenchScene() { Director::getInstance()->reset(); }

    std::vector<Node*> all;
};

// One frame as the device runs it: the frame's work, then the visit a renderer makes for the
// drawing order.
void BM_Frame(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        const std::vector<Node*> drawOrder = director->getDrawOrder();
        benchmark::DoNotOptimize(drawOrder.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Args({1000, 250, 100})->Args({2000, 500, 200})->Args({4000, 1000, 400});

// A began and an ended that reach every listener; the dispatch order is cached.
void BM_TouchDispatch(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    GLView* view = Director::getInstance()->getOpenGLView();
    for (auto _ : state) {
        view->handleTouch(EventTouch::EventCode::BEGAN, 0, Vec2(320, 480));
        view->handleTouch(EventTouch::EventCode::ENDED, 0, Vec2(320, 480));
    }
    state.SetItemsProcessed(state.iterations() * state.range(2));
}
BENCHMARK(BM_TouchDispatch)->Args({1000, 250, 100})->Args({2000, 500, 200})->Args({4000, 1000, 400});

// The same touch after a change of the scene graph, which rebuilds the dispatch order.
void BM_TouchDispatchAfterChange(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    GLView* view = Director::getInstance()->getOpenGLView();
    Node* moved = scene.all.front();
    int z = 0;
    for (auto _ : state) {
        moved->setLocalZOrder(++z % 4);
        view->handleTouch(EventTouch::EventCode::BEGAN, 0, Vec2(320, 480));
        view->handleTouch(EventTouch::EventCode::ENDED, 0, Vec2(320, 480));
    }
}
BENCHMARK(BM_TouchDispatchAfterChange)->Args({2000, 500, 200});

// One running scene of two layers of `nodes` nodes each (grouped as addNodes does), one
// drawn at a time. The subject layer's nodes move while it is drawn and stand still (no actions)
// while the baseline layer, whose nodes never move, is drawn.
struct MovingAndStillScene {
    explicit MovingAndStillScene(int nodes) {
        Scene* scene = runBenchScene();
        still = Node::create();
        scene->addChild(still);
        addNodes(still, nodes);
        moving = Node::create();
        scene->addChild(moving);
        movingNodes = addNodes(moving, nodes);
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    ~MovingAndStillScene() { Director::getInstance()->reset(); }

    void showStill() {
        moving->setVisible(false);
        for (Node* node : movingNodes)
            node->stopAllActions();
        still->setVisible(true);
        settle();
    }
    void showMoving() {
        still->setVisible(false);
        moving->setVisible(true);
        for (Node* node : movingNodes)
            startMoving(node);
        settle();
    }

private:
    // A frame of its own lets the action manager drop stopped actions, and the heap tidy up
    // after the frees, before the measured frame.
    static void settle() {
        Director::getInstance()->mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(Director::getInstance()->getDrawOrder().data());
    }

    Node* still = nullptr;
    Node* moving = nullptr;
    std::vector<Node*> movingNodes;
};

__attribute__((noipa)) size_t frameWithDrawOrder() {
    Director* director = Director::getInstance();
    director->mainLoop(1.0f / 60);
    return director->getDrawOrder().size();
}

__attribute__((noipa)) size_t stillFrameWithDrawOrder() { return frameWithDrawOrder(); }

// A frame of moving nodes and its draw order beside one of as many nodes standing still.
void BM_FrameMovingVsStill(benchmark::State& state) {
    MovingAndStillScene scene(static_cast<int>(state.range(0)));
    reportRatio(
        state, [&] { scene.showStill(); },
        [] { benchmark::DoNotOptimize(stillFrameWithDrawOrder()); }, [&] { scene.showMoving(); },
        [] { benchmark::DoNotOptimize(frameWithDrawOrder()); });
}
BENCHMARK(BM_FrameMovingVsStill)->Arg(1000);

// A frame of moving nodes and its draw order at three sizes: the time per node (1 / items per
// second) should not grow with the size. Compare with interleaved repetitions:
// --benchmark_filter=BM_FrameOfMovingNodes --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true
void BM_FrameOfMovingNodes(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    BenchScene scene(nodes, nodes, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(frameWithDrawOrder());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfMovingNodes)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
