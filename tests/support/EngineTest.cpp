/*
 * Prepares the engine's shared director for a test and drives it in place of a player and a frame
 * loop. SetUp resets the director, gives it a view and fixes the clock; TearDown resets it again
 * and returns the clock to system time. The run methods all step frames through the virtual
 * stepFrame, so a fixture that overrides it sees each one. Touches enter through the view as frame
 * points rather than going straight to nodes.
 */
#include "support/EngineTest.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <cmath>

namespace testing_support {

using engine::Director;
using engine::EventTouch;
using engine::Vec2;

namespace {

// Turns a world point, y up, into the frame point the view takes: convertToUI flips y, then the
// view's scale and viewport origin are applied. In this fixture frame and design are both 640×960,
// so the scale is 1 and the origin 0, and world (100, 200) becomes (100, 760).
void handleTouch(EventTouch::EventCode code, const Vec2& worldPoint, int id) {
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    const Vec2 inView = Director::getInstance()->convertToUI(worldPoint);
    const engine::Rect& viewPort = view->getViewPortRect();
    const Vec2 framePoint(inView.x * view->getScaleX() + viewPort.origin.x,
                          inView.y * view->getScaleY() + viewPort.origin.y);
    view->handleTouch(code, id, framePoint);
}

}  // namespace

void EngineTest::SetUp() {
    Director* director = Director::getInstance();
    director->reset();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(kDesignWidth, kDesignHeight);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    engine::Clock::setTimeZone("Asia/Tokyo");
    engine::Clock::setNow(kStartTime);
}

void EngineTest::TearDown() {
    Director::getInstance()->reset();
    engine::Clock::useSystemTime();
    engine::Clock::setTimeZone("");
}

void EngineTest::runScene(engine::Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    runFrames(1);
}

engine::Scene* EngineTest::runningScene() const {
    return Director::getInstance()->getRunningScene();
}

void EngineTest::runFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) stepFrame(dt);
}

void EngineTest::stepFrame(float dt) { Director::getInstance()->mainLoop(dt); }

// At 1/60 s a frame, 0.51 s is 30.6 frames and runs 31, while 0 s runs none.
void EngineTest::runSeconds(float seconds, float dt) {
    // A small allowance keeps 0.5 s at 1/60 s from becoming 31 frames by rounding.
    runFrames(static_cast<int>(std::ceil(seconds / dt - 1e-3f)), dt);
}

void EngineTest::touchBegan(const Vec2& point, int id) {
    handleTouch(EventTouch::EventCode::BEGAN, point, id);
}

void EngineTest::touchMoved(const Vec2& point, int id) {
    handleTouch(EventTouch::EventCode::MOVED, point, id);
}

void EngineTest::touchEnded(const Vec2& point, int id) {
    handleTouch(EventTouch::EventCode::ENDED, point, id);
}

void EngineTest::touchCancelled(const Vec2& point, int id) {
    handleTouch(EventTouch::EventCode::CANCELLED, point, id);
}

// No frame passes between the two phases; a test that needs one calls touchBegan and touchEnded
// itself.
void EngineTest::tap(const Vec2& point, int id) {
    touchBegan(point, id);
    touchEnded(point, id);
}

void EngineTest::tapNode(const engine::Node* node, int id) { tap(centreOf(node), id); }

// The centre is taken in the node's own space and then converted, so the transforms of the node
// and its parents count.
Vec2 EngineTest::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void EngineTest::pressKey(engine::EventKeyboard::KeyCode keyCode) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    engine::EventKeyboard pressed(keyCode, true);
    dispatcher->dispatchEvent(&pressed);
    engine::EventKeyboard released(keyCode, false);
    dispatcher->dispatchEvent(&released);
}

// The root's own name isn't compared. Each child's subtree is searched before the next sibling, so
// a match deep under the first child wins over a second child of that name.
engine::Node* EngineTest::findNode(const std::string& name, const engine::Node* root) const {
    if (root == nullptr) root = runningScene();
    if (root == nullptr) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findNode(name, child)) return found;
    }
    return nullptr;
}

}  // namespace testing_support
