/*
 * Supplies the default start, stop and completion of actions and turns a timed action's frame
 * times into progress from 0 to 1.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    mTarget = target;
    mOriginalTarget = target;
}

void Action::stop() { mTarget = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mElapsed = 0;
    mStepped = false;
}

void FiniteTimeAction::step(float dt) {
    mStepped = true;
    mElapsed += dt;
    // Testing for a near-zero duration first also keeps the division below from dividing by zero.
    const bool complete = mDuration <= EPSILON || mElapsed >= mDuration - EPSILON;
    update(complete ? 1.0f : static_cast<float>(mElapsed / mDuration));
}

bool FiniteTimeAction::isDone() const {
    // Without mStepped, a zero-length action would count as done before its first step.
    return mStepped && (mDuration <= EPSILON || mElapsed >= mDuration - EPSILON);
}

}  // namespace engine
