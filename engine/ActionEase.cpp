/*
 * Bends the timeline of one wrapped action: update() takes linear progress, puts it through the
 * virtual ease() of the concrete class and hands the result to the wrapped action, which is
 * started and stopped together with the wrapper. The concrete classes differ in the easing::
 * function they forward to, and some also pass a stored rate or period. Each is built in create(),
 * which reports the outcome of initWithAction() to finishCreate(). Starting, stopping and updating
 * index the wrapped action without a check, so they need an initialisation that succeeded.
 */
#include "engine/ActionEase.h"

#include "engine/EaseCurves.h"

namespace engine {

// Null is rejected before any member of this class is touched, so a failed call leaves the wrapper
// empty. The wrapper takes over the duration of the wrapped action: easing changes how progress is
// spread over that time, not how much time passes, so a 2-second action still takes 2 seconds.
bool ActionEase::initWithAction(FiniteTimeAction* action) {
    if (action == nullptr) return false;
    mInner.pushBack(action);
    // Copied so that a callback deeper in the tree still shows at the top. The value is taken
    // once, here; later changes inside the wrapped action are not picked up.
    mRunsCode = action->mayRunCode();
    return ActionInterval::initWithDuration(action->getDuration());
}

// The base class records the target first, so the wrapper counts as started by the time the
// wrapped action begins and reads its own start values.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner.at(0)->startWithTarget(target);
}

// Reverse order of starting: the wrapped action is stopped while the wrapper still has its target.
void ActionEase::stop() {
    mInner.at(0)->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time) {
    // The two ends bypass the curve, so rounding inside ease() cannot leave the wrapped action
    // just short of its goal; a Sequence or Spawn also relies on receiving a full 1 to finish all
    // its children. Between the ends the result is passed on unclamped. For example, a ScaleTo
    // from 1 to 3 that is handed 0.25 sets 1 + 2 * 0.25 = 1.5.
    const float eased = time <= 0 ? 0.0f : time >= 1 ? 1.0f : ease(time);
    mInner.at(0)->update(eased);
}

// The rate is stored as given, without a range check, and even when the action turns out to be
// null. This overload hides the one-argument version, hence the qualified call to the base.
bool EaseRateAction::initWithAction(FiniteTimeAction* action, float rate) {
    mRate = rate;
    return ActionEase::initWithAction(action);
}

// Works like the rate version: the period is stored unchecked first, then the base validates and
// adopts the action.
bool EaseElastic::initWithAction(FiniteTimeAction* action, float period) {
    mPeriod = period;
    return ActionEase::initWithAction(action);
}

// The pattern shared by the create() functions here: construct, initialise, and let finishCreate()
// turn the pair of object and success flag into the return value. A null action therefore arrives
// there as false.
EaseSineIn* EaseSineIn::create(FiniteTimeAction* action) {
    EaseSineIn* ease = new EaseSineIn();
    return finishCreate(ease, ease->initWithAction(action));
}

// Stateless, so one object can be run again without a reset; the curve depends on the progress
// alone.
float EaseSineIn::ease(float time) const { return easing::sineIn(time); }

