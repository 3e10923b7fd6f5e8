#pragma once

#include "engine/Types.h"
#include "engine/Vector.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

// Runs the frame loop and the scene stack. Scene changes take effect at the start of the next
// frame: until then the old scene is the running one. A replaced or popped scene exits and is
// cleaned up at the switch; a pushed-over scene exits (its work pauses) and enters again when it
// is popped back. Main thread only.
class Director {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return mView; }
    // The design size (the frame size without a design resolution; zero without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Between view points (design units, y down) and world points (y up).
    Vec2 convertToGL(const Vec2& pointInView) const;
    Vec2 convertToUI(const Vec2& worldPoint) const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Back to the scene below; popping the last scene ends the director.
    void popScene();
    Scene* getRunningScene() const { return mRunningScene; }
    size_t getSceneCount() const { return mScenes.size(); }
    // At the next frame: the running scene exits and is cleaned up, every scene is dropped and
    // the loop stops for good.
    void end();
    bool isEnded() const { return mEnded; }

    // While the animation is stopped a frame does nothing at all.
    void stopAnimation() { mAnimating = false; }
    void startAnimation() { mAnimating = true; }
    bool isAnimating() const { return mAnimating; }
    void setAnimationInterval(double seconds) { mAnimationInterval = seconds; }
    double getAnimationInterval() const { return mAnimationInterval; }

    // One frame: a pending scene change, then the scheduler's phases (actions, updates, timers,
    // posted functions), then the autorelease pool drains.
    void mainLoop(float dt);
    unsigned int getTotalFrames() const { return mTotalFrames; }
    float getDeltaTime() const { return mDeltaTime; }

    // What the running scene draws, in drawing order: by global z, equal ones in visit order.
    std::vector<Node*> getDrawOrder() const;
    // Called after a change of the tree or of a global z: the next draw order is sorted afresh.
    void markDrawOrderDirty() { mDrawOrderCache.stale = true; }

    Scheduler* getScheduler() const { return mScheduler.get(); }
    ActionManager* getActionManager() const { return mActionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return mEventDispatcher.get(); }

    // Back to the state of a fresh process: no scenes, no view, no scheduled work, listeners,
    // posted functions or autoreleased objects (tests and benchmarks).
    void reset();

private:
    Director();
    void setNextScene();
    void purge();
    // The running scene exits and is cleaned up; every scene is dropped.
    void dropScenes();

    // The last draw order and the visit it was sorted from; stale after a change of the tree or
    // of a global z.
    struct DrawOrderCache {
        std::vector<Node*> visit;
        std::vector<Node*> lastVisit;
        std::vector<Node*> lastOrder;
        bool stale = true;
    };

    mutable DrawOrderCache mDrawOrderCache;
    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<ActionManager> mActionManager;
    std::unique_ptr<EventDispatcher> mEventDispatcher;
    GLView* mView = nullptr;
    Vector<Scene*> mScenes;
    Scene* mRunningScene = nullptr;
    Scene* mNextScene = nullptr;
    bool mCleanUpOldScene = false;
    bool mEndRequested = false;
    bool mEnded = false;
    bool mAnimating = true;
    double mAnimationInterval = 1.0 / 60;
    unsigned int mTotalFrames = 0;
    float mDeltaTime = 0;
};

}  // namespace engine
