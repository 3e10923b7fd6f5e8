/*
 * Drives the frames and switches scenes. The scene calls edit the stack and note the pending
 * scene; mainLoop() makes the switch before it updates the scheduler and drains the autorelease
 * pool last, so objects autoreleased during the update last until then. An end request is likewise
 * just a flag, carried out by the next mainLoop(). getDrawOrder() stands apart from the frame: it
 * visits the running scene on demand and sorts again only when its cache no longer fits.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at process exit reach it from their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : mScheduler(std::make_unique<Scheduler>()),
      mActionManager(std::make_unique<ActionManager>()),
      mEventDispatcher(std::make_unique<EventDispatcher>()) {
    mScheduler->setActionManager(mActionManager.get());
}

void Director::setOpenGLView(GLView* view) {
    if (view == mView) return;
    if (view) view->retain();
    if (mView) mView->release();
    mView = view;
}

Size Director::getWinSize() const { return mView ? mView->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return mView ? mView->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const {
    return mView ? mView->getVisibleOrigin() : Vec2::ZERO;
}

Vec2 Director::convertToGL(const Vec2& pointInView) const {
    // Flips y within the design height: at height 640, y 100 becomes 540. convertToUI() does the
    // same flip, so each undoes the other.
    return Vec2(pointInView.x, getWinSize().height - pointInView.y);
}

Vec2 Director::convertToUI(const Vec2& worldPoint) const {
    return Vec2(worldPoint.x, getWinSize().height - worldPoint.y);
}

void Director::runWithScene(Scene* scene) {
    assert(scene != nullptr && "runWithScene of null");
    assert(mRunningScene == nullptr && mScenes.empty() && "a scene is already running");
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    assert(scene != nullptr && "replaceScene of null");
    if (mScenes.empty()) {
        runWithScene(scene);
        return;
    }
    mCleanUpOldScene = true;
    mScenes.replace(mScenes.size() - 1, scene);
    mNextScene = scene;
}

void Director::pushScene(Scene* scene) {
    assert(scene != nullptr && "pushScene of null");
    // The scene below is to come back later, so it exits without cleanup.
    mCleanUpOldScene = false;
    mScenes.pushBack(scene);
    mNextScene = scene;
}

void Director::popScene() {
    if (mScenes.empty()) return;
    mScenes.popBack();
    if (mScenes.empty()) {
        end();
        return;
    }
    mCleanUpOldScene = true;
    mNextScene = mScenes.back();
}

void Director::end() { mEndRequested = true; }

void Director::mainLoop(float dt) {
    if (mEnded) return;
    // Tested before the animation flag, so an end request is carried out even while the animation
    // is stopped.
    if (mEndRequested) {
        purge();
        return;
    }
    if (!mAnimating) return;
    if (mNextScene) setNextScene();
    mDeltaTime = dt;
    mScheduler->update(dt);
    ++mTotalFrames;
    AutoreleasePool::getInstance()->clear();
}

void Director::setNextScene() {
    Scene* next = mNextScene;
    // Cleared before the hooks run, so a scene change requested from onExit() or onEnter() stays
    // pending for the next frame.
    mNextScene = nullptr;
    Scene* old = mRunningScene;
    // Reached when a scene is pushed and popped again within one frame: the running scene stays
    // and sees no exit or enter.
    if (old == next) return;
    // The running scene holds its own reference: the stack may already have dropped it.
    next->retain();
    mRunningScene = next;
    if (old) {
        old->onExit();
        if (mCleanUpOldScene) old->cleanup();
        old->release();
    }
    mEventDispatcher->markOrderDirty();
    markDrawOrderDirty();
    next->onEnter();
}

void Director::dropScenes() {
    if (mRunningScene) {
        Scene* old = mRunningScene;
        // Cleared first, so getRunningScene() already answers null inside the scene's onExit() and
        // cleanup().
        mRunningScene = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    mNextScene = nullptr;
    mScenes.clear();
    mEventDispatcher->markOrderDirty();
}

void Director::purge() {
    dropScenes();
    mEndRequested = false;
    mEnded = true;
    mAnimating = false;
    AutoreleasePool::getInstance()->clear();
}

std::vector<Node*> Director::getDrawOrder() const {
    DrawOrderCache& cache = mDrawOrderCache;
    cache.visit.clear();
    if (mRunningScene) mRunningScene->visit(cache.visit);
    // The order is a function of the visit order and the global z values alone: while the visit
    // is the same and no change marked the cache stale, the last sort answers again. The cached
    // nodes are compared, never dereferenced.
    if (!cache.stale && cache.visit == cache.lastVisit) return cache.lastOrder;
    cache.stale = false;
    // Swapped rather than copied, so both buffers keep their memory for later calls.
    cache.lastVisit.swap(cache.visit);
    cache.lastOrder = cache.lastVisit;
    const auto byGlobalZ = [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    };
    // The sort must be stable to keep equal z in visit order: A(0), B(1), C(0) becomes A, C, B.
    // The check spares it when the visit is already in order, as when all z are equal.
    if (!std::is_sorted(cache.lastOrder.begin(), cache.lastOrder.end(), byGlobalZ))
        std::stable_sort(cache.lastOrder.begin(), cache.lastOrder.end(), byGlobalZ);
    return cache.lastOrder;
}

void Director::reset() {
    dropScenes();
    // Forgets the pointers to nodes of the dropped scenes.
    mDrawOrderCache = DrawOrderCache();
    // Must come before the view is let go, as that may release its last reference.
    if (mView) mView->resetTouches();
    setOpenGLView(nullptr);
    mEventDispatcher->reset();
    mActionManager->reset();
    mScheduler->reset();
    MainThreadQueue::getInstance().clear();
    // Releasing may autorelease more; a few rounds empty the pool.
    for (int round = 0; round < 8 && AutoreleasePool::getInstance()->size() > 0; ++round) {
        AutoreleasePool::getInstance()->clear();
    }
    mCleanUpOldScene = false;
    mEndRequested = false;
    mEnded = false;
    mAnimating = true;
    mAnimationInterval = 1.0 / 60;
    mTotalFrames = 0;
    mDeltaTime = 0;
}

}  // namespace engine
