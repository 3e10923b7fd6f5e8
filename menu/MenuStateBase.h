#pragma once

#include "engine/Ref.h"

#include <functional>

namespace engine {
class Touch;
}
class MenuScene;

// The base of every menu screen. The screen is not a node: it builds its nodes in the menu
// scene's contents node and leaves at least one there, since the change animations end on a
// node. The scene calls the hooks in this order: init (through the screen's create) when the
// screen is made, isBeforeLoadRequired and beforeLoad, initScene, beforeFunc when it enters; the
// touch hooks and goBack while it is current; afterFunc, isAfterLoadRequired and afterLoad,
// destroy when it is left. A hook that takes a continuation must call it exactly once.
class MenuStateBase : public engine::Ref {
public:
    using Continuation = std::function<void(bool flag)>;

    ~MenuStateBase() override;
    // Stores the scene (not retained: the scene holds the screen). A screen calls this first,
    // then builds its nodes; false only when the screen cannot be built.
    virtual bool init(MenuScene* scene);
    // Before the enter animation; nodes added to the contents node here get the enter move
    // without its pre-shift.
    virtual void initScene();
    // Releases what the screen holds outside its nodes, once it has been left.
    virtual void destroy();
    // True claims the touch, so that its moves and end come here too.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    // Also hears cancelled touches.
    virtual void onTouchEnded(engine::Touch* touch);
    // The back key and the title bar's back button: closes an open sort or filter window, or
    // else goes back one history entry with the sound "mn_m01".
    virtual void goBack();
    virtual bool isBeforeLoadRequired();
    // After the enter animation, just before touches reach the screen.
    virtual void beforeFunc();
    // The first thing of the change that leaves the screen: save what must outlive it.
    virtual void afterFunc();
    // Work before the screen enters; continuation(true) means it failed and the change goes
    // back instead.
    virtual void beforeLoad(const Continuation& continuation);
    virtual bool isAfterLoadRequired();
    // Work after the screen has left, before destroy; the continuation's flag is not looked at.
    virtual void afterLoad(const Continuation& continuation);

protected:
    MenuStateBase() = default;

    MenuScene* mMenuScene = nullptr;
};
