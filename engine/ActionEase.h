/*
 * Declares a wrapper that reshapes another action's progress, and a family of concrete curves on
 * top of it. ActionEase owns the running logic and leaves one hook, ease(); two intermediate bases
 * add a stored rate or period, and the leaf classes supply create() and the curve. Constructors
 * and initialisers are protected, so objects come from the static create() functions. To add a
 * curve, derive from the base that holds the parameter it needs and override ease(); starting,
 * stopping and end handling are inherited.
 */
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress reshaped by an easing curve; the inner action may be a
// sequence or spawn. Progress 0 and 1 map to 0 and 1 exactly.
class ActionEase : public ActionInterval {
public:
    // Starts the wrapper and then the wrapped action on the same target. It must come before
    // update(), because the wrapped action reads its start values here.
    void startWithTarget(Node* target) override;
    void stop() override;
    // Takes linear progress. Values at or below 0 and at or above 1 are pinned and do not reach
    // ease().
    void update(float time) override;
    // Returns null while nothing is wrapped, which is the case until initialisation succeeds. The
    // pointer is handed out without an added reference, so the caller must retain it to keep it
    // longer than the wrapper.
    FiniteTimeAction* getInnerAction() const { return mInner.empty() ? nullptr : mInner.at(0); }

    // The curve: progress in, eased progress out.
    virtual float ease(float time) const = 0;

protected:
    ActionEase() = default;
    // Returns false for null and true otherwise, provided the base accepts the duration. Meant to
    // run once per object: a second call would append another action while the first one stays the
    // one that runs.
    bool initWithAction(FiniteTimeAction* action);

private:
    // Holds one action after initialisation and none before. The element at index 0 is read
    // without a check by start, stop and update. The class releases nothing by hand, so any
    // reference is managed by the container.
    Vector<FiniteTimeAction*> mInner;
};

// An easing with a rate: EaseIn is t^rate, EaseOut t^(1/rate), EaseInOut both halves.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return mRate; }

protected:
    EaseRateAction() = default;
    // Hides the one-argument overload of the base, so a derived class cannot skip the rate by
    // accident.
    bool initWithAction(FiniteTimeAction* action, float rate);

    // The initial 2 is replaced as soon as initWithAction() runs, so the create() functions of the
    // derived classes never leave it in effect. Protected because those classes read it in ease().
    float mRate = 2;
};

// An elastic easing; the period (default 0.3) sets how fast it swings.
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return mPeriod; }

protected:
    EaseElastic() = default;
    // As with the rate, the value is kept as given and no range is enforced.
    bool initWithAction(FiniteTimeAction* action, float period);

    // Matches the default argument of the elastic create() functions. Those pass their own value,
    // so changing this number alone does not change what they produce.
    float mPeriod = 0.3f;
};

// Sine in.
class EaseSineIn : public ActionEase {
public:
    // Expects an action that is not null; null makes the initialisation fail.
    static EaseSineIn* create(FiniteTimeAction* action);
    // Const and free of side effects, so it can also be called directly to sample the curve
    // without running an action.
    float ease(float time) const override;

protected:
    // Protected, so an easing without a wrapped action cannot be made from outside.
    EaseSineIn() = default;
};

// Sine out.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseSineOut() = default;
};

// Sine in-out.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseSineInOut() = default;
};

// Quadratic in.
class EaseQuadraticActionIn : public ActionEase {
public:
    static EaseQuadraticActionIn* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseQuadraticActionIn() = default;
};

// Quadratic out.
class EaseQuadraticActionOut : public ActionEase {
public:
    // Each create() returns its own concrete type, so the result can be used without a cast.
    static EaseQuadraticActionOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseQuadraticActionOut() = default;
};

// Quadratic in-out.
class EaseQuadraticActionInOut : public ActionEase {
public:
    static EaseQuadraticActionInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseQuadraticActionInOut() = default;
};

// Cubic in.
class EaseCubicActionIn : public ActionEase {
public:
    static EaseCubicActionIn* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseCubicActionIn() = default;
};

// Cubic out.
class EaseCubicActionOut : public ActionEase {
public:
    static EaseCubicActionOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseCubicActionOut() = default;
};

// Cubic in-out.
class EaseCubicActionInOut : public ActionEase {
public:
    static EaseCubicActionInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseCubicActionInOut() = default;
};

// Quintic in.
class EaseQuinticActionIn : public ActionEase {
public:
    static EaseQuinticActionIn* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseQuinticActionIn() = default;
};

// Quintic out.
class EaseQuinticActionOut : public ActionEase {
public:
    static EaseQuinticActionOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseQuinticActionOut() = default;
};

// Quintic in-out.
class EaseQuinticActionInOut : public ActionEase {
public:
    static EaseQuinticActionInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseQuinticActionInOut() = default;
};

// Exponential in.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseExponentialIn() = default;
};

// Exponential out.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseExponentialOut() = default;
};

// Exponential in-out.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseExponentialInOut() = default;
};

// Circle in.
class EaseCircleActionIn : public ActionEase {
public:
    static EaseCircleActionIn* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseCircleActionIn() = default;
};

// Circle out.
class EaseCircleActionOut : public ActionEase {
public:
    static EaseCircleActionOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseCircleActionOut() = default;
};

// Circle in-out.
class EaseCircleActionInOut : public ActionEase {
public:
    static EaseCircleActionInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseCircleActionInOut() = default;
};

// Back in (overshoots below the start).
class EaseBackIn : public ActionEase {
public:
    // Results below 0 are passed to the wrapped action as they are, so it must tolerate progress
    // outside 0 to 1.
    static EaseBackIn* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseBackIn() = default;
};

// Back out (overshoots the end).
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseBackOut() = default;
};

// Back in-out.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseBackInOut() = default;
};

// Bounce in.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseBounceIn() = default;
};

// Bounce out.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseBounceOut() = default;
};

// Bounce in-out.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(FiniteTimeAction* action);
    float ease(float time) const override;

protected:
    EaseBounceInOut() = default;
};

// T^rate.
class EaseIn : public EaseRateAction {
public:
    // The rate has no default and must be given. With rate 2, progress 0.5 becomes 0.25, a slow
    // start; rate 1 leaves progress linear.
    static EaseIn* create(FiniteTimeAction* action, float rate);
    float ease(float time) const override;

protected:
    EaseIn() = default;
};

// T^(1/rate).
class EaseOut : public EaseRateAction {
public:
    // Undoes EaseIn of the same rate: with rate 2, progress 0.25 becomes 0.5, a fast start.
    static EaseOut* create(FiniteTimeAction* action, float rate);
    float ease(float time) const override;

protected:
    EaseOut() = default;
};

// T^rate into the middle, mirrored out of it.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(FiniteTimeAction* action, float rate);
    float ease(float time) const override;

protected:
    EaseInOut() = default;
};

// Elastic in.
class EaseElasticIn : public EaseElastic {
public:
    // The default is compiled into the calling code, so callers must be rebuilt after it changes.
    // Keep it equal in the three elastic classes.
    static EaseElasticIn* create(FiniteTimeAction* action, float period = 0.3f);
    float ease(float time) const override;

protected:
    EaseElasticIn() = default;
};

// Elastic out.
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(FiniteTimeAction* action, float period = 0.3f);
    float ease(float time) const override;

protected:
    EaseElasticOut() = default;
};

// Elastic in-out.
class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(FiniteTimeAction* action, float period = 0.3f);
    float ease(float time) const override;

protected:
    EaseElasticInOut() = default;
};

}  // namespace engine
