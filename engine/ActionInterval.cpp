/*
 * Implements actions that last: containers that drive other actions, and leaf actions that change
 * one property of a node. A leaf reads its start values in startWithTarget() and computes each
 * state from them and the progress, so updates do not accumulate error. Containers turn their own
 * progress into time and share it out to their children, bringing each finished child to 1 before
 * stopping it. A callback may stop the container during a child's update, so they test mTarget
 * again afterwards and leave if it is gone.
 */
#include "engine/ActionInterval.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The largest 32-bit count, used by Repeat as a marker for running without end.
constexpr unsigned int kEndless = 0xffffffffu;

// The difference is taken as int, so fading down works: from 200 to 100 at 0.5 gives 150. The
// clamp comes before the cast because an overshooting easing can leave the byte range, and
// converting such a float to uint8_t is undefined. Fractions are cut off: 0 to 255 at 0.5 gives
// 127.
uint8_t lerpByte(uint8_t from, uint8_t to, float time) {
    const float value = from + (to - from) * time;
    return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, value)));
}

// The actions of a list up to the first null.
Vector<FiniteTimeAction*> untilNull(const std::vector<FiniteTimeAction*>& list) {
    Vector<FiniteTimeAction*> actions;
    for (FiniteTimeAction* action : list) {
        // Entries after the first null are dropped, even valid ones: {a, null, b} yields only a.
        if (action == nullptr) break;
        actions.pushBack(action);
    }
    return actions;
}

}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    // Negative durations become 0. With this argument order NaN does too, because the comparison 0
    // < NaN is false and the first argument wins.
    mDuration = std::max(0.0f, duration);
    return true;
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return createWithList(actions.data());
}

// A null second action leaves a sequence of one; a null first action leaves nothing to run, which
// counts as failure.
Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithList({first, second});
}

// Lays the actions end to end on one time axis. Durations 1, 0 and 2 give the spans 0-1, 1-1 and
// 1-3 and a total of 3. Sums are kept in double, and each start is the previous end, so no gaps
// appear between steps.
Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& list) {
    Sequence* sequence = new Sequence();
    double end = 0;
    for (FiniteTimeAction* action : untilNull(list)) {
        // Steps hold plain pointers, so the reference is taken by hand and given back in the
        // destructor.
        action->retain();
        const double start = end;
        end += action->getDuration();
        sequence->mSteps.push_back(Step{action, start, end});
        sequence->mRunsCode = sequence->mRunsCode || action->mayRunCode();
    }
    sequence->mDuration = static_cast<float>(end);
    sequence->mDirectSequence = sequence;
    // An empty sequence is reported as failed, which is what lets startWithTarget() use step 0
    // directly.
    return finishCreate(sequence, !sequence->mSteps.empty());
}

Sequence::~Sequence() {
    for (const Step& step : mSteps) step.action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Rewinds, so the same sequence can run again, for instance inside a repeat.
    mCurrent = 0;
    mCurrentStarted = false;
    // The first action takes its start values at once, like a single action would.
    mSteps.at(0).action->startWithTarget(target);
    mCurrentStarted = true;
    cacheCurrent();
}

void Sequence::stop() {
    // Only the current action can be running: earlier ones were stopped when they finished, and
    // later ones have not started. After the last step mCurrent equals the size, and nothing is
    // left to stop.
    if (mCurrent < mSteps.size() && mCurrentStarted) mSteps[mCurrent].action->stop();
    mCurrentStarted = false;
    ActionInterval::stop();
    cacheCurrent();
}

// Copies what the quick paths need about the running step. It must be called after any change to
// mCurrent, mCurrentStarted or the target, otherwise those paths would drive the wrong action.
void Sequence::cacheCurrent() {
    constexpr double kNever = -std::numeric_limits<double>::infinity();
    if (!mCurrentStarted || mTarget == nullptr || mCurrent >= mSteps.size()) {
        mCurrentAction = nullptr;
        mCurrentMoves = false;
        // Any elapsed time is at or above minus infinity, so stepAcross() declines at once.
        mStepLimit = kNever;
        return;
    }
    // Stays just short of the full duration, so the step that completes the sequence takes the
    // general route. A sequence of almost no length always takes it.
    mStepLimit = mDuration > EPSILON ? mDuration - EPSILON : kNever;
    const Step& current = mSteps[mCurrent];
    mCurrentAction = current.action;
    mCurrentMoves = current.action->mMoveBy;
    mCurrentStart = current.start;
    mCurrentLength = current.end - current.start;
    mCurrentLimit = current.end - EPSILON;
}