EaseSineOut* EaseSineOut::create(FiniteTimeAction* action) {
    EaseSineOut* ease = new EaseSineOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseSineOut::ease(float time) const { return easing::sineOut(time); }

EaseSineInOut* EaseSineInOut::create(FiniteTimeAction* action) {
    EaseSineInOut* ease = new EaseSineInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseSineInOut::ease(float time) const { return easing::sineInOut(time); }

EaseQuadraticActionIn* EaseQuadraticActionIn::create(FiniteTimeAction* action) {
    EaseQuadraticActionIn* ease = new EaseQuadraticActionIn();
    return finishCreate(ease, ease->initWithAction(action));
}

// Called from update() with progress strictly between 0 and 1. A direct caller gets the bare
// curve, without the fixed ends.
float EaseQuadraticActionIn::ease(float time) const { return easing::quadraticIn(time); }

EaseQuadraticActionOut* EaseQuadraticActionOut::create(FiniteTimeAction* action) {
    EaseQuadraticActionOut* ease = new EaseQuadraticActionOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseQuadraticActionOut::ease(float time) const { return easing::quadraticOut(time); }

EaseQuadraticActionInOut* EaseQuadraticActionInOut::create(FiniteTimeAction* action) {
    EaseQuadraticActionInOut* ease = new EaseQuadraticActionInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseQuadraticActionInOut::ease(float time) const { return easing::quadraticInOut(time); }

EaseCubicActionIn* EaseCubicActionIn::create(FiniteTimeAction* action) {
    EaseCubicActionIn* ease = new EaseCubicActionIn();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseCubicActionIn::ease(float time) const { return easing::cubicIn(time); }

EaseCubicActionOut* EaseCubicActionOut::create(FiniteTimeAction* action) {
    EaseCubicActionOut* ease = new EaseCubicActionOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseCubicActionOut::ease(float time) const { return easing::cubicOut(time); }

EaseCubicActionInOut* EaseCubicActionInOut::create(FiniteTimeAction* action) {
    EaseCubicActionInOut* ease = new EaseCubicActionInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseCubicActionInOut::ease(float time) const { return easing::cubicInOut(time); }

EaseQuinticActionIn* EaseQuinticActionIn::create(FiniteTimeAction* action) {
    EaseQuinticActionIn* ease = new EaseQuinticActionIn();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseQuinticActionIn::ease(float time) const { return easing::quinticIn(time); }

EaseQuinticActionOut* EaseQuinticActionOut::create(FiniteTimeAction* action) {
    EaseQuinticActionOut* ease = new EaseQuinticActionOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseQuinticActionOut::ease(float time) const { return easing::quinticOut(time); }

EaseQuinticActionInOut* EaseQuinticActionInOut::create(FiniteTimeAction* action) {
    EaseQuinticActionInOut* ease = new EaseQuinticActionInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseQuinticActionInOut::ease(float time) const { return easing::quinticInOut(time); }

EaseExponentialIn* EaseExponentialIn::create(FiniteTimeAction* action) {
    EaseExponentialIn* ease = new EaseExponentialIn();
    return finishCreate(ease, ease->initWithAction(action));
}

// An exponential term alone does not reach zero, so the exact start value comes from the end
// handling in ActionEase::update().
float EaseExponentialIn::ease(float time) const { return easing::exponentialIn(time); }

EaseExponentialOut* EaseExponentialOut::create(FiniteTimeAction* action) {
    EaseExponentialOut* ease = new EaseExponentialOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseExponentialOut::ease(float time) const { return easing::exponentialOut(time); }

EaseExponentialInOut* EaseExponentialInOut::create(FiniteTimeAction* action) {
    EaseExponentialInOut* ease = new EaseExponentialInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseExponentialInOut::ease(float time) const { return easing::exponentialInOut(time); }

EaseCircleActionIn* EaseCircleActionIn::create(FiniteTimeAction* action) {
    EaseCircleActionIn* ease = new EaseCircleActionIn();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseCircleActionIn::ease(float time) const { return easing::circleIn(time); }

EaseCircleActionOut* EaseCircleActionOut::create(FiniteTimeAction* action) {
    EaseCircleActionOut* ease = new EaseCircleActionOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseCircleActionOut::ease(float time) const { return easing::circleOut(time); }

EaseCircleActionInOut* EaseCircleActionInOut::create(FiniteTimeAction* action) {
    EaseCircleActionInOut* ease = new EaseCircleActionInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseCircleActionInOut::ease(float time) const { return easing::circleInOut(time); }

EaseBackIn* EaseBackIn::create(FiniteTimeAction* action) {
    EaseBackIn* ease = new EaseBackIn();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseBackIn::ease(float time) const { return easing::backIn(time); }

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) {
    EaseBackOut* ease = new EaseBackOut();
    return finishCreate(ease, ease->initWithAction(action));
}

// Can return more than 1 before the end; the same ScaleTo given 1.1 goes to 3.2 and then settles
// on 3.
float EaseBackOut::ease(float time) const { return easing::backOut(time); }

EaseBackInOut* EaseBackInOut::create(FiniteTimeAction* action) {
    EaseBackInOut* ease = new EaseBackInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseBackInOut::ease(float time) const { return easing::backInOut(time); }

EaseBounceIn* EaseBounceIn::create(FiniteTimeAction* action) {
    EaseBounceIn* ease = new EaseBounceIn();
    return finishCreate(ease, ease->initWithAction(action));
}

// The result falls as well as rises while time moves forward. Actions that compute from stored
// start values, as ScaleTo does, follow it in both directions.
float EaseBounceIn::ease(float time) const { return easing::bounceIn(time); }

EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* action) {
    EaseBounceOut* ease = new EaseBounceOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseBounceOut::ease(float time) const { return easing::bounceOut(time); }

EaseBounceInOut* EaseBounceInOut::create(FiniteTimeAction* action) {
    EaseBounceInOut* ease = new EaseBounceInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

float EaseBounceInOut::ease(float time) const { return easing::bounceInOut(time); }

// The rate has to be in place before the first update, so it goes through initWithAction() and not
// through a later setter.
EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    EaseIn* ease = new EaseIn();
    return finishCreate(ease, ease->initWithAction(action, rate));
}

float EaseIn::ease(float time) const { return easing::rateIn(time, mRate); }

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    EaseOut* ease = new EaseOut();
    return finishCreate(ease, ease->initWithAction(action, rate));
}

float EaseOut::ease(float time) const { return easing::rateOut(time, mRate); }

EaseInOut* EaseInOut::create(FiniteTimeAction* action, float rate) {
    EaseInOut* ease = new EaseInOut();
    return finishCreate(ease, ease->initWithAction(action, rate));
}

float EaseInOut::ease(float time) const { return easing::rateInOut(time, mRate); }

EaseElasticIn* EaseElasticIn::create(FiniteTimeAction* action, float period) {
    EaseElasticIn* ease = new EaseElasticIn();
    return finishCreate(ease, ease->initWithAction(action, period));
}

// Reads the period on every call, so the swing is recomputed from progress and no phase is kept
// between updates.
float EaseElasticIn::ease(float time) const { return easing::elasticIn(time, mPeriod); }

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    EaseElasticOut* ease = new EaseElasticOut();
    return finishCreate(ease, ease->initWithAction(action, period));
}

float EaseElasticOut::ease(float time) const { return easing::elasticOut(time, mPeriod); }

EaseElasticInOut* EaseElasticInOut::create(FiniteTimeAction* action, float period) {
    EaseElasticInOut* ease = new EaseElasticInOut();
    return finishCreate(ease, ease->initWithAction(action, period));
}

float EaseElasticInOut::ease(float time) const { return easing::elasticInOut(time, mPeriod); }

}  // namespace engine
