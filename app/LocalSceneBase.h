#pragma once

#include "app/QueueFlag.h"
#include "engine/Ref.h"

#include <functional>

namespace engine {
class Touch;
}
class SceneBase;

// One numbered sub-screen of a SceneBase. The scene base calls the hooks in this order: on the
// new sub-screen beforeLoad, initScene, beforeFunc; while it is current the touch hooks and
// goBack; when it is left afterFunc, afterLoad, destroy. A hook that takes a continuation must
// call it exactly once, now or later, or the change of sub-screen never ends.
class LocalSceneBase : public engine::Ref {
public:
    ~LocalSceneBase() override;

    // Stores the scene (not retained: the scene owns the sub-screen) and makes the sub-screen
    // animated.
    virtual bool init(SceneBase* scene);
    // Work before the sub-screen is built, such as a server request; continuation(true) asks
    // not to show it and to go back one history entry instead.
    virtual void beforeLoad(const std::function<void(bool goBack)>& continuation);
    // Builds the nodes under the scene's content root, behind the curtain.
    virtual void initScene();
    // Runs once the change has ended, just before the curtain goes.
    virtual void beforeFunc();
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    // Also hears cancelled touches.
    virtual void onTouchEnded(engine::Touch* touch);
    // The Android back key.
    virtual void goBack();
    virtual void afterFunc(QueueFlag flag);
    virtual void afterLoad(QueueFlag flag, const std::function<void()>& continuation);
    virtual void destroy(QueueFlag flag);
    virtual SceneBase* getScene() const;
    // An animated sub-screen fades the curtain in when it is left and out when it is shown.
    virtual bool getAnimated() const;
    virtual void setAnimated(bool animated);

protected:
    LocalSceneBase() = default;

private:
    SceneBase* mScene = nullptr;
    bool mAnimated = false;
};