void Sequence::step(float dt) {
    // A false result must mean that no time was used, since the whole dt is then given to the
    // inherited step().
    if (!stepWithinCurrent(dt)) ActionInterval::step(dt);
}

// Declines before changing any member, so the caller can pass the same dt elsewhere.
bool Sequence::stepAcross(double dt) {
    const double elapsed = mElapsed + dt;
    // Also false when no action runs (the limit is then -infinity).
    if (elapsed >= mStepLimit) return false;
    // FiniteTimeAction::step() for a step that does not complete.
    mStepped = true;
    mElapsed = elapsed;
    // The duration is above EPSILON here, as the limit test would have declined otherwise. The
    // qualified name avoids a virtual call.
    Sequence::update(static_cast<float>(elapsed / mDuration));
    return true;
}

void Sequence::update(float time) {
    const double now = static_cast<double>(time) * mDuration;
    // Most updates land inside the running action: advance() gives the same for them.
    if (mCurrentAction && time < 1.0f && now < mCurrentLimit) {
        mCurrentAction->update(static_cast<float>((now - mCurrentStart) / mCurrentLength));
        return;
    }
    advance(time, now);
    // advance() may have moved on to another step or ended the run, so the cached values are
    // stale.
    cacheCurrent();
}

void Sequence::advance(float time, double now) {
    Node* target = mTarget;
    while (mCurrent < mSteps.size() && mTarget) {
        FiniteTimeAction* action = mSteps[mCurrent].action;
        if (!mCurrentStarted) {
            action->startWithTarget(target);
            mCurrentStarted = true;
        }
        const double start = mSteps[mCurrent].start;
        const double end = mSteps[mCurrent].end;
        // The time test guarantees completion when rounding keeps now below the end. A zero-length
        // step that has been reached also passes, so it does not get to the division below.
        if (time >= 1.0f || now >= end - EPSILON) {
            action->update(1.0f);
            // A stopped sequence has already stopped its current action.
            if (!mTarget) return;
            // Stopped before the next step starts, so the next action reads the state this one
            // left behind.
            action->stop();
            ++mCurrent;
            mCurrentStarted = false;
            continue;
        }
        action->update(static_cast<float>((now - start) / (end - start)));
        return;
    }
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return createWithList(actions.data());
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithList({first, second});
}

