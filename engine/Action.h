#pragma once

#include "engine/Ref.h"

#include <cstdint>

namespace engine {

class Node;
class Sequence;

// Something a node does over frames, run by the action manager. startWithTarget() takes the
// start values; each frame's step(dt) advances it; the manager stops and drops it once it is
// done. An action object runs on one target at a time.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action where it is; after stop() the target is null.
    virtual void stop();
    virtual void step(float dt) = 0;
    // Sets the state at progress time (0 start, 1 end; easings may pass values outside).
    virtual void update(float time);
    virtual bool isDone() const;

    Node* getTarget() const { return mTarget; }
    Node* getOriginalTarget() const { return mOriginalTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    // Whether a step may run code from outside the engine (a callback, a node's removal), which
    // can remove or pause the target. The other actions only set the target's properties.
    bool mayRunCode() const { return mRunsCode; }

protected:
    Action() = default;

    Node* mOriginalTarget = nullptr;
    int mTag = INVALID_TAG;
    // Set by actions whose isDone() is always false (endless repeats): the manager then does
    // not ask after each step.
    bool mNeverDone = false;
    // See mayRunCode(); a composite action takes it from its parts.
    bool mRunsCode = false;
    // The sequence a step comes down to while it stays inside one of the sequence's actions:
    // the action itself for a sequence, the inner sequence of an endless repeat, else null. The
    // manager steps it directly (Sequence::stepWithinCurrent).
    Sequence* mDirectSequence = nullptr;

private:
    friend class ActionManager;
    // The action update during which the action was added; it first steps in a later one.
    uint64_t mAddedInUpdate = 0;

protected:
    // What a step reads and writes fills the second cache line, from here on: the target, a
    // timed action's progress (FiniteTimeAction) and the figures of a sequence or a move. The
    // bookkeeping above fills the first line, with the vtable pointer.
    alignas(64) Node* mTarget = nullptr;
};

// An action with a duration in seconds. It completes in the step where the elapsed time reaches
// the duration (within EPSILON); one of duration 0 completes on its first step.
class FiniteTimeAction : public Action {
public:
    static constexpr float EPSILON = 1e-4f;

    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }
    double getElapsed() const { return mElapsed; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    FiniteTimeAction() = default;

    // Beside the target, in the line a step reads (Action::mTarget).
    double mElapsed = 0;
    float mDuration = 0;
    bool mStepped = false;
    // Set by MoveBy (and so MoveTo), whose update a sequence calls without a virtual call.
    bool mMoveBy = false;

private:
    friend class Sequence;
};

}  // namespace engine
