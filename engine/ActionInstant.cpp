/*
 * Does its work in update() and ignores the progress value, so every call repeats the work.
 * Actions that run a caller's function or detach the target set mRunsCode in create(), and
 * containers pass that flag upward; showing, hiding and placing leave it alone.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    CallFunc* action = new CallFunc();
    action->mFunction = function;
    action->mRunsCode = true;
    return finishCreate(action, true);
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an empty one does nothing. No target is
    // needed here.
    if (mFunction) mFunction();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    CallFuncN* action = new CallFuncN();
    action->mFunction = function;
    action->mRunsCode = true;
    return finishCreate(action, true);
}

void CallFuncN::update(float) {
    // Unlike CallFunc, it also needs a target to pass on.
    if (mFunction && mTarget) mFunction(mTarget);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* action = new RemoveSelf();
    action->mCleanup = cleanup;
    action->mRunsCode = true;
    return finishCreate(action, true);
}

void RemoveSelf::update(float) {
    if (mTarget) mTarget->removeFromParentAndCleanup(mCleanup);
}

Show* Show::create() { return finishCreate(new Show(), true); }

void Show::update(float) {
    if (mTarget) mTarget->setVisible(true);
}

Hide* Hide::create() { return finishCreate(new Hide(), true); }

void Hide::update(float) {
    if (mTarget) mTarget->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    Place* action = new Place();
    action->mPosition = position;
    return finishCreate(action, true);
}

void Place::update(float) {
    if (mTarget) mTarget->setPosition(mPosition);
}

}  // namespace engine