// Lasts as long as its longest child: durations 1 and 4 give 4. As with a sequence, no actions
// means failure.
Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& list) {
    Spawn* spawn = new Spawn();
    spawn->mActions = untilNull(list);
    float longest = 0;
    for (FiniteTimeAction* action : spawn->mActions) {
        longest = std::max(longest, action->getDuration());
        spawn->mRunsCode = spawn->mRunsCode || action->mayRunCode();
    }
    spawn->mDuration = longest;
    return finishCreate(spawn, !spawn->mActions.empty());
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared for each run; update() skips children marked here. All children start now and see
    // the target before any of them has changed it.
    mFinished.assign(mActions.size(), false);
    for (FiniteTimeAction* action : mActions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < mActions.size(); ++i) {
        // Finished children were stopped in update(). The size check covers a stop before the
        // first start, when no marks exist yet.
        if (i < mFinished.size() && !mFinished[i]) mActions.at(i)->stop();
    }
    // Marking all as finished keeps a second stop() from reaching the children again.
    mFinished.assign(mActions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float time) {
    const double now = static_cast<double>(time) * mDuration;
    for (size_t i = 0; i < mActions.size() && mTarget; ++i) {
        if (mFinished[i]) continue;
        FiniteTimeAction* action = mActions.at(i);
        const double duration = action->getDuration();
        // Each child runs on its own clock. With durations 1 and 4 at progress 0.5, now is 2: the
        // first is complete, the second gets 0.5. A zero-length child completes at once, so there
        // is no division by zero.
        const bool complete = time >= 1.0f || now >= duration - EPSILON;
        action->update(complete ? 1.0f : static_cast<float>(now / duration));
        if (!mTarget) return;
        if (complete) {
            action->stop();
            mFinished[i] = true;
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    Repeat* repeat = new Repeat();
    if (action) {
        repeat->mInner.pushBack(action);
        repeat->mRunsCode = action->mayRunCode();
    }
    repeat->mTimes = times;
    // The endless count goes by a flag of its own, because the very large product below is still a
    // finite duration.
    repeat->mNeverDone = times == kEndless;
    if (times == kEndless) repeat->mDirectSequence = dynamic_cast<Sequence*>(action);
    repeat->mDuration = action ? action->getDuration() * static_cast<float>(times) : 0;
    return finishCreate(repeat, action != nullptr);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mCompleted = 0;
    mInner.at(0)->startWithTarget(target);
}

void Repeat::stop() {
    // When the last run has ended, update() has already stopped the inner action.
    if (mTimes == kEndless || mCompleted < mTimes) mInner.at(0)->stop();
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    if (mTimes == kEndless) {
        mStepped = true;
        RepeatForever::stepEndlessly(this, mInner.at(0), dt);
        return;
    }
    ActionInterval::step(dt);
}

// Run on its own, an endless repeat steps its action in step(); inside a sequence or a spawn its
// parent drives it here, through its (very long) duration like any other count.
void Repeat::update(float time) {
    FiniteTimeAction* inner = mInner.at(0);
    const double each = inner->getDuration();
    const double now = static_cast<double>(time) * mDuration;
    // Finishes every run the time has passed. With a 2-second action, 3 times, at progress 0.75
    // now is 4.5: two runs complete, the third starts, and it gets (4.5 - 4) / 2 = 0.25.
    while (mCompleted < mTimes && mTarget &&
           (time >= 1.0f || now >= each * (mCompleted + 1) - EPSILON)) {
        inner->update(1.0f);
        if (!mTarget) return;
        inner->stop();
        ++mCompleted;
        // Restarted only if another run remains. The new start reads the current state, so
        // relative actions such as ScaleBy build on the previous run.
        if (mCompleted < mTimes) inner->startWithTarget(mTarget);
    }
    if (mCompleted < mTimes && mTarget && each > 0) {
        inner->update(static_cast<float>((now - each * mCompleted) / each));
    }
}

bool Repeat::isDone() const { return mTimes != kEndless && ActionInterval::isDone(); }

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    RepeatForever* repeat = new RepeatForever();
    repeat->mNeverDone = true;
    if (action) {
        action->retain();
        repeat->mInner = action;
        repeat->mDirectSequence = dynamic_cast<Sequence*>(action);
        // The length of one pass, not of the whole repetition.
        repeat->mDuration = action->getDuration();
        repeat->mRunsCode = action->mayRunCode();
    }
    return finishCreate(repeat, action != nullptr);
}

RepeatForever::~RepeatForever() {
    // Null when create() was given no action.
    if (mInner) mInner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void RepeatForever::stop() {
    mInner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    mStepped = true;
    stepEndlessly(this, mInner, dt);
}

// Carries surplus time into the next pass. A 1-second action that has reached 2.5 restarts with
// 1.5, finishes again and restarts with 0.5. The target is tested each round, since a callback may
// stop the owner.
void RepeatForever::restartEndlessly(Action* owner, FiniteTimeAction* inner) {
    // An instant inner action runs once a step; a timed one restarts with the time left over,
    // as often as that time covers it.
    while (owner->getTarget() && inner->isDone()) {
        Node* target = owner->getTarget();
        // Must be read before the restart, which begins a new elapsed time.
        const double left = inner->getElapsed() - inner->getDuration();
        inner->stop();
        inner->startWithTarget(target);
        // Without this exit an instant action would be done again immediately and the loop would
        // not end.
        if (inner->getDuration() <= EPSILON || left <= EPSILON) break;
        inner->step(static_cast<float>(left));
    }
}

DelayTime* DelayTime::create(float duration) {
    DelayTime* delay = new DelayTime();
    return finishCreate(delay, delay->initWithDuration(duration));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* fade = new FadeTo();
    return finishCreate(fade, fade->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    mTo = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start and not at creation, so a fade placed later in a sequence begins from the
    // opacity it finds.
    mFrom = target->getOpacity();
}

void FadeTo::update(float time) {
    if (mTarget) mTarget->setOpacity(lerpByte(mFrom, mTo, time));
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* fade = new FadeIn();
    // Runs from the current opacity up to 255; it does not first set the node to 0.
    return finishCreate(fade, fade->initWithDuration(duration, 255));
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* fade = new FadeOut();
    return finishCreate(fade, fade->initWithDuration(duration, 0));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    TintTo* tint = new TintTo();
    tint->mTo = color;
    return finishCreate(tint, tint->initWithDuration(duration));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFrom = target->getColor();
}

void TintTo::update(float time) {
    if (!mTarget) return;
    mTarget->setColor(Color3B(lerpByte(mFrom.r, mTo.r, time), lerpByte(mFrom.g, mTo.g, time),
                              lerpByte(mFrom.b, mTo.b, time)));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* move = new MoveBy();
    move->mDelta = delta;
    return finishCreate(move, move->initWithDuration(duration));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getPosition();
    mPrevious = mStart;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* move = new MoveTo();
    move->mEnd = position;
    return finishCreate(move, move->initWithDuration(duration));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The offset depends on where the target is now: end (100, 0) from (30, 0) gives (70, 0). mEnd
    // is kept, so a restart computes it afresh.
    mDelta = mEnd - target->getPosition();
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* scale = new ScaleTo();
    return finishCreate(scale, scale->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    mFactorX = scaleX;
    mFactorY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStartX = target->getScaleX();
    mStartY = target->getScaleY();
    // The requested values stay in mFactorX and mFactorY; the end values are derived at each
    // start, which lets ScaleBy replace them.
    mEndX = mFactorX;
    mEndY = mFactorY;
}

void ScaleTo::update(float time) {
    if (!mTarget) return;
    mTarget->setScale(mStartX + (mEndX - mStartX) * time, mStartY + (mEndY - mStartY) * time);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* scale = new ScaleBy();
    return finishCreate(scale, scale->initWithDuration(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale read by the base call. Factor 2 from 1.5 ends at 3, and a second run
    // ends at 6.
    mEndX = mStartX * mFactorX;
    mEndY = mStartY * mFactorY;
}

RotateTo* RotateTo::create(float duration, float angle) {
    RotateTo* rotate = new RotateTo();
    rotate->mEnd = angle;
    return finishCreate(rotate, rotate->initWithDuration(duration));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node ends at 370, the same direction as 10. From 10 to 350 it turns by -20.
    float delta = std::fmod(mEnd - mStart, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    mDelta = delta;
}

void RotateTo::update(float time) {
    if (mTarget) mTarget->setRotation(mStart + mDelta * time);
}

RotateBy* RotateBy::create(float duration, float angle) {
    RotateBy* rotate = new RotateBy();
    rotate->mAngle = angle;
    return finishCreate(rotate, rotate->initWithDuration(duration));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
    // Skips the shortening done by RotateTo, so an angle of 720 makes two full turns.
    mDelta = mAngle;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    JumpBy* jump = new JumpBy();
    return finishCreate(jump, jump->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    mDelta = delta;
    mHeight = height;
    // At least one hop, so zero or negative counts still give a jump.
    mJumps = std::max(1, jumps);
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getPosition();
    mPrevious = mStart;
}

void JumpBy::update(float time) {
    if (!mTarget) return;
    // The fraction within the current hop. With height 50 and 2 jumps, progress 0.25 gives hop 0.5
    // and a lift of 50 * 4 * 0.25 = 50. At progress 1 the fraction is 0, so the jump lands exactly
    // on the offset.
    const float hop = std::fmod(time * mJumps, 1.0f);
    // Each hop is a parabola of the given height.
    const float lift = mHeight * 4 * hop * (1 - hop);
    moveByOffset(mTarget, mStart, mPrevious, Vec2(mDelta.x * time, mDelta.y * time + lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* jump = new JumpTo();
    jump->mEnd = position;
    // The zero offset is a placeholder that startWithTarget() overwrites.
    return finishCreate(jump, jump->initWithDuration(duration, Vec2::ZERO, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    mDelta = mEnd - target->getPosition();
}

namespace {

// Cubic Bezier for one coordinate; the four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8
// and 1/8, so points 0, 0, 100, 100 give 50.
float bezierAt(float start, float control1, float control2, float end, float t) {
    const float u = 1 - t;
    return u * u * u * start + 3 * t * u * u * control1 + 3 * t * t * u * control2 +
           t * t * t * end;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    BezierBy* bezier = new BezierBy();
    bezier->mConfig = config;
    return finishCreate(bezier, bezier->initWithDuration(duration));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getPosition();
    mPrevious = mStart;
}

void BezierBy::update(float time) {
    if (!mTarget) return;
    // Starts at 0 because the configured points are relative to the starting position.
    const Vec2 offset(bezierAt(0, mConfig.controlPoint1.x, mConfig.controlPoint2.x,
                               mConfig.endPosition.x, time),
                      bezierAt(0, mConfig.controlPoint1.y, mConfig.controlPoint2.y,
                               mConfig.endPosition.y, time));
    moveByOffset(mTarget, mStart, mPrevious, offset);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    BezierTo* bezier = new BezierTo();
    bezier->mAbsolute = config;
    return finishCreate(bezier, bezier->initWithDuration(duration));
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // Turns absolute points into offsets from the current position. mAbsolute is left unchanged,
    // so each restart converts from the original points.
    mConfig.endPosition = mAbsolute.endPosition - start;
    mConfig.controlPoint1 = mAbsolute.controlPoint1 - start;
    mConfig.controlPoint2 = mAbsolute.controlPoint2 - start;
}

}  // namespace engine
