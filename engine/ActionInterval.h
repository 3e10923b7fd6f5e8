#pragma once

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/Vector.h"

#include <vector>

namespace engine {

// The base of actions that take time: update(t) is called with the progress elapsed / duration.
class ActionInterval : public FiniteTimeAction {
protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);
};

// Runs actions one after another. Instant actions that meet in time run in the same step; a
// stopped sequence runs nothing more, even within the step that stopped it.
class Sequence : public ActionInterval {
public:
    // Takes the actions up to the first null: Sequence::create(a, b, nullptr). Null when empty.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createWithList({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float time) override;

protected:
    Sequence() = default;

private:
    friend class ActionManager;

    // An action, retained, and the times from the sequence's start at which it starts and ends.
    struct Step {
        FiniteTimeAction* action;
        double start;
        double end;
    };

    // A step of dt that stays inside the running action (most steps): steps the sequence and
    // updates that action with the progress step() would give it, and answers true. Any other
    // step (one that completes an action or the sequence) is left to step() and answers false,
    // changing nothing. Defined below MoveBy.
    inline bool stepWithinCurrent(double dt);
    // Any step that does not complete the sequence, as step() takes it (the running action
    // completes and the next ones start), answering true; a step that completes the sequence is
    // left to the owner's step() (which restarts an endless repeat), changing nothing. The
    // action manager's path for the steps stepWithinCurrent() leaves, without the owner's
    // virtual hops.
    bool stepAcross(double dt);

    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    // Completes the actions that end by now (time × duration), starting each as it comes, and
    // updates the one now runs in.
    void advance(float time, double now);
    // Takes the running action's figures from mSteps after the running action changed.
    void cacheCurrent();

    // What a step inside the running action reads; with the target and the elapsed time they
    // fill one cache line. First whether the running action is a MoveBy (or MoveTo), updated
    // without a virtual call; then the elapsed time from which a step completes the sequence
    // (duration less EPSILON), or -infinity when no action runs or the sequence has no length:
    // then no step stays inside.
    bool mCurrentMoves = false;
    double mStepLimit = 0;
    // The running action (started, on a target) and its figures, or null: copies of its step.
    FiniteTimeAction* mCurrentAction = nullptr;
    double mCurrentStart = 0;
    double mCurrentLength = 0;
    // Where the running action completes (its end less EPSILON).
    double mCurrentLimit = 0;

    std::vector<Step> mSteps;
    size_t mCurrent = 0;
    bool mCurrentStarted = false;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return createWithList({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Spawn() = default;

private:
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    Vector<FiniteTimeAction*> mActions;
    std::vector<bool> mFinished;
};

// Runs an action times times in a row; 4294967295 times is endless, like RepeatForever.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float time) override;
    bool isDone() const override;

protected:
    Repeat() = default;

private:
    Vector<FiniteTimeAction*> mInner;
    unsigned int mTimes = 1;
    unsigned int mCompleted = 0;
};

// Runs an action again and again; never done. Time left over at the end of a run goes into the
// next run.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    RepeatForever(const RepeatForever&) = delete;
    RepeatForever& operator=(const RepeatForever&) = delete;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    RepeatForever() = default;

private:
    friend class Repeat;
    // Steps inner by dt, restarting it whenever it completes. Inline: most steps restart
    // nothing.
    static void stepEndlessly(Action* owner, FiniteTimeAction* inner, float dt) {
        inner->step(dt);
        if (owner->getTarget() && inner->isDone())
            restartEndlessly(owner, inner);
    }
    // Restarts a completed inner action, stepping it by the time left over.
    static void restartEndlessly(Action* owner, FiniteTimeAction* inner);

    // Retained; held without a container, which would be one more block to read every step.
    FiniteTimeAction* mInner = nullptr;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

protected:
    DelayTime() = default;
};

// Opacity from its value at start to a given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);

private:
    uint8_t mFrom = 0;
    uint8_t mTo = 0;
};

// Fades to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    FadeIn() = default;
};

// Fades to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    FadeOut() = default;
};

// Colour from its value at start to a given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintTo() = default;

private:
    Color3B mFrom;
    Color3B mTo;
};

// Places a target at start + offset, where start follows the moves others made since the
// previous update (previous: where that update placed it), so that those moves are kept.
inline void moveByOffset(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
    start += target->getPosition() - previous;
    const Vec2 placed = start + offset;
    previous = placed;
    target->setPosition(placed);
}

// Moves by a delta. Position changes made by others while it runs (another move, a jump) add up
// with it rather than being overwritten.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    // Final: a sequence calls it without a virtual call, which would read the action's first
    // cache line for its vtable (Sequence::stepWithinCurrent).
    void update(float time) final {
        if (mTarget) moveByOffset(mTarget, mStart, mPrevious, mDelta * time);
    }

protected:
    MoveBy() { mMoveBy = true; }

    Vec2 mDelta;
    Vec2 mStart;
    Vec2 mPrevious;
};

// Moves to a position: a move by the difference taken at start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

private:
    Vec2 mEnd;
};

// Scales to given factors from the ones at start.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY);

    float mStartX = 1, mStartY = 1;
    float mEndX = 1, mEndY = 1;
    float mFactorX = 1, mFactorY = 1;
};

// Scales by factors of the scale at start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
};

// Rotates to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateTo() = default;

    float mStart = 0;
    float mDelta = 0;

private:
    float mEnd = 0;
};

// Rotates by an angle (degrees, clockwise).
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float angle);
    void startWithTarget(Node* target) override;

protected:
    RotateBy() = default;

private:
    float mAngle = 0;
};

// Jumps (parabolic hops) by a delta; adds up with other position changes like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    JumpBy() = default;
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    Vec2 mDelta;
    Vec2 mStart;
    Vec2 mPrevious;
    float mHeight = 0;
    int mJumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;

private:
    Vec2 mEnd;
};

// A cubic Bézier curve: from the start through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Follows a curve whose points are relative to the start position; adds up with other position
// changes like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    BezierBy() = default;

    BezierConfig mConfig;
    Vec2 mStart;
    Vec2 mPrevious;
};

// Follows a curve given in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;

private:
    BezierConfig mAbsolute;
};

// Inline, reading only this object's and the running action's second cache lines, for the
// action manager to call without the hops of the general path.
bool Sequence::stepWithinCurrent(double dt) {
    const double elapsed = mElapsed + dt;
    if (elapsed >= mStepLimit) return false;
    // The progress is rounded to float on its way through update(), as step() does.
    const float time = static_cast<float>(elapsed / mDuration);
    const double now = static_cast<double>(time) * mDuration;
    if (time >= 1.0f || now >= mCurrentLimit) return false;
    mElapsed = elapsed;
    mStepped = true;
    const float local = static_cast<float>((now - mCurrentStart) / mCurrentLength);
    if (mCurrentMoves)
        static_cast<MoveBy*>(mCurrentAction)->MoveBy::update(local);
    else
        mCurrentAction->update(local);
    return true;
}

}  // namespace engine
